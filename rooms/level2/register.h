#pragma once

namespace orv {
class Library;
}

// Binds room 2's classes to their symbols: the level `level2`, its five puzzles and its props.
void registerLevel2(orv::Library& lib);
