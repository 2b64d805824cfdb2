#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class Library;

struct LaunchOptions {
    bool headless = false;
    std::string script;                  // --script FILE (headless)
    std::optional<uint64_t> seed;        // --seed N
    bool randomZero = false;             // --random zero
    std::string storeDir;                // --store DIR ("" = the per-user data folder)
    std::string settingsFile;            // --settings FILE ("" = CONTENT/settings.json)
    std::string contentDir = "content";  // --content DIR
    bool fullscreen = false;             // --fullscreen
    bool help = false;
};

// Reads the command line; throws PlatformError naming the bad argument.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& args);
std::string launchUsage();

// Binds the game's C++ classes to their symbol names.
using ClassRegistrar = std::function<void(Library&)>;

// Runs the game: loads the content, creates the main timeline on the stage, then plays the
// script headless or opens the window. Returns the process exit code.
int launch(const LaunchOptions& options, const ClassRegistrar& registerClasses);

// main() of the executables: parses the arguments, launches, and turns faults into one clear
// message on stderr.
int launchMain(int argc, char** argv, const ClassRegistrar& registerClasses);

}  // namespace orv
