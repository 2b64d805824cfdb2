/*
 * Turns a tree of JValue into indented JSON text, built up in one string. The walk keeps its own
 * stack of open containers: a scalar or an empty container is written whole, any other container
 * is pushed, and each turn of the loop writes one member or one closing bracket. Strings, object
 * keys and numbers go through helpers that replace what JSON cannot hold instead of reporting an
 * error.
 */
#include "json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "utf8.h"

namespace orv {

namespace {

void writeString(std::string& out, const std::string& s) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (size_t n = utf8SequenceLength(s, i); n == 0) {
            // Only one byte is skipped afterwards, so each byte that starts no valid sequence gets
            // its own U+FFFD.
            appendUtf8(out, 0xFFFD);
        } else {
            out.append(s, i, n);
            i += n;
            continue;
        }
        ++i;
    }
    out += '"';
}

void writeNumber(std::string& out, double d) {
    // 2^63: the first double past the int64 range.
    constexpr double kInt64Limit = 9223372036854775808.0;
    char buf[64];
    std::to_chars_result r;
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // The range test comes before the cast, since converting a double outside int64 is undefined.
    // 3.0 is written as 3; 1e20 is whole but too large, so it takes the other branch and becomes
    // 1e+20.
    if (std::trunc(d) == d && d >= -kInt64Limit && d < kInt64Limit)
        r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(d));
    else
        r = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, r.ptr);
}

void writeScalar(std::string& out, const JValue& v) {
    switch (v.kind) {
        case JValue::Null:
            out += "null";
            break;
        case JValue::Bool:
            out += v.b ? "true" : "false";
            break;
        case JValue::Number:
            writeNumber(out, v.num);
            break;
        case JValue::String:
            writeString(out, v.str);
            break;
        default:
            break;
    }
}

bool isEmptyContainer(const JValue& v) {
    return (v.kind == JValue::Array && v.arr.empty()) ||
           (v.kind == JValue::Object && v.obj.empty());
}

}  // namespace

std::string writeJson(const JValue& root) {
    // An open container and the next member to write.
    struct Open {
        const JValue* v;
        size_t next;
    };
    std::string out;
    std::vector<Open> open;
    auto newline = [&] {
        out += '\n';
        out.append(2 * open.size(), ' ');
    };
    // Writes a value, or opens it when it is a container with members.
    auto start = [&](const JValue& v) {
        if (v.kind == JValue::Array || v.kind == JValue::Object) {
            if (isEmptyContainer(v)) {
                out += v.kind == JValue::Array ? "[]" : "{}";
            } else {
                out += v.kind == JValue::Array ? '[' : '{';
                open.push_back({&v, 0});
            }
        } else {
            writeScalar(out, v);
        }
    };
    start(root);
    while (!open.empty()) {
        Open& top = open.back();
        const JValue& v = *top.v;
        size_t count = v.kind == JValue::Array ? v.arr.size() : v.obj.size();
        if (top.next == count) {
            bool array = v.kind == JValue::Array;
            open.pop_back();
            // The container is already popped, so its bracket lines up with the line that opened
            // it: closing the second of two open levels indents by 2 spaces.
            newline();
            out += array ? ']' : '}';
            continue;
        }
        if (top.next > 0) out += ',';
        // The index advances before start runs, because start may push onto the stack and leave
        // top dangling. v stays valid, as it refers to the value itself.
        size_t k = top.next++;
        newline();
        if (v.kind == JValue::Array) {
            start(v.arr[k]);
        } else {
            writeString(out, v.obj[k].first);
            out += ": ";
            start(v.obj[k].second);
        }
    }
    return out;
}

}  // namespace orv
