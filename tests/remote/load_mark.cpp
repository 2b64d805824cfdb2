// Linked into the test build of the sample level: its constructor leaves a mark in the
// environment, so a test can tell whether any code of the library ever ran.
#include <cstdlib>

__attribute__((constructor)) static void markLoaded() {
    setenv("ORVANEL_SAMPLE_LEVEL_RAN", "1", 1);
}
