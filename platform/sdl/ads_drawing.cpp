/*
 * Paints the ad banner and the ad overlay on top of whatever the renderer already holds. drawAds
 * reads what to show from WindowAds, converts stage coordinates to window pixels through
 * stageRect, and then fills, outlines and captions each box. Captions come from the shared
 * TextCache, and the ad state is only read.
 */
#include "ads_drawing.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "text_cache.h"
#include "window_ads.h"

namespace orv {

namespace {

void fill(SDL_Renderer* r, const SDL_FRect& rect, uint32_t rgb, Uint8 a) {
    SDL_SetRenderDrawColor(r, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, a);
    SDL_RenderFillRectF(r, &rect);
}

void outline(SDL_Renderer* r, const SDL_FRect& rect, uint32_t rgb) {
    SDL_SetRenderDrawColor(r, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 255);
    SDL_RenderDrawRectF(r, &rect);
}

void centredText(SDL_Renderer* r, TextCache& text, const std::string& s, int px, uint32_t rgb,
                 const SDL_FRect& in) {
    const TextCache::Text& t = text.get(TextCache::Face::Ui, s, px, rgb);
    // Without a usable font there is no texture, so the box stays without a caption.
    if (!t.texture) return;
    SDL_FRect dst{in.x + (in.w - t.w) / 2, in.y + (in.h - t.h) / 2, float(t.w), float(t.h)};
    // The texture is cached and shared, and its alpha setting stays with it, so it is set to
    // opaque before each use.
    SDL_SetTextureAlphaMod(t.texture, 255);
    SDL_RenderCopyF(r, t.texture, nullptr, &dst);
}

// Maps two opposite corners and takes the size from their difference. With an 800 wide stage in a
// 1600 wide window, x 100 and w 200 become x 200 and w 400.
SDL_FRect stageRect(const ExactFit& fit, double x, double y, double w, double h) {
    Point a = fit.toWindow({x, y}), b = fit.toWindow({x + w, y + h});
    return {float(a.x), float(a.y), float(b.x - a.x), float(b.y - a.y)};
}

}  // namespace

void drawAds(SDL_Renderer* r, const WindowAds& ads, const ExactFit& fit, TextCache& text) {
    // The fills below use alpha under 255, which has an effect only with blending on.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Text follows the vertical scale but never goes below 10 pixels: at scale 0.5, 18 becomes 9
    // and is raised to 10.
    int px = std::max(10, static_cast<int>(std::lround(18 * fit.scaleY())));
    if (ads.banner().shown) {
        const auto& b = ads.banner();
        SDL_FRect rect =
            stageRect(fit, (fit.stageW - b.width) / 2, fit.stageH - b.height, b.width, b.height);
        fill(r, rect, 0xF2F2EE, 235);
        outline(r, rect, 0x707070);
        centredText(r, text,
                    "Advertisement (banner " + std::to_string(b.width) + " x " +
                        std::to_string(b.height) + ")",
                    px, 0x404040, rect);
    }
    // Drawn after the banner so that the overlay covers it.
    if (ads.overlayShown()) {
        SDL_FRect all = stageRect(fit, 0, 0, fit.stageW, fit.stageH);
        fill(r, all, 0x14141C, 240);
        std::string what =
            ads.overlay() == WindowAds::Overlay::Video ? "Video advertisement" : "Advertisement";
        centredText(r, text, what + " \u2014 tap to close", px * 2, 0xFFFFFF, all);
    }
}

}  // namespace orv
