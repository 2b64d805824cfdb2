#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "placeholder_look.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace orv {

// Rendered strings, kept as textures by (face, pixel size, colour, wrap width, text), and the
// fonts they are rendered with. Two faces: the content's font for text fields, and the window's
// own font for labels and placeholders; a text field may name a font file of its own instead
// (relative to the content folder, or absolute). A font that cannot be opened is reported once
// on stderr; text then falls back to the content's font and then to the window's, and with no
// font at all no text is drawn.
class TextCache {
  public:
    enum class Face { Content, Ui };
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
    };

    TextCache(SDL_Renderer* renderer, std::string contentFont, std::string uiFont,
              std::string contentDir = "");
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of the text (nullptr texture for empty text or without a font). `wrapPx`
    // above 0 wraps the text at that width.
    const Text& get(Face face, const std::string& text, int px, uint32_t rgb, int wrapPx = 0,
                    const std::string& fontFile = "");
    // The size the text takes on one line.
    TextSize measure(Face face, const std::string& text, int px);

  private:
    TTF_Font* font(Face face, int px);
    TTF_Font* fileFont(const std::string& fontFile, int px);
    TTF_Font* open(const std::string& file, int px);
    void clearTextures();

    SDL_Renderer* renderer_;
    std::string contentFont_;
    std::string uiFont_;
    std::string contentDir_;
    std::set<std::string> told_;  // font files already reported as unusable
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // by (file, size); nullptr: failed
    std::map<std::tuple<int, std::string, int, uint32_t, int, std::string>, Text> texts_;
};

}  // namespace orv
