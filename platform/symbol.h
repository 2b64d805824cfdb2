#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "geometry.h"

namespace orv {

// One child placed by a symbol's timeline on a span of its frames.
struct ChildPlacement {
    std::string name;    // instance name ("" allowed for decoration)
    std::string symbol;  // library symbol it is an instance of
    int firstFrame = 1;  // span, inclusive, counted from 1
    int lastFrame = 1;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    bool visible = true;
    std::optional<Rect> bounds;       // overrides the symbol's own box when given
    std::optional<std::string> text;  // initial text for a text-field symbol
    int startFrame = 1;               // the frame a placed clip shows when it is created
    int line = 0;                     // line of the placement in its file, for messages
    // Named numbers the content gives this instance ("fields": {"step": 3}), for code that
    // reads authored settings of one placed child (see DisplayObject::placement).
    std::map<std::string, double> fields;

    bool spans(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
};

enum class SymbolKind { Clip, Text, Sound, Font };

// A library symbol as the content describes it.
struct SymbolDef {
    std::string name;
    SymbolKind kind = SymbolKind::Clip;
    std::string className;  // the C++ class bound to it ("" = the symbol's own name, if bound)
    std::string file;       // content file it came from
    int line = 0;
    Rect bounds;  // its own box, in its local coordinates
    int frames = 1;
    std::map<std::string, int> labels;     // label -> frame
    std::map<int, std::string> pictures;   // frame -> picture file (optional look)
    bool autoplay = false;                 // plays from frame 1 when created (otherwise stopped)
    std::vector<ChildPlacement> children;  // in depth order, bottom first
    // Text symbols.
    std::string text;
    std::string font;  // a font symbol ("" = the content's font)
    double fontSize = 24;
    uint32_t color = 0xFFFFFF;
    // Sound symbols.
    std::string soundFile;
    double soundSeconds = 0;  // length of one play (0: unknown)
    // Font symbols: the font file, relative to the content folder (or an absolute path, for a
    // font from a system package).
    std::string fontFile;
    // Placeholder look: a fill colour (0 = derived from the name).
    uint32_t fill = 0;

    // The label of a frame, or "" when the frame has none.
    std::string labelOf(int frame) const {
        for (auto& [l, f] : labels)
            if (f == frame) return l;
        return "";
    }
};

}  // namespace orv
