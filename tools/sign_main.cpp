// orvanel-sign --key SECRET_KEY_FILE --level N --in LIB.so --out MODULE: wraps a built shared
// library into a signed level module.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/modules/module_keys.h"
#include "platform/modules/module_loader.h"
#include "platform/modules/module_parser.h"
#include "platform/modules/module_writer.h"
#include "shared_library_check.h"
#include "tool_files.h"

namespace {

using orv::modules::SecretKey;

constexpr const char* kUsage =
    "usage: orvanel-sign --key SECRET_KEY_FILE --level N --in LIB.so --out MODULE\n"
    "Wraps the shared library LIB.so into a level module for level N (1 .. 65535), signed\n"
    "with the secret key from orvanel-keygen.\n";

// Exit status 2 with the usage text is for a wrong command line; fail returns 1 when the work
// itself goes wrong.
int usage(const std::string& message) {
    std::fprintf(stderr, "orvanel-sign: %s\n%s", message.c_str(), kUsage);
    return 2;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "orvanel-sign: %s\n", message.c_str());
    return 1;
}

// The whole text has to be the number. from_chars stops at the x of "12x", so end falls short; it
// reports an error for "", "+5" and values too large for int. "0" and "65536" parse but fail the
// range test.
std::optional<int> parseLevel(const std::string& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 1 || v > 0xffff) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opts;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a != "--key" && a != "--level" && a != "--in" && a != "--out") {
            return usage("unknown argument '" + a + "'");
        }
        if (i + 1 >= argc) return usage(a + " needs a value");
        // The increment consumes the value, so the loop goes on with the next option and a value
        // may itself start with dashes. emplace leaves an existing entry alone and reports it,
        // which catches repeated options.
        if (!opts.emplace(a, argv[++i]).second) return usage(a + " given twice");
    }
    for (const char* name : {"--key", "--level", "--in", "--out"}) {
        if (!opts.count(name)) return usage(std::string("missing ") + name);
    }
    const auto level = parseLevel(opts["--level"]);
    if (!level) {
        return usage("--level must be a whole number from 1 to 65535, not '" + opts["--level"] +
                     "'");
    }
    // These references stay valid because opts is not changed any more; the check above made sure
    // that each key exists.
    const std::string& keyPath = opts["--key"];
    const std::string& inPath = opts["--in"];
    const std::string& outPath = opts["--out"];

    try {
        std::string error;
        std::vector<uint8_t> library;
        if (!orv::tools::readFile(inPath, orv::tools::kMaxLibraryBytes, library, error))
            return fail(error);
        // A library the game cannot load whole would fail (or crash) only inside dlopen, once
        // players have downloaded it: refuse to sign it at all.
        const std::string wrong =
            orv::tools::checkSharedLibrary(library, orv::modules::kEntryPointName);
        if (!wrong.empty()) {
            return fail(inPath + " is not a shared library the game can load: " + wrong);
        }
        // Read only once the library has passed its checks, so a rejected library never brings the
        // secret key into memory.
        std::optional<SecretKey> key = orv::tools::readSecretKeyFile(keyPath, error);
        if (!key) return fail(error);

        const std::vector<uint8_t> module = orv::modules::buildModule(library, *level, *key);
        // libsodium's secret key ends with its public key: check the module as the game will.
        orv::modules::PublicKey publicKey;
        // The secret key is 64 bytes, of which the last 32 are copied. This has to happen before
        // the wipe on the next line.
        std::copy(key->begin() + 32, key->end(), publicKey.begin());
        orv::modules::wipe(*key);
        // The signature was made with the secret key and is verified with the public half taken
        // from the same file. If the two do not belong together, the mismatch shows up here and
        // not first in the game.
        const auto parsed = orv::modules::parseModule(module, publicKey, *level);
        if (!parsed.ok) {
            return fail(keyPath + " does not hold a matching key pair (" + parsed.error + ")");
        }
        // Reached only after the module has parsed, so a failed run leaves an existing output file
        // as it was.
        if (!orv::tools::replaceFile(outPath, module, error)) return fail(error);
        std::printf("orvanel-sign: %s: level %d module, %zu bytes, public key %s\n",
                    outPath.c_str(), *level, module.size(), orv::modules::toHex(publicKey).c_str());
        return 0;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
