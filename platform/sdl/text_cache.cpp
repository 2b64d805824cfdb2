/*
 * Renders strings to textures and keeps both the textures and the opened fonts. get() looks for a
 * finished texture first, and only on a miss picks a font, renders and stores the result. Font
 * choice goes through font() or fileFont(), which share open() and its record of failures. The
 * reference get() returns may end with a later get(), since a full cache is emptied.
 */
#include "text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <iostream>

namespace orv {

namespace {
// Strings that change every frame (a clock) would grow the cache without end: past this many
// textures it starts again.
constexpr size_t kMaxTextures = 1024;
// Shared blank result, so get() can return a reference without adding a cache entry.
const TextCache::Text kNoText{};
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string contentFont, std::string uiFont,
                     std::string contentDir)
    : renderer_(renderer),
      contentFont_(std::move(contentFont)),
      uiFont_(std::move(uiFont)),
      contentDir_(std::move(contentDir)) {}

// Must run while the renderer and SDL_ttf are still up, as the textures and fonts belong to them.
TextCache::~TextCache() {
    clearTextures();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void TextCache::clearTextures() {
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts_.clear();
}

TTF_Font* TextCache::open(const std::string& file, int px) {
    // A font is opened at one fixed size, so each size has its own entry. A failed open is stored
    // too, while told_ limits the message to one per file across all sizes.
    auto key = std::make_pair(file, px);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        TTF_Font* f = TTF_OpenFont(file.c_str(), px);
        if (!f && told_.insert(file).second)
            std::cerr << "orvanel: " << file << ": font cannot be opened: " << TTF_GetError()
                      << "\n";
        it = fonts_.emplace(key, f).first;
    }
    return it->second;
}

TTF_Font* TextCache::font(Face face, int px) {
    bool content = face == Face::Content && !contentFont_.empty();
    TTF_Font* f = open(content ? contentFont_ : uiFont_, px);
    // The second call asks for Ui, which makes content false, so the fallback goes one step and
    // ends.
    if (!f && content) return font(Face::Ui, px);
    return f;
}

TTF_Font* TextCache::fileFont(const std::string& fontFile, int px) {
    std::string file = fontFile;
    // Relative names are taken from the content folder: "fonts/a.ttf" under "game" becomes
    // "game/fonts/a.ttf". Absolute names stay as they are.
    if (!file.empty() && file[0] != '/' && !contentDir_.empty()) file = contentDir_ + "/" + file;
    TTF_Font* f = open(file, px);
    return f ? f : font(Face::Content, px);
}

TextSize TextCache::measure(Face face, const std::string& text, int px) {
    TTF_Font* f = px > 0 ? font(face, px) : nullptr;
    int w = 0, h = 0;
    // Any failure gives a size of 0 x 0, which labelFits rejects.
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
    return {w, h};
}

const TextCache::Text& TextCache::get(Face face, const std::string& text, int px, uint32_t rgb,
                                      int wrapPx, const std::string& fontFile) {
    if (text.empty() || px <= 0) return kNoText;
    // Everything that changes the pixels belongs in the key, including the font file; leaving one
    // out would return the wrong texture.
    auto key = std::make_tuple(static_cast<int>(face), fontFile, px, rgb, wrapPx, text);
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    // Emptying happens before the new entry is added, so the texture returned below is not among
    // those destroyed.
    if (texts_.size() >= kMaxTextures) clearTextures();

    Text t;
    if (TTF_Font* f = fontFile.empty() ? font(face, px) : fileFont(fontFile, px)) {
        // Each cast keeps the low 8 bits: 0x3366CC splits into 0x33, 0x66 and 0xCC.
        SDL_Color c{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                    static_cast<Uint8>(rgb), 255};
        SDL_Surface* s = wrapPx > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c,
                                                                     static_cast<Uint32>(wrapPx))
                                    : TTF_RenderUTF8_Blended(f, text.c_str(), c);
        if (s) {
            t.texture = SDL_CreateTextureFromSurface(renderer_, s);
            // The size has to be read before the surface is freed.
            t.w = s->w;
            t.h = s->h;
            SDL_FreeSurface(s);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A text that could not be rendered is stored with a null texture, so it is not tried again
    // until the cache is emptied.
    return texts_.emplace(key, t).first->second;
}

}  // namespace orv
