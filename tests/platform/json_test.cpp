// The one JSON reader (content, settings, the store) and its writer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/errors.h"
#include "platform/json_lite.h"
#include "platform/json_writer.h"

namespace orv::test {
namespace {

// The message parseJson gives, or "(parsed)".
std::string parseError(const std::string& text, JsonDialect dialect = JsonDialect::Authored) {
    // The file name is fixed, so the expected messages can be written out whole. Another exception
    // type would pass through here and fail the test.
    try {
        parseJson(text, "f.json", dialect);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(parsed)";
}

// Puts depth opening brackets before as many closing ones: nested(3) is [[[]]], with an empty
// array innermost.
std::string nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(Json, NumbersFollowJsonsGrammar) {
    struct Case {
        const char* text;
        double value;
    };
    // The last two rows are the smallest and largest positive finite doubles, which must still be
    // accepted; 1e-400 and 1e309 among the refused rows lie just past what a double can hold.
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"7", 7},
        {"-12", -12},
        {"1.5", 1.5},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"-2.5e-3", -0.0025},
        {"10.25", 10.25},
        {"4.9e-324", 4.9e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JValue v = parseJson(c.text, "f.json");
        ASSERT_TRUE(v.isNumber());
        // Compared exactly, so the reader must round like the compiler does for the literal. The
        // -0 row passes because -0 and 0 compare equal.
        EXPECT_EQ(v.num, c.value);
    }
}

TEST(Json, StringsTakeJsonsEscapesAndUtf8) {
    struct Case {
        const char* text;
        std::string value;
    };
    // Expected values are UTF-8 bytes. The pair d83d de00 combines to 0x10000 + 0x3d * 0x400 +
    // 0x200 = 0x1f600, which takes four bytes. The null character needs the counted constructor,
    // since a plain literal would end at it.
    const Case cases[] = {
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("caf\u00e9 \u00E9")", "caf\xc3\xa9 \xc3\xa9"},
        {R"("\u20ac")", "\xe2\x82\xac"},
        {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},  // a surrogate pair is one code point
        {R"("\u0000")", std::string(1, '\0')},
        {"\"caf\xc3\xa9 \xf0\x9f\x98\x80\"", "caf\xc3\xa9 \xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JValue v = parseJson(c.text, "f.json");
        ASSERT_TRUE(v.isString());
        EXPECT_EQ(v.str, c.value);
    }
}

TEST(Json, ValuesKeepTheirLinesAndObjectsTheirOrder) {
    JValue v =
        parseJson("\xEF\xBB\xBF{\n\"b\": 1,\n\n\"a\": [true,\nnull], \"c\": false}", "f.json");
    ASSERT_TRUE(v.isObject());
    ASSERT_EQ(v.obj.size(), 3u);
    EXPECT_EQ(v.obj[0].first, "b");
    EXPECT_EQ(v.obj[1].first, "a");
    EXPECT_EQ(v.line, 1);
    EXPECT_EQ(v.get("b")->line, 2);
    EXPECT_EQ(v.get("a")->line, 4);
    EXPECT_EQ(v.get("a")->arr[1].line, 5);
    EXPECT_EQ(v.get("a")->arr[1].kind, JValue::Null);
    EXPECT_TRUE(v.get("a")->arr[0].b);
    EXPECT_EQ(v.get("c")->kind, JValue::Bool);
    // An absent key gives a null pointer, so a lookup that may miss has to be checked before its
    // result is used.
    EXPECT_EQ(v.get("missing"), nullptr);
}

TEST(Json, CommentsAndTrailingCommasOnlyInAuthoredFiles) {
    const std::string text = "// top\n{\"a\": [1, 2,], /* x\n y */ \"b\": {},}\n";
    JValue v = parseJson(text, "f.json", JsonDialect::Authored);
    EXPECT_EQ(v.get("a")->arr.size(), 2u);
    EXPECT_EQ(v.get("b")->line, 3);
    EXPECT_EQ(parseError("// top\n{}", JsonDialect::Strict), "f.json:1: unexpected character '/'");
    EXPECT_EQ(parseError("{\"a\": [1, 2,]}", JsonDialect::Strict),
              "f.json:1: a trailing comma before ']' (in a)");
    // The line is that of the closing brace, not of the comma before it. The top-level object has
    // no path, so the message ends without an "in" part.
    EXPECT_EQ(parseError("{\"a\": 1,\n}", JsonDialect::Strict),
              "f.json:2: a trailing comma before '}'");
}

TEST(Json, NestingUpToTheLimit) {
    EXPECT_TRUE(parseJson(nested(kJsonMaxDepth), "f.json").isArray());
    // The refused bracket is element 0 of each array around it, so the path repeats [0] once per
    // allowed level. The texts spell out 100 and must change together with kJsonMaxDepth.
    EXPECT_EQ(
        parseError(nested(kJsonMaxDepth + 1)), "f.json:1: nested deeper than 100 levels (in " + [] {
            std::string p;
            for (int i = 0; i < kJsonMaxDepth; ++i) p += "[0]";
            return p;
        }() + ")");
    // Far deeper input is refused the same way, without running out of stack.
    EXPECT_NE(parseError(nested(50000)).find("nested deeper than 100 levels"), std::string::npos);
    // These brackets are not closed either; the depth has to be refused before the reader gets as
    // far as the end of the text.
    EXPECT_NE(parseError("{\"a\": " + std::string(20000, '[')).find("nested deeper"),
              std::string::npos);
}

// One text that must be refused. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct BadJson {
    const char* name;
    std::string text;
    std::string message;  // the whole message for file "f.json"
};

// gtest finds this overload by the argument's type and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const BadJson& b, std::ostream* os) {
    *os << b.name;
}

