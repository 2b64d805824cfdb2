#include "rooms/level2/register.h"

#include "platform/library.h"
#include "rooms/level2/level2.h"
#include "rooms/level2/prop_table.h"
#include "rooms/level2/puzzles.h"

void registerLevel2(orv::Library& lib) {
    lib.registerClass<level2>("level2");
    lib.registerClass<d2puz1>("d2puz1");
    lib.registerClass<d2puz2>("d2puz2");
    lib.registerClass<d3puz3>("d3puz3");
    lib.registerClass<d2puz4>("d2puz4");
    lib.registerClass<d2puz5>("d2puz5");
    registerLevel2Props(lib);
}
