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
    // The font file its symbol names (relative to the content folder, or absolute); "" = the
    // content's font.
    std::string fontFile;
    double fontSize = 24;
    uint32_t color = 0xFFFFFF;
};

}  // namespace orv
