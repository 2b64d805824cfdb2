/*
 * Paints the stage from back to front through one SDL renderer. A root transform made from the
 * window fit goes down the tree, each object multiplying its own position, scale and alpha into it
 * before it is drawn as text, picture or labelled box, with its children on top. Pictures and text
 * come from shared caches as textures. Nothing is presented here: the caller does that once
 * whatever belongs over the tree is drawn too.
 */
#include "tree_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "picture_cache.h"
#include "placeholder_look.h"
#include "platform/clip.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "platform/text_field.h"
#include "text_cache.h"

namespace orv {

namespace {

constexpr uint32_t kBackground = 0x1E1E24;

// Rounds before clamping: 0.5 gives 127.5 and so 128, while 1.3 gives 332 and is held at 255
// instead of wrapping round in the cast.
Uint8 byteOf(double unit) {
    return static_cast<Uint8>(std::clamp(std::lround(unit * 255.0), 0L, 255L));
}

// Colour and blend mode stay set on the renderer until the next call, so this comes before every
// fill, outline or clear.
void setColour(SDL_Renderer* r, uint32_t rgb, double alpha) {
    // Opaque boxes need no blending, which a software renderer does much faster.
    SDL_SetRenderDrawBlendMode(r, alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), byteOf(alpha));
}

void drawTexture(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& dst, double alpha) {
    // The alpha is stored in the texture itself, and a cached texture may be drawn again for
    // another object, so it is set anew for each draw.
    SDL_SetTextureAlphaMod(t, byteOf(alpha));
    SDL_RenderCopyF(r, t, nullptr, &dst);
}

}  // namespace

// A negative scale mirrors the box and swaps its edges, hence the min and fabs. With tx 100, sx
// -2, x 10 and w 20 the edges are 80 and 40, giving a box at 40 that is 40 wide.
TreeRenderer::Box TreeRenderer::toWindow(const Rect& r, const Xf& xf) {
    double x0 = xf.tx + xf.sx * r.x, x1 = xf.tx + xf.sx * (r.x + r.w);
    double y0 = xf.ty + xf.sy * r.y, y1 = xf.ty + xf.sy * (r.y + r.h);
    return {static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
            static_cast<float>(std::fabs(x1 - x0)), static_cast<float>(std::fabs(y1 - y0))};
}

void TreeRenderer::drawTree(const Stage& stage, const ExactFit& fit) {
    setColour(r_, kBackground, 1);
    SDL_RenderClear(r_);
    Xf xf{fit.scaleX(), fit.scaleY(), 0, 0};
    for (const auto& child : stage.children()) drawNode(*child, xf, 1);
}

void TreeRenderer::drawNode(const DisplayObject& o, const Xf& parent, double alpha) {
    if (!o.visible) return;
    alpha *= o.alpha;
    // Returning here skips the children as well, so a hidden or fully transparent parent hides its
    // whole subtree.
    if (alpha <= 0) return;
    // With a parent of sx 2 and tx 10, a child at x 5 with scaleX 3 gets sx 6 and tx 20; its local
    // point 1 lands on 26.
    Xf xf{parent.sx * o.scaleX, parent.sy * o.scaleY, parent.tx + parent.sx * o.x,
          parent.ty + parent.sy * o.y};

    if (auto* t = dynamic_cast<const TextField*>(&o)) {
        drawText(*t, xf, alpha);
    } else if (!o.bounds.empty()) {
        Box box = toWindow(o.bounds, xf);
        // The box is only the fallback for a missing picture, while the glow goes over either of
        // them.
        if (!drawPicture(o, box, alpha)) drawBox(o, box, alpha);
        if (!o.filters.empty()) drawGlow(o, box, alpha);
    }
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (const auto& child : c->children()) drawNode(*child, xf, alpha);
}

void TreeRenderer::drawBox(const DisplayObject& o, const Box& box, double alpha) {
    uint32_t fill = placeholderFill(o.symbol(), o.name);
    SDL_FRect rect{box.x, box.y, box.w, box.h};
    setColour(r_, fill, alpha);
    SDL_RenderFillRectF(r_, &rect);
    setColour(r_, outlineColour(fill), alpha);
    SDL_RenderDrawRectF(r_, &rect);

    std::string full = objectLabel(o);
    if (full.empty()) return;
    // Measured with the same face and size as the drawing below, so a label that passes the fit
    // really has that width on screen.
    std::string label = fitLabel(box.w, box.h, {full, o.name}, [&](const std::string& s) {
        return text_.measure(TextCache::Face::Ui, s, kLabelPx);
    });
    if (label.empty()) return;
    const TextCache::Text& t = text_.get(TextCache::Face::Ui, label, kLabelPx, labelColour(fill));
    if (!t.texture) return;
    SDL_FRect dst{box.x + kLabelPadX, box.y + kLabelPadY, static_cast<float>(t.w),
                  static_cast<float>(t.h)};
    drawTexture(r_, t.texture, dst, alpha);
}

