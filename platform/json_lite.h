#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors.h"

namespace orv {

// A parsed JSON value that remembers the line it started on, so that errors can name it.
struct JValue {
    // Defined where JValue is complete: a class may hold containers of pairs of itself only
    // when these are not made inside its own definition.
    JValue();
    JValue(const JValue&);
    JValue(JValue&&) noexcept;
    JValue& operator=(const JValue&);
    JValue& operator=(JValue&&) noexcept;
    ~JValue();

    enum Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Null;
    int line = 0;
    bool b = false;
    double num = 0;
    std::string str;
    std::vector<JValue> arr;
    std::vector<std::pair<std::string, JValue>> obj;  // in file order, every key once

    const JValue* get(const std::string& key) const {
        for (auto& [k, v] : obj)
            if (k == key) return &v;
        return nullptr;
    }
    bool isNumber() const { return kind == Number; }
    bool isString() const { return kind == String; }
    bool isArray() const { return kind == Array; }
    bool isObject() const { return kind == Object; }
};

// What a file may hold besides JSON. Files people write (content, settings) may have // and
// /* */ comments and a comma after the last member of an object or a list; files the game
// writes itself (the store) are plain JSON.
enum class JsonDialect { Authored, Strict };

// Objects and lists nest at most this deep.
inline constexpr int kJsonMaxDepth = 100;

// The one JSON reader of the game. Numbers follow JSON's grammar and must fit a double;
// strings must be well-formed UTF-8 without raw control characters, with only JSON's escapes
// (surrogate pairs joined, lone surrogates refused); a key appears once per object; a leading
// byte-order mark is skipped. Throws ContentError "file:line: what" on the first fault, with
// the key path of the value it is in ("... (in links.rate)").
JValue parseJson(std::string_view text, const std::string& file,
                 JsonDialect dialect = JsonDialect::Authored);

}  // namespace orv
