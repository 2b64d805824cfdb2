#pragma once

#include <string>

#include "exact_fit.h"

struct SDL_Renderer;

namespace orv {

class DisplayObject;
class PictureCache;
class Stage;
class TextCache;
class TextField;
struct Rect;

// Draws the display tree as placeholders: every visible object with a box is a filled box with
// an outline and its label (when the label fits), through its parents' positions, scales and
// alphas; a picture instead of the box when the content gives one for the frame shown; text
// fields as their text; a glow filter as a bright outline in its colour.
class TreeRenderer {
  public:
    static constexpr int kLabelPx = 12;
    static constexpr int kStatusPx = 14;

    TreeRenderer(SDL_Renderer* renderer, TextCache& text, PictureCache& pictures)
        : r_(renderer), text_(text), pictures_(pictures) {}

    // `fit` maps the stage to the renderer's output, in pixels.
    void drawTree(const Stage& stage, const ExactFit& fit);
    // A strip across the window with one line of text, at the top or at the bottom.
    void drawStatus(const std::string& line, const ExactFit& fit, bool atBottom);

  private:
    // Local coordinates to window pixels: window = t + s * local.
    struct Xf {
        double sx = 1, sy = 1, tx = 0, ty = 0;
    };
    struct Box {
        float x, y, w, h;
    };
    void drawNode(const DisplayObject& o, const Xf& parent, double alpha);
    void drawBox(const DisplayObject& o, const Box& box, double alpha);
    void drawGlow(const DisplayObject& o, const Box& box, double alpha);
    void drawText(const TextField& t, const Xf& xf, double alpha);
    bool drawPicture(const DisplayObject& o, const Box& box, double alpha);
    static Box toWindow(const Rect& r, const Xf& xf);

    SDL_Renderer* r_;
    TextCache& text_;
    PictureCache& pictures_;
};

}  // namespace orv
