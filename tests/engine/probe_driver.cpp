// The game with the probe levels in place of the rooms, for the engine's walkthroughs.
#include "app/launch.h"
#include "platform/library.h"
#include "probes/probes.h"
#include "shell/register.h"

int main(int argc, char** argv) {
    return orv::launchMain(argc, argv, [](orv::Library& lib) {
        registerShellClasses(lib);
        probes::registerClasses(lib);
    });
}
