#pragma once

#include <string>

#include "json_lite.h"

namespace orv {

// JSON text of a value, indented by two spaces a level, members in the value's own order.
// Whole numbers are written without a fraction, other numbers in the shortest form that reads
// back the same; a number that is not finite has no JSON form and is written as null. Bytes of
// a string that are not UTF-8 become U+FFFD. Works without recursion, whatever the depth.
std::string writeJson(const JValue& value);

}  // namespace orv
