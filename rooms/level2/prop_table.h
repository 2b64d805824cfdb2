#pragma once

#include <string>
#include <vector>

#include "rooms/level2/prop.h"

namespace orv {
class Library;
}

struct PropEntry {
    const char* symbol;
    PropSpec spec;
};

// Every prop of room 2 with code, by the content symbol it is bound to.
const std::vector<PropEntry>& level2Props();
void registerLevel2Props(orv::Library& lib);
