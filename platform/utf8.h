#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// The length of the well-formed UTF-8 sequence that starts at `at` (1 to 4 bytes), or 0 when
// the bytes there are not one: a stray continuation byte, a sequence cut short, an overlong
// form, a surrogate or a code point above U+10FFFF.
size_t utf8SequenceLength(std::string_view s, size_t at);

// Appends the UTF-8 form of a code point (at most U+10FFFF, not a surrogate).
void appendUtf8(std::string& out, uint32_t codePoint);

}  // namespace orv