// Returns false at the first thing missing (symbol, picture for this frame, or texture) so that
// the caller draws the box instead. An object that is not a Clip counts as being on frame 1.
bool TreeRenderer::drawPicture(const DisplayObject& o, const Box& box, double alpha) {
    const SymbolDef* sym = o.symbol();
    if (!sym || sym->pictures.empty()) return false;
    int frame = 1;
    if (auto* c = dynamic_cast<const Clip*>(&o)) frame = c->currentFrame();
    auto it = sym->pictures.find(frame);
    if (it == sym->pictures.end()) return false;
    SDL_Texture* t = pictures_.get(it->second, sym->name);
    if (!t) return false;
    drawTexture(r_, t, SDL_FRect{box.x, box.y, box.w, box.h}, alpha);
    return true;
}

void TreeRenderer::drawGlow(const DisplayObject& o, const Box& box, double alpha) {
    for (const GlowFilter& g : o.filters) {
        // A few rings fading outwards; thicker for a larger blur.
        int rings = std::clamp(static_cast<int>(std::lround((g.blurX + g.blurY) / 4)), 2, 6);
        double strength = std::clamp(g.strength, 0.0, 4.0) / 2;
        for (int i = 0; i < rings; ++i) {
            // With 5 rings, strength 2 gives the factors 1, 0.8, 0.6, 0.4 and 0.2; strength 4
            // gives 1, 1, 1, 0.8 and 0.4, so a strong glow stays solid further out.
            double a = alpha * g.alpha * std::min(1.0, strength * (1.0 - double(i) / rings));
            setColour(r_, g.color, a);
            SDL_FRect ring{box.x - i, box.y - i, box.w + 2 * i, box.h + 2 * i};
            SDL_RenderDrawRectF(r_, &ring);
        }
    }
}

void TreeRenderer::drawText(const TextField& t, const Xf& xf, double alpha) {
    // Rendered at the height the stage is scaled to, then stretched sideways to the width's
    // scale, so the text stays sharp and still fits the exact-fit stage.
    double sy = std::fabs(xf.sy), sx = std::fabs(xf.sx);
    int px = static_cast<int>(std::lround(t.fontSize * sy));
    // Also keeps a zero sy away from the division below.
    if (px < 4 || sy <= 0) return;
    // The wrap width is in pixels of the unstretched texture, so it uses sy. For a field 200 wide
    // at sx 2 and sy 1.5 it is 300, and the stretch by 2 / 1.5 makes that 400, the field's width
    // in the window.
    int wrap = t.bounds.w > 0 ? static_cast<int>(t.bounds.w * sy) : 0;
    const TextCache::Text& tex =
        text_.get(TextCache::Face::Content, t.text, px, t.color, wrap, t.fontFile);
    if (!tex.texture) return;
    Box at = toWindow(t.bounds, xf);
    SDL_FRect dst{at.x, at.y, static_cast<float>(tex.w * sx / sy), static_cast<float>(tex.h)};
    drawTexture(r_, tex.texture, dst, alpha);
}

void TreeRenderer::drawStatus(const std::string& line, const ExactFit& fit, bool atBottom) {
    if (line.empty()) return;
    const TextCache::Text& t = text_.get(TextCache::Face::Ui, line, kStatusPx, 0xFFFFFF);
    if (!t.texture) return;
    // The 4 extra pixels are 2 above and 2 below the text: text 16 high in a window of 600 gives a
    // strip from 580 and text from 582.
    float h = static_cast<float>(t.h + 4);
    float top = atBottom ? static_cast<float>(fit.windowH) - h : 0;
    SDL_FRect strip{0, top, static_cast<float>(fit.windowW), h};
    setColour(r_, 0x000000, 0.7);
    SDL_RenderFillRectF(r_, &strip);
    drawTexture(r_, t.texture,
                SDL_FRect{6, top + 2, static_cast<float>(t.w), static_cast<float>(t.h)}, 1);
}

}  // namespace orv