class RefusedJson : public ::testing::TestWithParam<BadJson> {};

// Parses in the default Authored dialect, the one that allows more, so these texts are refused
// even there.
TEST_P(RefusedJson, NamesTheLineAndWhatIsWrong) {
    EXPECT_EQ(parseError(GetParam().text), GetParam().message);
}

const BadJson kBadJson[] = {
    // Numbers.
    {"PastTheLargestDouble", "{\"fps\": 1e309}", "f.json:1: number 1e309 is out of range (in fps)"},
    {"PastTheLargestNegative", "[-1e309]", "f.json:1: number -1e309 is out of range (in [0])"},
    {"BelowTheSmallestDouble", "1e-400", "f.json:1: number 1e-400 is out of range"},
    {"NotANumber", "-nan", "f.json:1: bad number '-nan'"},
    {"NegativeInfinity", "-inf", "f.json:1: bad number '-inf'"},
    {"Infinity", "Infinity", "f.json:1: unexpected word 'Infinity'"},
    {"Hexadecimal", "0x1e", "f.json:1: bad number '0x1e'"},
    {"LeadingZero", "[01]", "f.json:1: bad number '01' (in [0])"},
    {"LeadingPlus", "+1", "f.json:1: unexpected character '+'"},
    {"NoDigitAfterThePoint", "1.", "f.json:1: bad number '1.'"},
    {"NoDigitBeforeThePoint", ".5", "f.json:1: unexpected character '.'"},
    {"NoExponentDigits", "1e+", "f.json:1: bad number '1e+'"},
    {"LoneMinus", "-", "f.json:1: bad number '-'"},
    // Strings.
    {"ShortUnicodeEscape", R"("\u12")", "f.json:1: \\u needs four hexadecimal digits"},
    {"NotHexadecimal", R"("\uZZZZ")", "f.json:1: \\u needs four hexadecimal digits"},
    {"LoneHighSurrogate", R"("\ud800")",
     "f.json:1: \\u escape of a high surrogate without its low half"},
    {"HighSurrogateThenALetter", R"("\ud800\u0041")",
     "f.json:1: \\u escape of a high surrogate without its low half"},
    {"LoneLowSurrogate", R"("\udc00")", "f.json:1: \\u escape of a lone low surrogate"},
    {"UnknownEscape", R"({"k": "a\q"})", "f.json:1: unknown escape \\q (in k)"},
    {"RawTab", "\"a\tb\"", "f.json:1: control character inside a string (byte 0x09)"},
    {"RawLineBreak", "\"a\nb\"", "f.json:1: line break inside a string"},
    {"NotClosed", "\n\"abc", "f.json:2: string is not closed"},
    {"StrayByte", "\n\"\xff\"", "f.json:2: not valid UTF-8 (byte 0xff)"},
    {"OverlongForm", "\"\xc0\x80\"", "f.json:1: not valid UTF-8 (byte 0xc0)"},
    {"EncodedSurrogate", "\"\xed\xa0\x80\"", "f.json:1: not valid UTF-8 (byte 0xed)"},
    {"PastTheLastCodePoint", "\"\xf4\x90\x80\x80\"", "f.json:1: not valid UTF-8 (byte 0xf4)"},
    {"CutShortSequence", "\"\xe2\x82\"", "f.json:1: not valid UTF-8 (byte 0xe2)"},
    {"InAComment", "// \xff\n1", "f.json:1: not valid UTF-8 (byte 0xff)"},
    // Structure.
    {"Empty", "", "f.json:1: unexpected end of file"},
    {"OnlyAMark", "\xEF\xBB\xBF", "f.json:1: unexpected end of file"},
    {"KeyTwice", "{\"a\": 1,\n \"a\": 2}", "f.json:2: key \"a\" appears twice"},
    {"KeyTwiceDeeper", "{\"s\": {\"x\": {},\n\"x\": {}}}",
     "f.json:2: key \"x\" appears twice (in s)"},
    {"UnquotedKey", "{a: 1}", "f.json:1: expected a quoted key"},
    {"NoColon", "{\"a\" 1}", "f.json:1: expected ':' after key \"a\""},
    {"MissingComma", "{\"a\": 1\n \"b\": 2}", "f.json:2: expected ',' or '}'"},
    {"OnlyAComma", "[,]", "f.json:1: unexpected character ',' (in [0])"},
    {"TextAfterTheEnd", "{}\n{}", "f.json:2: unexpected text after the end of the document"},
    {"AlmostAWord", "tru", "f.json:1: unexpected word 'tru'"},
    {"ControlCharacter", "[\x01]", "f.json:1: unexpected character byte 0x01 (in [0])"},
    {"CommentNotClosed", "1\n/* never\n", "f.json:2: comment is not closed"},
};

