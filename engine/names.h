#pragma once

#include <string_view>

namespace engine {

// The whole number written right after `prefix` in an instance name ("hitobj12" after
// "hitobj" is 12); 0 when the name does not start with the prefix or no digit follows.
inline int numberAfter(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return 0;
    int n = 0;
    bool any = false;
    for (size_t i = prefix.size(); i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        if (n > 100000) return 0;
        n = n * 10 + (name[i] - '0');
        any = true;
    }
    return any ? n : 0;
}

}  // namespace engine
