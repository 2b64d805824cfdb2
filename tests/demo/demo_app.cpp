// The demo executable: the headless driver and launcher with the demo's classes only.
#include "app/launch.h"
#include "demo_level.h"
#include "demo_main.h"
#include "platform/library.h"

int main(int argc, char** argv) {
    return orv::launchMain(argc, argv, [](orv::Library& lib) {
        lib.registerClass<demo::DemoMain>("DemoMain");
        lib.registerClass<demo::DemoLevel>("DemoLevel");
    });
}
