/*
 * Tests the module file format from both ends: files are built and signed with the writer, then
 * parsed with the matching public key and level. The fixture holds one good module; most tests
 * copy it, change some bytes and expect a given error with an empty payload. The expected errors
 * also pin the order of the checks: size, magic, version, signature, then level and payload
 * length. To reach the last two, a changed file has to be signed again. The final tests cover the
 * writer's level range and the hex form of keys.
 */
#include "platform/modules/module_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/modules/module_keys.h"
#include "platform/modules/module_writer.h"

namespace {

using namespace orv::modules;
using Bytes = std::vector<uint8_t>;

constexpr int kLevel = 12;

// The length of 300 needs two bytes in the length field: 300 is 0x012c, stored as 44 and then 1.
// The values start 3, 10, 17 and wrap at 256, so shifted or swapped bytes show up in a comparison.
Bytes samplePayload() {
    Bytes p(300);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i * 7 + 3);
    return p;
}

// Writes the low byte first: 301 over 8 bytes becomes 0x2d, 0x01 and six zeros. The range from
// offset to offset + size must lie inside the file, and size may be at most 8, since a wider shift
// of a 64-bit value is undefined.
void putLittleEndian(Bytes& file, size_t offset, uint64_t v, size_t size) {
    for (size_t i = 0; i < size; ++i) file[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

class ModuleParser : public ::testing::Test {
  protected:
    KeyPair key = generateKeyPair();
    Bytes payload = samplePayload();
    // Members are initialised in the order they are declared, so this one must stay below key and
    // payload, which it reads.
    Bytes module = buildModule(payload, kLevel, key.secretKey);

    ParsedModule parse(const Bytes& bytes, int level = kLevel) {
        return parseModule(bytes, key.publicKey, level);
    }
};

TEST_F(ModuleParser, AcceptsAModuleSignedWithTheKey) {
    const ParsedModule m = parse(module);
    ASSERT_TRUE(m.ok) << m.error;
    EXPECT_EQ(m.error, "");
    EXPECT_EQ(m.level, kLevel);
    EXPECT_EQ(Bytes(m.payload.begin(), m.payload.end()), payload);
    // The payload is a view into the parsed bytes and not a copy, so those bytes must outlive the
    // ParsedModule.
    EXPECT_EQ(m.payload.data(), module.data() + kPayloadOffset);
}

TEST_F(ModuleParser, LayoutIsByteForByteAsDocumented) {
    // The offsets here are plain numbers on purpose of comparison with the constants used
    // elsewhere: 8 bytes of magic, 2 of version, 64 of signature, 2 of level and 8 of length make
    // 84.
    ASSERT_EQ(module.size(), 84 + payload.size());
    EXPECT_EQ(Bytes(module.begin(), module.begin() + 8),
              Bytes({'O', 'R', 'V', 'M', 'O', 'D', '\r', '\n'}));
    EXPECT_EQ(module[8], 1);
    EXPECT_EQ(module[9], 0);
    EXPECT_EQ(module[74], 12);
    EXPECT_EQ(module[75], 0);
    EXPECT_EQ(module[76], 300 & 0xff);
    EXPECT_EQ(module[77], 300 >> 8);
    for (int i = 78; i < 84; ++i) EXPECT_EQ(module[i], 0) << "length byte " << i;
    EXPECT_EQ(Bytes(module.begin() + 84, module.end()), payload);
}

TEST_F(ModuleParser, AcceptsAnEmptyPayloadAndTheHighestLevel) {
    const Bytes m = buildModule({}, 0xffff, key.secretKey);
    const ParsedModule p = parse(m, 0xffff);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.payload.empty());
}

// Any single bit flipped anywhere in the file is refused, by the first check it breaks.
TEST_F(ModuleParser, RefusesEveryFlippedBit) {
    std::vector<size_t> positions;
    for (size_t i = 0; i < kHeaderSize; ++i) positions.push_back(i);
    // The header is covered byte by byte, the payload in steps of 37: offsets 84, 121 and so on up
    // to 380. The last byte, 383, is not hit by the steps and is added separately.
    for (size_t i = kHeaderSize; i < module.size(); i += 37) positions.push_back(i);
    positions.push_back(module.size() - 1);

    for (size_t pos : positions) {
        // Tries the lowest bit, the highest bit and one that moves with the position; byte 10, for
        // example, also gets bit 2.
        for (int bit : {0, 7, static_cast<int>(pos % 8)}) {
            Bytes bad = module;
            bad[pos] ^= static_cast<uint8_t>(1u << bit);
            const ParsedModule m = parse(bad);
            const char* expected = pos < 8    ? "not a level module"
                                   : pos < 10 ? nullptr  // a version error, checked below
                                              : "signature does not verify";
            SCOPED_TRACE("byte " + std::to_string(pos) + " bit " + std::to_string(bit));
            EXPECT_FALSE(m.ok);
            EXPECT_TRUE(m.payload.empty());
            if (expected) {
                EXPECT_EQ(m.error, expected);
            } else {
                // rfind with start 0 can match only at the beginning, so this is a prefix test.
                // The number after it varies: version 1 becomes 0 with bit 0 of byte 8 flipped,
                // and 129 with bit 7.
                EXPECT_EQ(m.error.rfind("unsupported module version ", 0), 0u) << m.error;
            }
        }
    }
}

struct Refusal {
    const char* name;
    // Gets the fixture's good module and its key pair, and returns the bytes to parse. It is a
    // function because the key exists only once the test runs, while the table is set up before
    // that.
    std::function<Bytes(const Bytes& module, const KeyPair& key)> make;
    const char* error;
};

class ModuleRefusals : public ModuleParser, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ModuleRefusals, NamesTheFirstFault) {
    const Bytes bytes = GetParam().make(module, key);
    const ParsedModule m = parse(bytes);
    EXPECT_FALSE(m.ok);
    EXPECT_EQ(m.error, GetParam().error);
    EXPECT_TRUE(m.payload.empty());
}

