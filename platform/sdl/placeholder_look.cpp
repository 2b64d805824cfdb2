/*
 * Computes the colours and texts for objects drawn as plain boxes. A name is hashed and its bits
 * choose hue, saturation and brightness; outline and label colours are then derived from the fill.
 * Labels are built from the object's name and frame and tested against the box size. Nothing is
 * stored, so equal input gives equal output.
 */
#include "placeholder_look.h"

#include <cmath>

#include "platform/clip.h"
#include "platform/symbol.h"

namespace orv {

namespace {

// 32-bit FNV-1a, whose result does not vary between runs or platforms as std::hash may, so colours
// stay the same.
uint32_t fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// h in degrees, s and v in 0..1.
uint32_t fromHsv(double h, double s, double v) {
    // c is the spread between the strongest and weakest channel, x the middle one, and m lifts all
    // three to the wanted brightness. For h 120, s 0.5, v 0.8: c is 0.4, x is 0, m is 0.4, giving
    // 0x66CC66.
    double c = v * s;
    double hp = std::fmod(h, 360.0) / 60.0;
    double x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c, g = x;
    } else if (hp < 2) {
        r = x, g = c;
    } else if (hp < 3) {
        g = c, b = x;
    } else if (hp < 4) {
        g = x, b = c;
    } else if (hp < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    double m = v - c;
    auto byte = [&](double u) { return static_cast<uint32_t>(std::lround((u + m) * 255.0)); };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

double luminance(uint32_t rgb) {
    double r = (rgb >> 16 & 0xFF) / 255.0, g = (rgb >> 8 & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

}  // namespace

uint32_t placeholderFill(const SymbolDef* symbol, std::string_view fallbackName) {
    // A fill of 0 means the symbol gives none; bits above the 24 colour bits are dropped.
    if (symbol && symbol->fill != 0) return symbol->fill & 0xFFFFFF;
    uint32_t h = fnv1a(symbol ? std::string_view(symbol->name) : fallbackName);
    // Mid-tone, moderately saturated colours: distinct hues, and a label reads on every one.
    double hue = h % 360;
    // Five hash bits each, scaled from 0..31: saturation runs from 0.35 to 0.65 and brightness
    // from 0.62 to 0.88.
    double sat = 0.35 + (h >> 9 & 0x1F) / 31.0 * 0.3;
    double val = 0.62 + (h >> 14 & 0x1F) / 31.0 * 0.26;
    return fromHsv(hue, sat, val);
}

uint32_t outlineColour(uint32_t fill) {
    // Halves each channel in place, rounding down: 0xF0 becomes 0x78. Masking first keeps channels
    // from spilling into each other.
    auto dark = [&](int shift) { return ((fill >> shift & 0xFF) * 5 / 10) << shift; };
    return dark(16) | dark(8) | dark(0);
}

uint32_t labelColour(uint32_t fill) {
    return luminance(fill) > 0.45 ? 0x000000 : 0xFFFFFF;
}

std::string objectLabel(const DisplayObject& o) {
    if (o.name.empty()) return "";
    if (auto* c = dynamic_cast<const Clip*>(&o); c && c->totalFrames() > 1)
        return o.name + " f" + std::to_string(c->currentFrame());
    return o.name;
}

// A text of 20 x 10 needs a box of at least 26 x 12. Zero width, as from a failed measurement,
// never fits.
bool labelFits(double boxW, double boxH, TextSize text) {
    return text.w > 0 && text.w + 2 * kLabelPadX <= boxW && text.h + 2 * kLabelPadY <= boxH;
}

std::string fitLabel(double boxW, double boxH, const std::vector<std::string>& candidates,
                     const std::function<TextSize(const std::string&)>& measure) {
    // Order matters: the first fit wins, so callers put the preferred text first. Empty candidates
    // are skipped without measuring.
    for (const std::string& c : candidates)
        if (!c.empty() && labelFits(boxW, boxH, measure(c))) return c;
    return "";
}

}  // namespace orv

namespace orv {

std::string hoverText(const DisplayObject& o, const DisplayObject* root) {
    std::string path;
    // Walks upwards and puts each name in front: "door", then "cont_mc/door". It stops at root, or
    // at an object without a parent, and neither of these is named.
    for (const DisplayObject* p = &o; p && p != root && p->parent(); p = p->parent())
        path = path.empty() ? p->name : p->name + "/" + path;
    if (auto* c = dynamic_cast<const Clip*>(&o); c && c->totalFrames() > 1)
        path += " f" + std::to_string(c->currentFrame());
    return path;
}

}  // namespace orv
