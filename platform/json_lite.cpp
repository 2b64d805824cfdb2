#include "json_lite.h"

#include <cctype>
#include <cstdlib>

namespace orv {

namespace {

class Reader {
  public:
    Reader(const std::string& text, const std::string& file) : s_(text), file_(file) {}

    JValue document() {
        JValue v = value();
        skip();
        if (i_ < s_.size()) fail("unexpected text after the end of the document");
        return v;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ContentError(file_ + ":" + std::to_string(line_) + ": " + what);
    }

    void skip() {
        for (;;) {
            while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) {
                if (s_[i_] == '\n') ++line_;
                ++i_;
            }
            if (i_ + 1 < s_.size() && s_[i_] == '/' && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
                continue;
            }
            if (i_ + 1 < s_.size() && s_[i_] == '/' && s_[i_ + 1] == '*') {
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
                continue;
            }
            return;
        }
    }

    JValue value() {
        skip();
        if (i_ >= s_.size()) fail("unexpected end of file");
        JValue v;
        v.line = line_;
        char c = s_[i_];
        if (c == '{') {
            v.kind = JValue::Object;
            ++i_;
            for (;;) {
                skip();
                if (i_ < s_.size() && s_[i_] == '}') {
                    ++i_;
                    break;
                }
                if (i_ >= s_.size() || s_[i_] != '"') fail("expected a quoted key");
                std::string key = string();
                for (auto& [k, _] : v.obj)
                    if (k == key) fail("key \"" + key + "\" appears twice");
                skip();
                if (i_ >= s_.size() || s_[i_] != ':')
                    fail("expected ':' after key \"" + key + "\"");
                ++i_;
                v.obj.emplace_back(key, value());
                skip();
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == '}') {
                    ++i_;
                    break;
                }
                fail("expected ',' or '}'");
            }
        } else if (c == '[') {
            v.kind = JValue::Array;
            ++i_;
            for (;;) {
                skip();
                if (i_ < s_.size() && s_[i_] == ']') {
                    ++i_;
                    break;
                }
                v.arr.push_back(value());
                skip();
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == ']') {
                    ++i_;
                    break;
                }
                fail("expected ',' or ']'");
            }
        } else if (c == '"') {
            v.kind = JValue::String;
            v.str = string();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            v.kind = JValue::Number;
            const char* begin = s_.c_str() + i_;
            char* end = nullptr;
            v.num = std::strtod(begin, &end);
            if (end == begin) fail("bad number");
            i_ += static_cast<size_t>(end - begin);
        } else if (s_.compare(i_, 4, "true") == 0) {
            v.kind = JValue::Bool;
            v.b = true;
            i_ += 4;
        } else if (s_.compare(i_, 5, "false") == 0) {
            v.kind = JValue::Bool;
            i_ += 5;
        } else if (s_.compare(i_, 4, "null") == 0) {
            i_ += 4;
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
        return v;
    }

    std::string string() {
        ++i_;  // opening quote
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c == '\n') fail("line break inside a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) break;
            char e = s_[i_++];
            switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    if (i_ + 4 > s_.size()) fail("bad \\u escape");
                    unsigned cp =
                        static_cast<unsigned>(std::strtoul(s_.substr(i_, 4).c_str(), nullptr, 16));
                    i_ += 4;
                    if (cp < 0x80) {
                        out += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        out += static_cast<char>(0xC0 | (cp >> 6));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (cp >> 12));
                        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                    break;
                }
                default:
                    out += e;
            }
        }
        if (i_ >= s_.size()) fail("string is not closed");
        ++i_;
        return out;
    }

    const std::string& s_;
    const std::string& file_;
    size_t i_ = 0;
    int line_ = 1;
};

}  // namespace

JValue parseJson(const std::string& text, const std::string& file) {
    return Reader(text, file).document();
}

}  // namespace orv
