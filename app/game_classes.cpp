/*
 * Fills the library with the shell's classes, then the built-in rooms'.
 */
#include "app/game_classes.h"

#include "platform/library.h"
#include "rooms/built_in_rooms.h"
#include "shell/register.h"

void registerGameClasses(orv::Library& lib) {
    registerShellClasses(lib);
    registerBuiltInRooms(lib);
}
