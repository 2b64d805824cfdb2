/*
 * Loads each picture file once and returns the same texture from then on. The file name alone is
 * the key, so symbols that name the same file share a texture.
 */
#include "picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

namespace orv {

// The cache must go before its renderer, because destroying a renderer frees its textures too.
PictureCache::~PictureCache() {
    for (auto& [file, t] : pictures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* PictureCache::get(const std::string& file, const std::string& symbol) {
    auto it = pictures_.find(file);
    if (it != pictures_.end()) return it->second;
    std::string path = dir_ + "/" + file;
    SDL_Texture* t = IMG_LoadTexture(renderer_, path.c_str());
    if (!t)
        std::cerr << "orvanel: " << path << ": picture of symbol '" << symbol
                  << "' cannot be loaded: " << IMG_GetError() << "\n";
    else
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // A failure is stored as nullptr as well, so the file is neither tried nor reported again.
    pictures_[file] = t;
    return t;
}

}  // namespace orv
