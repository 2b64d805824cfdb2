#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class DisplayObject;
struct SymbolDef;

// How the window draws content that has no pictures: every object a filled box with an
// outline and a label. Colours are 0xRRGGBB.

// The content's own fill when the symbol gives one, otherwise a colour derived from the symbol's
// name (or, for an object made by code, from `fallbackName`), so that different kinds of things
// look different and the same kind always looks the same.
uint32_t placeholderFill(const SymbolDef* symbol, std::string_view fallbackName);
// A darker shade of the fill, for the box's outline.
uint32_t outlineColour(uint32_t fill);
// Black or white, whichever reads better on the fill.
uint32_t labelColour(uint32_t fill);

// The label of an object: its instance name, and for a clip of more than one frame also the
// current frame ("door f3"). Empty for an object without a name.
std::string objectLabel(const DisplayObject& o);

struct TextSize {
    int w = 0;
    int h = 0;
};

// Room left around a label inside its box, in window pixels.
inline constexpr int kLabelPadX = 3;
inline constexpr int kLabelPadY = 1;

// A label fits when it lies inside the box with the padding on every side.
bool labelFits(double boxW, double boxH, TextSize text);
// The first candidate that fits the box (the full label, then shorter ones), or "" when none
// does: then the name is shown only while the pointer is over the object.
std::string fitLabel(double boxW, double boxH, const std::vector<std::string>& candidates,
                     const std::function<TextSize(const std::string&)>& measure);

}  // namespace orv

namespace orv {

// What the status line shows for the object under the pointer: its path of instance names
// from `root` (the main timeline, as play scripts name it) and its frame, "cont_mc/door f2".
std::string hoverText(const DisplayObject& o, const DisplayObject* root);

}  // namespace orv
