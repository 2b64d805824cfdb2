/*
 * Judges an address by its text alone, one byte at a time.
 */
#include "web_address.h"

namespace orv {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view lowerPrefix) {
    if (s.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

}  // namespace

bool hasWebScheme(std::string_view url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

bool isWebAddress(std::string_view url) {
    if (!hasWebScheme(url)) return false;
    size_t rest = url.find("://") + 3;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return false;
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        // The unsigned copy keeps UTF-8 bytes from 0x80 up from counting as negative and so as
        // blanks.
        if (c <= ' ' || c == 0x7f) return false;
    }
    return true;
}

}  // namespace orv
