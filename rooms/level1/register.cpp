#include "rooms/level1/register.h"

#include "engine/prop.h"
#include "platform/library.h"
#include "rooms/level1/level1.h"
#include "rooms/level1/props.h"

void registerLevel1(orv::Library& lib) {
    lib.registerClass<level1>("level1");
    engine::registerProps(lib, room1::level1Props());
}
