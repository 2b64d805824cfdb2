/*
 * Runs the key generator and the signing tool as real processes and judges them by exit code,
 * printed text and the files they leave. Each test gets a new temporary folder, and the tools
 * start inside it, so relative names in their arguments land there. The signing tests first make a
 * key pair with keygen(), then sign the fixture library or a broken copy of it. The success path
 * feeds the signed module back through the module parser with the matching public key.
 */
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/modules/module_keys.h"
#include "platform/modules/module_parser.h"

// POSIX leaves this for the program to declare. run() passes it on so that the tools inherit the
// test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Bytes readBytes(const fs::path& p) {
    const std::string s = readText(p);
    return Bytes(s.begin(), s.end());
}

// exitCode stays -1 when the tool could not be started or was ended by a signal, so it cannot
// match the 0, 1 or 2 that the tests expect.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Each test in a folder of its own; tools run with it as the working directory.
class Tools : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "orvanel-tools-XXXXXX").string();
        // mkdtemp fills in the X's in place, so templ holds the real path only after this call.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the tool, waits for it to end and returns its exit code with all it printed. Output
    // goes to files and not to pipes, so a tool that prints a lot cannot block on a full pipe
    // while waitpid waits for it.
    ToolRun run(const char* tool, const std::vector<std::string>& args) {
        std::vector<std::string> argv{tool};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        // These pointers lead into argv's own strings, so argv must not change until the spawn is
        // done. The list has to end in a null pointer.
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);

        const std::string outPath = (dir / ".stdout").string();
        const std::string errPath = (dir / ".stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries out these actions in the order they are added, so both output files
        // are open before it changes folder.
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const std::string cwd = dir.string();
        // Only the child changes folder; the test process stays where it is. The program is
        // executed after this, so a relative tool path would be looked up from the new folder.
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        ToolRun r;
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, tool, &actions, nullptr, cargv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // ASSERT macros work only in functions that return void, hence EXPECT with an early
        // return. posix_spawn returns the error number itself, and there is no child to wait for
        // after a failure.
        EXPECT_EQ(rc, 0) << "cannot start " << tool;
        if (rc != 0) return r;
        int status = 0;
        waitpid(pid, &status, 0);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readText(outPath);
        r.err = readText(errPath);
        // Removed so that a test which lists the folder sees only its own files and the tool's.
        fs::remove(outPath);
        fs::remove(errPath);
        return r;
    }

    // The public key file is named first, the secret one second; the tests below rely on both
    // names.
    ToolRun keygen() { return run(KEYGEN, {"level.pub", "level.secret"}); }

    fs::path dir;
};

// The whole round trip: make keys, sign the library, then parse the module and get the library's
// exact bytes back.
TEST_F(Tools, KeygenThenSignMakesAModuleTheGameAccepts) {
    const ToolRun k = keygen();
    ASSERT_EQ(k.exitCode, 0) << k.err;

    const std::string publicText = readText(dir / "level.pub");
    // 64 hex digits, which is 32 bytes, and a newline. The newline is cut off before the key is
    // decoded.
    ASSERT_EQ(publicText.size(), 65u);
    EXPECT_EQ(publicText.back(), '\n');
    const auto publicKey = orv::modules::publicKeyFromHex(publicText.substr(0, 64));
    ASSERT_TRUE(publicKey) << publicText;

    const std::string secretText = readText(dir / "level.secret");
    // 128 hex digits and a newline. The output checks search for the first 64 digits, which also
    // catches a tool that prints all 128.
    ASSERT_EQ(secretText.size(), 129u);
    // The mask drops the set-id and sticky bits, so what is compared is mode 0600: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(fs::status(dir / "level.secret").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(k.out.find(secretText.substr(0, 64)), std::string::npos) << "secret key printed";
    EXPECT_EQ(k.err.find(secretText.substr(0, 64)), std::string::npos) << "secret key printed";

    const ToolRun s = run(SIGN, {"--key", "level.secret", "--level", "12", "--in", FIXTURE_LIBRARY,
                                 "--out", "level12.mod"});
    ASSERT_EQ(s.exitCode, 0) << s.err;
    EXPECT_EQ(s.out.find(secretText.substr(0, 64)), std::string::npos) << "secret key printed";

    const Bytes module = readBytes(dir / "level12.mod");
    const auto parsed = orv::modules::parseModule(module, *publicKey, 12);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(Bytes(parsed.payload.begin(), parsed.payload.end()), readBytes(FIXTURE_LIBRARY));
    // The same bytes and key with another expected level must fail, so a module signed for one
    // level cannot stand in for another.
    EXPECT_EQ(orv::modules::parseModule(module, *publicKey, 13).error,
              "module is for level 12, not 13");
}

