#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "library.h"

namespace orv {

// What content/stage.json says about the whole game.
struct StageInfo {
    int width = 1280;
    int height = 720;
    double fps = 30;
    std::string main;                // symbol of the main timeline
    std::string font;                // font file for text fields, relative to the content folder
    std::vector<std::string> files;  // symbol files, relative to the content folder
    // The built-in rooms; each one's symbols and room section are rooms/<name>.json. The
    // build reads the same list, to make and register the rooms' code.
    std::vector<std::string> rooms;
    std::string dir;          // the content folder
    uint64_t totalBytes = 0;  // size of every content file, for the loading progress
};

// The most the content may declare; anything past these is a content error that names the
// limit. They keep a broken or hostile file from costing unbounded time or memory.
struct ContentLimits {
    static constexpr size_t fileBytes = 16 << 20;  // one content file
    static constexpr int files = 1000;             // symbol files listed in stage.json
    static constexpr int stageSide = 16384;        // stage width and height, in pixels
    static constexpr double fps = 120;             // stage frame rate
    static constexpr int frames = 1000;            // frames of one symbol
    static constexpr int children = 1000;          // placements of one symbol, families counted
    static constexpr int nesting = 32;             // symbols placed inside symbols
    static constexpr int objects = 10000;          // objects one instance makes over all frames
    static constexpr double size = 100000;         // each number of a box ("size")
    static constexpr double fontSize = 1000;
    static constexpr double soundSeconds = 86400;
};

// Reads dir/stage.json and every symbol file it lists into the library, then checks that every
// placed child names a known symbol. Throws ContentError "file:line: what" on the first fault.
StageInfo loadContent(const std::string& dir, Library& lib);

// Reads one symbol file into the library (no cross-file check). `shownName` is the name used
// in messages. Returns the file's size in bytes.
uint64_t loadSymbolFile(const std::string& path, const std::string& shownName, Library& lib);
// Parses symbol-file text into the library.
void loadSymbolText(const std::string& text, const std::string& shownName, Library& lib);

// Every placed child must name a symbol of the library (or a bound class); no symbol may
// contain itself, directly or through others, nor nest or multiply past the limits.
void checkReferences(const Library& lib);

}  // namespace orv
