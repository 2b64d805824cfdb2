/*
 * Tests the path from signed module bytes to a callable library. The fixture makes a key pair,
 * wraps a test library's bytes with buildModule, and passes the result to openModule with the
 * matching public key and level. What comes back is either a LoadedModule whose entry can be
 * called or an empty one with an error text. An environment variable that the test libraries set
 * from a constructor is the shared evidence of whether library code ran.
 */
#include "platform/modules/module_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/modules/module_keys.h"
#include "platform/modules/module_writer.h"

namespace {

using namespace orv::modules;
using Bytes = std::vector<uint8_t>;
using Entry = int (*)();

constexpr const char* kMarker = "ORVANEL_TEST_MODULE_LOADED";
constexpr int kLevel = 12;

// The EXPECT does not end the test: a file that cannot be opened is reported and then read as
// empty bytes.
Bytes readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The module must be loaded and still alive here, because entry() of an empty module is null and
// the cast pointer is called unchecked.
int callEntry(const LoadedModule& m) {
    return reinterpret_cast<Entry>(m.entry())();
}

class ModuleLoader : public ::testing::Test {
  protected:
    // The environment belongs to the whole process, so a mark left by an earlier test would look
    // like a load in this one.
    void SetUp() override { unsetenv(kMarker); }

    LoadedModule open(const char* library, std::string& error) {
        const Bytes file = buildModule(readFile(library), kLevel, key.secretKey);
        return openModule(file, key.publicKey, kLevel, error);
    }

    // gtest builds a new fixture object for each test, so no two tests share a key.
    KeyPair key = generateKeyPair();
};

TEST_F(ModuleLoader, LoadsASignedLibraryAndCallsItsEntryPoint) {
    std::string error;
    LoadedModule m = open(FIXTURE_A, error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(callEntry(m), 4242);
    EXPECT_STREQ(getenv(kMarker), "level_fixture_a");
}

TEST_F(ModuleLoader, RefusedModulesAreNeverLoaded) {
    const Bytes library = readFile(FIXTURE_A);
    const KeyPair other = generateKeyPair();
    struct Case {
        const char* name;
        Bytes file;
        const char* error;
    };
    // Each file breaks one condition. The second one is signed with the right key, so only its
    // level, 11 against the expected 12, can refuse it.
    const Case cases[] = {
        {"signed by another key", buildModule(library, kLevel, other.secretKey),
         "signature does not verify"},
        {"for another level", buildModule(library, 11, key.secretKey),
         "module is for level 11, not 12"},
        {"the bare library", library, "not a level module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        LoadedModule m = openModule(c.file, key.publicKey, kLevel, error);
        EXPECT_FALSE(m);
        EXPECT_EQ(m.entry(), nullptr);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(getenv(kMarker), nullptr) << "the library's code ran";
    }
    // The marker does show a load.
    std::string error;
    LoadedModule good =
        openModule(buildModule(library, kLevel, key.secretKey), key.publicKey, kLevel, error);
    ASSERT_TRUE(good) << error;
    EXPECT_NE(getenv(kMarker), nullptr);
}

TEST_F(ModuleLoader, ModulesLoadedTogetherKeepTheirOwnEntryPoints) {
    std::string error;
    LoadedModule a = open(FIXTURE_A, error);
    LoadedModule b = open(FIXTURE_B, error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(callEntry(a), 4242);
    EXPECT_EQ(callEntry(b), 99);
}

// The descriptor number of a freed module comes back for the next one: the next load must
// still get its own library, also after one that the loader keeps resident.
TEST_F(ModuleLoader, NextModuleAfterAnUnloadIsItsOwn) {
    // The inner block destroys the first module before FIXTURE_A is opened. A loader that mistook
    // the new library for the earlier one would not return 4242.
    for (const char* first : {FIXTURE_B, FIXTURE_RESIDENT}) {
        SCOPED_TRACE(first);
        std::string error;
        {
            LoadedModule m = open(first, error);
            ASSERT_TRUE(m) << error;
        }
        LoadedModule next = open(FIXTURE_A, error);
        ASSERT_TRUE(next) << error;
        EXPECT_EQ(callEntry(next), 4242);
    }
}

TEST_F(ModuleLoader, MovedModuleStaysLoaded) {
    std::string error;
    LoadedModule m = open(FIXTURE_A, error);
    LoadedModule moved = std::move(m);
    EXPECT_FALSE(m);  // NOLINT(bugprone-use-after-move): a moved-from module is empty
    ASSERT_TRUE(moved);
    LoadedModule assigned;
    assigned = std::move(moved);
    EXPECT_EQ(callEntry(assigned), 4242);
}

TEST_F(ModuleLoader, LibraryWithoutTheEntryPointIsRefused) {
    std::string error;
    LoadedModule m = open(FIXTURE_NO_ENTRY, error);
    EXPECT_FALSE(m);
    EXPECT_NE(error.find("orvanel_level_entry"), std::string::npos) << error;
}

TEST_F(ModuleLoader, PayloadThatIsNoLibraryIsRefusedWithTheLoadersReason) {
    // This goes straight to loadModulePayload, so no signature or header check can refuse the
    // bytes first and the error has to come from loading itself.
    const Bytes junk(4096, 0x5a);
    std::string error;
    LoadedModule m = loadModulePayload(junk, error);
    EXPECT_FALSE(m);
    EXPECT_NE(error.find("/proc/self/fd/"), std::string::npos) << error;
    EXPECT_EQ(getenv(kMarker), nullptr);
}

}  // namespace
