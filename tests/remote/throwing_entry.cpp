// A level library whose entry point throws what is not a std::exception: the game must report
// a failed load, not end.
#include "shell/level_module_entry.h"

extern "C" __attribute__((visibility("default"))) bool orvanel_level_entry(
    const LevelModuleContext*, LevelModuleResult*) {
    throw 42;
}
