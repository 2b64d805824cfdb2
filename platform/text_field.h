#pragma once

#include <cstdint>
#include <string>

#include "display_object.h"

namespace orv {

// A text field: shows its text; the placeholder renderer draws it with the content's font.
class TextField : public DisplayObject {
  public:
    TextField();
    std::string text;
    double fontSize = 24;
    uint32_t color = 0xFFFFFF;
};

}  // namespace orv