// Whichever of the two files is already there, keygen must fail, name that file, keep its contents
// and not create the other. Both are tried because a tool that wrote one file before looking at
// the other would leave half a pair.
TEST_F(Tools, KeygenNeverOverwrites) {
    struct Case {
        const char* name;
        const char* existing;
    };
    for (const Case c : {Case{"secret key file exists", "level.secret"},
                         Case{"public key file exists", "level.pub"}}) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / c.existing) << "keep me";
        const ToolRun k = keygen();
        EXPECT_EQ(k.exitCode, 1);
        EXPECT_NE(k.err.find(std::string(c.existing) + " already exists"), std::string::npos)
            << k.err;
        EXPECT_EQ(readText(dir / c.existing), "keep me");
        // Nothing half made is left behind.
        EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), c.existing);
        // One entry in all, so together with the name check above the planted file is alone in the
        // folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        // Cleared so that the next case meets only its own planted file.
        fs::remove(dir / c.existing);
    }
    // With one name for both keys the second file would land on the first, so the tool has to fail
    // and leave neither.
    const ToolRun same = run(KEYGEN, {"key", "key"});
    EXPECT_EQ(same.exitCode, 1);
    EXPECT_FALSE(fs::exists(dir / "key"));
}

// Exit code 2 means a wrong command line, 1 a well-formed one whose files cannot be used. Each
// case checks the code, a piece of the error text and that no module was written.
TEST_F(Tools, UsageAndInputErrors) {
    ASSERT_EQ(keygen().exitCode, 0);
    fs::create_directory(dir / "dir");
    std::ofstream(dir / "notes.txt") << "not a library";
    // The right length for a secret key file, 128 characters and a newline, but z is not a hex
    // digit.
    std::ofstream(dir / "bad.secret") << std::string(128, 'z') << "\n";

    struct Case {
        const char* tool;
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const std::string lib = FIXTURE_LIBRARY;
    // The output name is the same in each case, so the loop below can check that out.mod never
    // appears.
    auto sign = [&](std::string key, std::string level, std::string in) {
        return std::vector<std::string>{"--key", key, "--level", level,
                                        "--in",  in,  "--out",   "out.mod"};
    };
    // /dev/zero never ends, so the tool has to look at the file type before reading. Level 65536
    // is one more than 16 bits can hold, and 12a shows that a number followed by other characters
    // is refused, not cut to 12.
    const Case cases[] = {
        {SIGN, sign("level.secret", "12", "dir"), 1, "cannot read dir: not a regular file"},
        {SIGN, sign("level.secret", "12", "/dev/zero"), 1,
         "cannot read /dev/zero: not a regular file"},
        {SIGN, sign("/dev/zero", "12", lib), 1, "cannot read /dev/zero: not a regular file"},
        {KEYGEN, {}, 2, "usage: orvanel-keygen"},
        {KEYGEN, {"only-one"}, 2, "usage: orvanel-keygen"},
        {KEYGEN, {"a", "b", "c"}, 2, "usage: orvanel-keygen"},
        {KEYGEN, {"no-such-dir/a.pub", "b"}, 1, "cannot create no-such-dir/a.pub"},
        {SIGN, {}, 2, "missing --key"},
        {SIGN, {"--key", "level.secret", "--level", "12", "--in", lib}, 2, "missing --out"},
        {SIGN, {"--key"}, 2, "--key needs a value"},
        {SIGN, {"--key", "a", "--key", "b"}, 2, "--key given twice"},
        {SIGN, {"--verbose"}, 2, "unknown argument '--verbose'"},
        {SIGN, sign("level.secret", "0", lib), 2, "--level must be a whole number"},
        {SIGN, sign("level.secret", "65536", lib), 2, "--level must be a whole number"},
        {SIGN, sign("level.secret", "12a", lib), 2, "--level must be a whole number"},
        {SIGN, sign("level.secret", "12", "missing.so"), 1, "cannot read missing.so"},
        {SIGN, sign("level.secret", "12", "notes.txt"), 1, "notes.txt is not a shared library"},
        {SIGN, sign("missing.secret", "12", lib), 1, "cannot read missing.secret"},
        {SIGN, sign("level.pub", "12", lib), 1, "level.pub is not a secret key file"},
        {SIGN, sign("bad.secret", "12", lib), 1, "bad.secret is not a secret key file"},
    };
    for (const Case& c : cases) {
        std::string line = c.tool;
        for (const auto& a : c.args) line += " " + a;
        SCOPED_TRACE(line);
        const ToolRun r = run(c.tool, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "out.mod"));
    }
}

// A copy of the fixture library with one change made to it.
Bytes changedLibrary(const std::function<void(Bytes&)>& change) {
    // The change works on a private copy in memory; the fixture file on disk stays as it is for
    // the other cases.
    Bytes b = readBytes(FIXTURE_LIBRARY);
    change(b);
    return b;
}

