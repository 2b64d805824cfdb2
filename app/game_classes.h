#pragma once

namespace orv {
class Library;
}

// Binds every class of the game (shell, levels, puzzles, props) to its symbol name.
void registerGameClasses(orv::Library& lib);
