/*
 * Parses JSON text into a tree of JValue by recursive descent, in a strict dialect or an authored
 * one that also allows comments and trailing commas. The text is first checked as UTF-8 from end
 * to end, then one cursor moves forward through it while a line counter and a path of keys and
 * indexes follow along. Each parsing step starts at the cursor and leaves it just past what it
 * consumed. Any error throws ContentError with the file, the line and the path, so no partial tree
 * is returned.
 */
#include "json_lite.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_set>

#include "utf8.h"

namespace orv {

JValue::JValue() = default;
JValue::JValue(const JValue&) = default;
JValue::JValue(JValue&&) noexcept = default;
JValue& JValue::operator=(const JValue&) = default;
JValue& JValue::operator=(JValue&&) noexcept = default;
JValue::~JValue() = default;

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isWordChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A character as a message shows it: printable ASCII as itself, anything else as a byte value.
std::string shown(char c) {
    // The unsigned cast keeps bytes from 0x80 up from becoming negative, which would make the
    // index into digits invalid.
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) return std::string("'") + c + "'";
    const char* digits = "0123456789abcdef";
    return std::string("byte 0x") + digits[u >> 4] + digits[u & 15];
}

// Serves one document: the cursor and path are not reset, not even after an error. It holds a view
// of the text and a reference to the file name, so both must outlive it.
class Reader {
  public:
    Reader(std::string_view text, const std::string& file, JsonDialect dialect)
        : s_(text), file_(file), authored_(dialect == JsonDialect::Authored) {}

    JValue document() {
        // A leading byte order mark is skipped here because the parser would reject it as an
        // unexpected character.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
        checkUtf8();
        JValue v = value(0);
        skip();
        if (i_ < s_.size()) fail("unexpected text after the end of the document");
        return v;
    }

  private:
    // One step of the path to the value being read: a key, or a position in a list.
    struct Step {
        const std::string* key;
        size_t index;
    };

    // Builds the path from the outermost step inward: key "items", index 2, key "x" gives
    // "items[2].x". At the top level the path is empty and the suffix is dropped.
    [[noreturn]] void fail(const std::string& what) const {
        std::string where;
        for (const Step& st : path_) {
            if (st.key) {
                if (!where.empty()) where += '.';
                where += *st.key;
            } else {
                where += "[" + std::to_string(st.index) + "]";
            }
        }
        throw ContentError(file_ + ":" + std::to_string(line_) + ": " + what +
                           (where.empty() ? "" : " (in " + where + ")"));
    }

    // The whole text is checked once, up front, so strings and comments need no check later.
    void checkUtf8() {
        // Counts in a local so that line_ is still 1 when parsing starts; line_ is set only to
        // report a failure.
        int line = 1;
        for (size_t i = i_; i < s_.size();) {
            size_t n = utf8SequenceLength(s_, i);
            if (n == 0) {
                line_ = line;
                fail("not valid UTF-8 (" + shown(s_[i]) + ")");
            }
            if (s_[i] == '\n') ++line;
            i += n;
        }
    }

    bool at(char c) const { return i_ < s_.size() && s_[i_] == c; }

