/*
 * Hands the command line and the game's class registrar to launchMain.
 */
#include "app/game_classes.h"
#include "app/launch.h"

int main(int argc, char** argv) {
    return orv::launchMain(argc, argv, registerGameClasses);
}
