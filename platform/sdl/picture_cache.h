#pragma once

#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace orv {

// Pictures of the content (PNG files relative to the content folder) as textures, loaded on
// first use and kept. A picture that cannot be loaded is reported once, naming the file and the
// symbol that asks for it; the object is then drawn as a box.
class PictureCache {
  public:
    PictureCache(SDL_Renderer* renderer, std::string contentDir)
        : renderer_(renderer), dir_(std::move(contentDir)) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    SDL_Texture* get(const std::string& file, const std::string& symbol);

  private:
    SDL_Renderer* renderer_;
    std::string dir_;
    std::map<std::string, SDL_Texture*> pictures_;  // nullptr: could not be loaded
};

}  // namespace orv