    void skip() {
        // Loops because blanks and comments can alternate. A slash that starts no comment is left
        // at the cursor for the caller to reject.
        for (;;) {
            while (i_ < s_.size() &&
                   (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) {
                if (s_[i_] == '\n') ++line_;
                ++i_;
            }
            if (!authored_ || !at('/') || i_ + 1 >= s_.size()) return;
            if (s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (s_[i_ + 1] == '*') {
                // An unclosed comment runs to the end of the file, so the error names the line
                // where it opened.
                int start = line_;
                i_ += 2;
                while (i_ + 1 < s_.size() && !(s_[i_] == '*' && s_[i_ + 1] == '/')) {
                    if (s_[i_] == '\n') ++line_;
                    ++i_;
                }
                if (i_ + 1 >= s_.size()) {
                    line_ = start;
                    fail("comment is not closed");
                }
                i_ += 2;
            } else {
                return;
            }
        }
    }

    // The document is read at depth 0 and each container passes depth + 1 to its members. Exactly
    // kJsonMaxDepth nested containers are accepted; the limit also bounds the recursion and so the
    // stack used.
    JValue value(int depth) {
        skip();
        if (i_ >= s_.size()) fail("unexpected end of file");
        JValue v;
        // Taken after the skip, so it is the line where the value itself begins, not the one where
        // the blanks before it did.
        v.line = line_;
        char c = s_[i_];
        if (c == '{' || c == '[') {
            if (depth >= kJsonMaxDepth)
                fail("nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
            if (c == '{')
                object(v, depth + 1);
            else
                array(v, depth + 1);
        } else if (c == '"') {
            v.kind = JValue::String;
            v.str = string();
        } else if (c == '-' || isDigit(c)) {
            v.kind = JValue::Number;
            v.num = number();
        } else if (isWordChar(c)) {
            // Reads the whole word before comparing, so "nullx" fails as one word. For null, and
            // for the flag of false, v keeps its default-constructed state.
            size_t start = i_;
            while (i_ < s_.size() && isWordChar(s_[i_])) ++i_;
            std::string_view word = s_.substr(start, i_ - start);
            if (word == "true") {
                v.kind = JValue::Bool;
                v.b = true;
            } else if (word == "false") {
                v.kind = JValue::Bool;
            } else if (word != "null") {
                fail("unexpected word '" + std::string(word.substr(0, 40)) + "'");
            }
        } else {
            fail("unexpected character " + shown(c));
        }
        return v;
    }

    // After a member: true when the container goes on, false when `close` ended it.
    bool next(char close) {
        skip();
        if (at(close)) {
            ++i_;
            return false;
        }
        if (!at(',')) fail(std::string("expected ',' or '") + close + "'");
        ++i_;
        // Only one comma is consumed: in "[1,,2]" the second one reaches value() and fails there
        // as an unexpected character.
        skip();
        if (at(close)) {
            if (!authored_) fail("a trailing comma before '" + std::string(1, close) + "'");
            ++i_;
            return false;
        }
        return true;
    }

    void object(JValue& v, int depth) {
        v.kind = JValue::Object;
        ++i_;
        skip();
        if (at('}')) {
            ++i_;
            return;
        }
        std::unordered_set<std::string> seen;
        do {
            skip();
            if (!at('"')) fail("expected a quoted key");
            std::string key = string();
            if (!seen.insert(key).second) fail("key \"" + key + "\" appears twice");
            skip();
            if (!at(':')) fail("expected ':' after key \"" + key + "\"");
            ++i_;
            // The step points at the local key, so it must be popped before the key is moved into
            // v.obj below. An exception skips the pop, which is harmless because the Reader is
            // then finished.
            path_.push_back({&key, 0});
            JValue member = value(depth);
            path_.pop_back();
            v.obj.emplace_back(std::move(key), std::move(member));
        } while (next('}'));
    }

    void array(JValue& v, int depth) {
        v.kind = JValue::Array;
        ++i_;
        skip();
        if (at(']')) {
            ++i_;
            return;
        }
        do {
            // The size before the push is the index of the element about to be read.
            path_.push_back({nullptr, v.arr.size()});
            v.arr.push_back(value(depth));
            path_.pop_back();
        } while (next(']'));
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, and nothing of a word right after it.
    double number() {
        // The grammar is checked by hand because from_chars also accepts forms JSON forbids, such
        // as "01" or "1.".
        const size_t start = i_;
        auto digits = [&] {
            size_t from = i_;
            while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
            return i_ > from;
        };
        auto bad = [&]() -> double {
            // Moves past the rest of the malformed token so the message shows it whole, cut at 40
            // characters.
            while (i_ < s_.size() &&
                   (isWordChar(s_[i_]) || s_[i_] == '.' || s_[i_] == '+' || s_[i_] == '-'))
                ++i_;
            fail("bad number '" + std::string(s_.substr(start, std::min<size_t>(i_ - start, 40))) +
                 "'");
        };
        if (at('-')) ++i_;
        // A leading zero must stand alone: in "01" the cursor stops at the 1, and the check after
        // the exponent rejects it.
        if (at('0'))
            ++i_;
        else if (!digits())
            return bad();
        if (at('.')) {
            ++i_;
            if (!digits()) return bad();
        }
        if (at('e') || at('E')) {
            ++i_;
            if (at('+') || at('-')) ++i_;
            if (!digits()) return bad();
        }
        if (i_ < s_.size() && (isWordChar(s_[i_]) || s_[i_] == '.')) return bad();
        double d = 0;
        const char* first = s_.data() + start;
        const char* last = s_.data() + i_;
        auto [end, ec] = std::from_chars(first, last, d);
        // The form can be right and the value still not fit a double, as with 1e999.
        if (ec == std::errc::result_out_of_range)
            fail("number " + std::string(s_.substr(start, std::min<size_t>(i_ - start, 40))) +
                 " is out of range");
        if (ec != std::errc() || end != last) return bad();
        return d;
    }

    uint32_t hex4() {
        // The cursor never passes the end of the text, so this unsigned subtraction cannot wrap.
        if (s_.size() - i_ < 4) fail("\\u needs four hexadecimal digits");
        uint32_t cp = 0;
        for (int k = 0; k < 4; ++k) {
            int h = hexValue(s_[i_ + static_cast<size_t>(k)]);
            if (h < 0) fail("\\u needs four hexadecimal digits");
            cp = cp * 16 + static_cast<uint32_t>(h);
        }
        i_ += 4;
        return cp;
    }

    std::string string() {
        ++i_;  // opening quote
        std::string out;
        for (;;) {
            if (i_ >= s_.size()) fail("string is not closed");
            char c = s_[i_++];
            if (c == '"') return out;
            // Without the cast, bytes of multi-byte characters would be negative where char is
            // signed and would be refused here. Raw line breaks are refused too, so line_ needs no
            // update inside a string.
            if (static_cast<unsigned char>(c) < 0x20)
                fail(c == '\n' ? "line break inside a string"
                               : "control character inside a string (" + shown(c) + ")");
            // Copying byte by byte is enough: the bytes of a multi-byte UTF-8 character are all
            // 0x80 or above, so none can look like a quote or a backslash.
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) fail("string is not closed");
            char e = s_[i_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = hex4();
                    // A low half is valid only straight after a high one, where the code below
                    // consumes it; meeting one here means it has no partner.
                    if (cp >= 0xDC00 && cp <= 0xDFFF) fail("\\u escape of a lone low surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        // Near the end of the text substr returns fewer than two characters, which
                        // simply fails to match.
                        if (s_.substr(i_, 2) != "\\u")
                            fail("\\u escape of a high surrogate without its low half");
                        i_ += 2;
                        uint32_t low = hex4();
                        if (low < 0xDC00 || low > 0xDFFF)
                            fail("\\u escape of a high surrogate without its low half");
                        // Each half carries 10 bits above a base of 0x10000: D83D and DE00 give
                        // 0x10000 + 0xF400 + 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    fail("unknown escape \\" + (static_cast<unsigned char>(e) > 0x20 &&
                                                        static_cast<unsigned char>(e) < 0x7f
                                                    ? std::string(1, e)
                                                    : " followed by " + shown(e)));
            }
        }
    }

    std::string_view s_;
    const std::string& file_;
    const bool authored_;
    size_t i_ = 0;
    int line_ = 1;
    std::vector<Step> path_;
};

}  // namespace

// The Reader lives only for this call, so its borrowed text and file name need to last no longer
// than that.
JValue parseJson(std::string_view text, const std::string& file, JsonDialect dialect) {
    return Reader(text, file, dialect).document();
}

}  // namespace orv
