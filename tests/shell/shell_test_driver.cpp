// The game with the test level, for the shell's walkthrough scripts.
#include "app/launch.h"
#include "tests/shell/test_level.h"

int main(int argc, char** argv) {
    return orv::launchMain(argc, argv, registerShellTestClasses);
}
