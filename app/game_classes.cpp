#include "app/game_classes.h"

#include "platform/library.h"
#include "rooms/level1/register.h"
#include "rooms/level2/register.h"
#include "shell/register.h"

void registerGameClasses(orv::Library& lib) {
    registerShellClasses(lib);
    registerLevel1(lib);
    registerLevel2(lib);
}
