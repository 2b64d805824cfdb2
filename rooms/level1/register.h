#pragma once

namespace orv {
class Library;
}

// Binds room 1's classes to their symbols: the level `level1` and its props.
void registerLevel1(orv::Library& lib);