// The program headers of a library, to change them in place.
ElfW(Phdr) * programHeaders(Bytes& b, size_t& count) {
    ElfW(Ehdr) eh;
    std::memcpy(&eh, b.data(), sizeof eh);
    count = eh.e_phnum;
    // Points into b, so it is valid only until b is resized or destroyed. The offset and count are
    // taken from the header unchecked, which needs b to be a whole library.
    return reinterpret_cast<ElfW(Phdr)*>(b.data() + eh.e_phoff);
}

// The file offset where the last loadable segment's bytes end.
size_t endOfSegments(Bytes b) {
    size_t count = 0, end = 0;
    ElfW(Phdr)* ph = programHeaders(b, count);
    // Counts p_filesz and not p_memsz, because zero-filled memory takes up no bytes in the file.
    // Section headers usually follow the segments, so cutting one byte off the file's end might
    // not touch a segment at all.
    for (size_t i = 0; i < count; ++i)
        if (ph[i].p_type == PT_LOAD) end = std::max<size_t>(end, ph[i].p_offset + ph[i].p_filesz);
    return end;
}

void writeBytes(const fs::path& p, const Bytes& b) {
    // Opening truncates the file, so a short payload leaves no tail of a longer one written before
    // it.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// What the game could not load whole is never signed: a library cut short would only fail,
// or crash the game, inside the dynamic loader once players have it.
TEST_F(Tools, SignRefusesWhatIsNoWholeLibraryForThisMachine) {
    ASSERT_EQ(keygen().exitCode, 0);
    const Bytes lib = readBytes(FIXTURE_LIBRARY);
    struct Case {
        const char* name;
        Bytes payload;
        std::string reason;
    };
    // The first four cases cut the file at growing lengths, and the reason names the first part
    // that no longer fits. 20 bytes hold the magic but not a whole ELF header, which is 64 bytes
    // on a 64-bit machine; the header plus 8 bytes is too little for even one program header. The
    // other cases keep the full length and break one property each, except the last, which is a
    // separate library.
    const Case cases[] = {
        {"cut to its magic", Bytes(lib.begin(), lib.begin() + 20),
         "cut short: its ELF header ends past the end of the file"},
        {"cut after its header", Bytes(lib.begin(), lib.begin() + sizeof(ElfW(Ehdr)) + 8),
         "cut short: its program headers end past the end of the file"},
        {"cut in half", Bytes(lib.begin(), lib.begin() + static_cast<long>(lib.size() / 2)),
         "cut short: a loadable segment ends past the end of the file"},
        {"one byte short of its segments",
         Bytes(lib.begin(), lib.begin() + static_cast<long>(endOfSegments(lib) - 1)),
         "cut short: a loadable segment ends past the end of the file"},
        {"for another machine", changedLibrary([](Bytes& b) {
             // Picks a machine that differs from the library's own: x86-64 becomes AArch64,
             // anything else becomes x86-64.
             const bool x86 = reinterpret_cast<ElfW(Ehdr)*>(b.data())->e_machine == EM_X86_64;
             uint16_t other = x86 ? EM_AARCH64 : EM_X86_64;
             std::memcpy(b.data() + offsetof(ElfW(Ehdr), e_machine), &other, sizeof other);
         }),
         "built for another machine"},
        {"of the other word size", changedLibrary([](Bytes& b) {
             // Only the class byte changes while the headers keep their old layout, so the tool
             // must report the class and not what those headers would seem to say in the other
             // word size.
             b[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64;
         }),
         "built for another machine"},
        {"a program", changedLibrary([](Bytes& b) {
             // ET_EXEC is 2, the number shown in the expected reason.
             uint16_t type = ET_EXEC;
             std::memcpy(b.data() + offsetof(ElfW(Ehdr), e_type), &type, sizeof type);
         }),
         "not a shared object (ELF type 2)"},
        {"without a dynamic section", changedLibrary([](Bytes& b) {
             size_t count = 0;
             // PT_NULL marks an entry that readers skip, so the dynamic section drops out of the
             // table without any bytes moving.
             ElfW(Phdr)* ph = programHeaders(b, count);
             for (size_t i = 0; i < count; ++i)
                 if (ph[i].p_type == PT_DYNAMIC) ph[i].p_type = PT_NULL;
         }),
         "it has no dynamic section"},
        {"without the entry point", readBytes(FIXTURE_NO_ENTRY),
         "it does not define orvanel_level_entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(dir / "lib.so", c.payload);
        const ToolRun r = run(
            SIGN, {"--key", "level.secret", "--level", "12", "--in", "lib.so", "--out", "out.mod"});
        EXPECT_EQ(r.exitCode, 1);
        // All of stderr is compared, so an extra line or a different reason fails the case too.
        EXPECT_EQ(r.err, "orvanel-sign: lib.so is not a shared library the game can load: " +
                             c.reason + "\n");
        EXPECT_FALSE(fs::exists(dir / "out.mod"));
    }
}

}  // namespace