// The lambda names each test after its row; without it gtest would number them.
INSTANTIATE_TEST_SUITE_P(Rows, RefusedJson, ::testing::ValuesIn(kBadJson),
                         [](const ::testing::TestParamInfo<BadJson>& i) { return i.param.name; });

TEST(JsonWriter, WritesWhatReadsBackTheSame) {
    const std::string text = R"({
  "a": 15,
  "b": -3,
  "c": 0.5,
  "d": 0.1,
  "e": 1e+300,
  "f": "caf\u00e9 \"q\" \\ \n\t\u0001",
  "g": [],
  "h": {},
  "i": [
    true,
    false,
    null,
    {
      "x": [
        1
      ]
    }
  ]
})";
    JValue v = parseJson(text, "f.json", JsonDialect::Strict);
    std::string written = writeJson(v);
    EXPECT_EQ(written, R"({
  "a": 15,
  "b": -3,
  "c": 0.5,
  "d": 0.1,
  "e": 1e+300,
  "f": "café \"q\" \\ \n\t\u0001",
  "g": [],
  "h": {},
  "i": [
    true,
    false,
    null,
    {
      "x": [
        1
      ]
    }
  ]
})");
    // A second round must change nothing, so the written form is stable.
    EXPECT_EQ(writeJson(parseJson(written, "again.json", JsonDialect::Strict)), written);
}

TEST(JsonWriter, WhatHasNoJsonFormIsMadeValid) {
    JValue v;
    v.kind = JValue::Array;
    // Infinity and NaN become null. 9223372036854775808 is 2^63, one past the largest int64_t, so
    // it cannot be printed through that type. The last literal has no exact double and is already
    // rounded to -9007199254740992 before the writer sees it.
    for (double d :
         {1.0 / 3.0, double(INFINITY), double(NAN), 9223372036854775808.0, -9007199254740993.0}) {
        JValue n;
        n.kind = JValue::Number;
        n.num = d;
        v.arr.push_back(n);
    }
    JValue s;
    s.kind = JValue::String;
    // Split in two because \xff followed directly by b would be read as one longer hex escape.
    // Both the stray ff and the unfinished c3 come out as U+FFFD, the bytes ef bf bd.
    s.str =
        "a\xff"
        "b\xc3";  // not UTF-8
    v.arr.push_back(s);
    std::string written = writeJson(v);
    EXPECT_EQ(written,
              "[\n  0.3333333333333333,\n  null,\n  null,\n  9223372036854775808,\n"
              "  -9007199254740992,\n  \"a\xef\xbf\xbd"
              "b\xef\xbf\xbd\"\n]");
    EXPECT_NO_THROW(parseJson(written, "f.json", JsonDialect::Strict));
}

}  // namespace
}  // namespace orv::test
