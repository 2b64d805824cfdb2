#pragma once

#include <string>
#include <utility>
#include <vector>

#include "errors.h"

namespace orv {

// A small JSON reader for content files: allows // and /* */ comments and trailing commas, and
// remembers the line of every value so that content errors can name it.
struct JValue {
    enum Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Null;
    int line = 0;
    bool b = false;
    double num = 0;
    std::string str;
    std::vector<JValue> arr;
    std::vector<std::pair<std::string, JValue>> obj;  // in file order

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

// Parses a whole document; throws ContentError "file:line: what" on a syntax error.
JValue parseJson(const std::string& text, const std::string& file);

}  // namespace orv
