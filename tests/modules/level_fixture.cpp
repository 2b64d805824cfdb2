// A stand-in level module for the loader tests. Its constructor leaves a mark in the
// environment, so a test can tell whether the library's code ever ran.
#include <cstdlib>

__attribute__((constructor)) static void markLoaded() {
    setenv("ORVANEL_TEST_MODULE_LOADED", FIXTURE_NAME, 1);
}

#ifndef FIXTURE_NO_ENTRY
extern "C" int orvanel_level_entry() {
    return FIXTURE_VALUE;
}
#endif