// The size must not exceed the module's own, or the end iterator would pass the end of the vector.
Bytes truncated(const Bytes& module, size_t size) {
    return Bytes(module.begin(), module.begin() + size);
}

// A module whose signed fields are changed and then signed again by the same key.
std::function<Bytes(const Bytes&, const KeyPair&)> resigned(size_t offset, uint64_t v,
                                                            size_t size) {
    // Captures by value, because the returned function runs long after the arguments of resigned
    // are gone.
    return [=](const Bytes& module, const KeyPair& key) {
        Bytes b = module;
        putLittleEndian(b, offset, v, size);
        signInPlace(b, key.secretKey);
        return b;
    };
}

std::function<Bytes(const Bytes&, const KeyPair&)> cut(size_t size) {
    return [=](const Bytes& module, const KeyPair&) { return truncated(module, size); };
}

std::function<Bytes(const Bytes&, const KeyPair&)> version(uint16_t v) {
    // The file is not signed again: the version is checked before the signature, so the version
    // error still comes first.
    return [=](const Bytes& module, const KeyPair&) {
        Bytes b = module;
        putLittleEndian(b, kVersionOffset, v, 2);
        return b;
    };
}

Bytes byOtherKey(const Bytes& module, const KeyPair&) {
    Bytes b = module;
    signInPlace(b, generateKeyPair().secretKey);
    return b;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modules, ModuleRefusals, ::testing::Values(
    Refusal{"Empty",               cut(0),                 "too short for a level module (0 bytes)"},
    Refusal{"MagicOnly",           cut(8),                 "too short for a level module (8 bytes)"},
    Refusal{"NoSignature",         cut(10),                "too short for a level module (10 bytes)"},
    Refusal{"HalfTheSignature",    cut(42),                "too short for a level module (42 bytes)"},
    Refusal{"NoLength",            cut(76),                "too short for a level module (76 bytes)"},
    Refusal{"OneShortOfHeader",    cut(83),                "too short for a level module (83 bytes)"},
    Refusal{"HeaderOnly",          cut(84),                "signature does not verify"},
    Refusal{"HalfThePayload",      cut(84 + 150),          "signature does not verify"},
    Refusal{"LastByteMissing",     cut(84 + 299),          "signature does not verify"},
    Refusal{"ByteAppended",        [](const Bytes& m, const KeyPair&) { Bytes b = m; b.push_back(0); return b; },
                                                           "signature does not verify"},
    Refusal{"BareSharedLibrary",   [](const Bytes&, const KeyPair&) {
                                       // The 200 bytes are more than the 84 of a header, so the
                                       // size check passes and the magic is what refuses the file.
                                       Bytes b(200, 0); b[0] = 0x7f; b[1] = 'E'; b[2] = 'L'; b[3] = 'F'; return b; },
                                                           "not a level module"},
    Refusal{"VersionZero",         version(0),             "unsupported module version 0"},
    Refusal{"VersionTwo",          version(2),             "unsupported module version 2"},
    Refusal{"VersionBigEndian",    version(0x0100),        "unsupported module version 256"},
    Refusal{"SignedByOtherKey",    byOtherKey,             "signature does not verify"},
    Refusal{"ForAnotherLevel",     resigned(kLevelOffset, 11, 2),  "module is for level 11, not 12"},
    Refusal{"LengthOneMore",       resigned(kLengthOffset, 301, 8), "payload length does not match"},
    Refusal{"LengthOneLess",       resigned(kLengthOffset, 299, 8), "payload length does not match"},
    Refusal{"LengthHuge",          resigned(kLengthOffset, UINT64_MAX, 8), "payload length does not match"},
    // The signature is checked before any signed field is read.
    Refusal{"OtherLevelUnsigned",  [](const Bytes& m, const KeyPair&) { Bytes b = m; b[kLevelOffset] = 11; return b; },
                                                           "signature does not verify"},
    Refusal{"OtherLengthUnsigned", [](const Bytes& m, const KeyPair&) { Bytes b = m; b[kLengthOffset + 7] = 1; return b; },
                                                           "signature does not verify"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ModuleWriter, RefusesLevelsThatDoNotFit) {
    // The level takes two bytes and zero is not allowed, so these are the values just outside 1 to
    // 0xffff.
    const KeyPair key = generateKeyPair();
    EXPECT_THROW(buildModule({}, 0, key.secretKey), std::invalid_argument);
    EXPECT_THROW(buildModule({}, 0x10000, key.secretKey), std::invalid_argument);
}

TEST(ModuleKeys, PublicKeyFromHex) {
    const KeyPair key = generateKeyPair();
    const std::string hex = toHex(key.publicKey);
    ASSERT_EQ(hex.size(), 64u);
    EXPECT_EQ(publicKeyFromHex(hex), key.publicKey);

    std::string upper = hex;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(publicKeyFromHex(upper), key.publicKey);

    for (const std::string& bad :
         {std::string(), hex.substr(1), hex + "0", hex + "\n", " " + hex.substr(1),
          "g" + hex.substr(1), hex.substr(0, 62) + ":0"}) {
        // The last three strings have the right length of 64 and fail only on a character. The
        // colon comes directly after '9' in ASCII, so it catches a digit range that is one too
        // wide. The quotes in the trace make spaces and newlines visible.
        SCOPED_TRACE("'" + bad + "'");
        EXPECT_FALSE(publicKeyFromHex(bad));
    }
}

TEST(ModuleKeys, SecretKeyRoundTripsThroughHex) {
    KeyPair key = generateKeyPair();
    const std::string hex = toHex(key.secretKey);
    ASSERT_EQ(hex.size(), 128u);
    EXPECT_EQ(secretKeyFromHex(hex), key.secretKey);
    // 64 digits are the length of a public key, half of what a secret key needs, and must not be
    // taken for one.
    EXPECT_FALSE(secretKeyFromHex(hex.substr(0, 64)));
    // wipe changes the key in place, which is why key is not const in this test.
    wipe(key.secretKey);
    EXPECT_EQ(key.secretKey, SecretKey{});
}

}  // namespace
