#include "app/game_classes.h"

#include "platform/library.h"

void registerGameClasses(orv::Library&) {}
