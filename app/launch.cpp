/*
 * Turns a command line into a running game and a process exit code. launchMain parses the
 * arguments and calls launch, which builds the Runtime, loads the content into its library, puts
 * the services in place and creates the main clip, then gives control to a script driver or the
 * window until play ends. Faults travel up as exceptions, which launchMain maps to a message and a
 * code. The services are locals of launch installed by address, so nothing may use them once it
 * returns.
 */
#include "launch.h"

#include <iostream>
#include <memory>
#include <random>

#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/errors.h"
#include "platform/headless/play_driver.h"
#include "platform/headless/recording_services.h"
#include "platform/net/curl_http_service.h"
#include "platform/runtime.h"
#include "platform/settings/settings_loader.h"
#include "platform/store/file_store_service.h"
#include "platform/store/temporary_store_dir.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/window.h"

namespace orv {

std::string launchUsage() {
    return "usage: orvanel [--content DIR] [--settings FILE] [--store DIR] [--fullscreen]\n"
           "       orvanel --headless --script FILE [--seed N | --random zero] [--content DIR]\n"
           "               [--settings FILE] [--store DIR]\n";
}

LaunchOptions parseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions o;
    // Steps i onto the value, so the loop's own ++i then moves past it: for "--seed 7" at 0 and 1,
    // i becomes 1 here and 2 in the loop. The next argument is taken as it stands, even when it
    // begins with dashes.
    auto value = [&](size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw PlatformError("'" + args[i] + "' needs a value");
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless")
            o.headless = true;
        else if (a == "--script")
            o.script = value(i);
        else if (a == "--seed") {
            const std::string& v = value(i);
            char* end = nullptr;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            // strtoull stops at the first character it can't use, so "12x" leaves end at 'x' and
            // is refused. An empty value leaves end on the terminating zero, as a good number
            // does, hence its own test.
            if (v.empty() || *end)
                throw PlatformError("--seed needs a whole number, not '" + v + "'");
            o.seed = s;
        } else if (a == "--random") {
            if (value(i) != "zero") throw PlatformError("--random takes only 'zero'");
            o.randomZero = true;
        } else if (a == "--store")
            o.storeDir = value(i);
        else if (a == "--settings")
            o.settingsFile = value(i);
        else if (a == "--content")
            o.contentDir = value(i);
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else
            throw PlatformError("unknown argument '" + a + "'");
    }
    if (o.headless && o.script.empty()) throw PlatformError("--headless needs --script FILE");
    if (!o.headless && !o.script.empty()) throw PlatformError("--script goes with --headless");
    return o;
}

int launch(const LaunchOptions& options, const ClassRegistrar& registerClasses) {
    Runtime rt;
    // Classes are bound before the content is loaded into the same library. An empty registrar is
    // skipped, since calling an empty std::function throws.
    if (registerClasses) registerClasses(rt.library());
    StageInfo info = loadContent(options.contentDir, rt.library());

    Settings settings = loadSettings(options.settingsFile.empty()
                                         ? options.contentDir + "/settings.json"
                                         : options.settingsFile);
    std::unique_ptr<RandomSource> random;
    // --random zero wins over a seed given beside it. The seed is an optional, so --seed 0 counts
    // as given; random_device is asked only when there is none.
    if (options.randomZero)
        random = std::make_unique<ZeroRandom>();
    else
        random =
            std::make_unique<SeededRandom>(options.seed ? *options.seed : std::random_device{}());

    // A scripted play without --store gets a store of its own, never the player's.
    std::optional<TemporaryStoreDir> scratchStore;
    // Declared ahead of the store, so the temporary folder's object is destroyed after the store
    // that works in it.
    if (options.headless && options.storeDir.empty()) scratchStore.emplace();
    FileStoreService store(scratchStore               ? scratchStore->path()
                           : options.storeDir.empty() ? defaultStoreDir()
                                                      : options.storeDir);
    RecordingSound sound(rt.scheduler(), rt.library());
    RecordingAds ads(rt.scheduler(), settings.adReadyDelayMs);
    RecordingLinks links;
    HeadlessApp app(LoadProgress{info.totalBytes, info.totalBytes});
    // In the window, sound, ads, links and app control are the desktop's own.
    std::unique_ptr<DesktopServices> desktop;
    if (!options.headless) desktop = std::make_unique<DesktopServices>(rt, info, settings);

    Services& s = rt.services();
    s.random = random.get();
    s.settings = &settings;
    s.store = &store;
    s.sound = &sound;
    s.ads = &ads;
    s.links = &links;
    s.app = &app;
    // Comes after the assignments above so that whatever the desktop installs replaces them.
    if (desktop) desktop->install(s);

    // Downloads (the remote levels), in the window and headless alike; results are delivered
    // between timers and frames.
    net::CurlHttpService http(settings.httpTimeoutMs, settings.httpMaxBytes);
    s.http = &http;
    rt.scheduler().setPoll([&http] { http.poll(); });

    rt.createStage(info.width, info.height, info.fps);
    DisplayPtr mainObj = rt.library().create(info.main);
    // The cast yields null both for an object of another type and for no object at all, so either
    // ends in the error below.
    auto main = std::dynamic_pointer_cast<Clip>(mainObj);
    if (!main)
        throw ContentError(options.contentDir + "/stage.json: main symbol '" + info.main +
                           "' is not a clip");
    main->name = "main";
    rt.stage().addChild(main);
    rt.scheduler().runDue();

    if (!options.headless) {
        WindowOptions window;
        window.fullscreen = options.fullscreen;
        // Caught here because launchMain would print the usage text after a PlatformError; the
        // exit code is 2 either way.
        try {
            return runWindow(rt, *main, info, window, *desktop);
        } catch (const PlatformError& e) {
            // No display, or a fault of the platform during play: not a usage error.
            std::cerr << "orvanel: " << e.what() << "\n";
            return 2;
        }
    }
    DriverContext ctx{rt, *main, &sound, &ads, &links, &app, &settings};
    return PlayDriver(ctx).runFile(options.script);
}

namespace {
// Each line of `text` with the prefix that every line of the game's on stderr carries.
std::string ownLines(const std::string& text) {
    std::string out;
    size_t start = 0;
    // A final newline adds no empty line: for "a\nb" start goes 0, 2, 4 and stops past the end,
    // and for "a\nb\n" it stops at 4, the size of the text.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out += "orvanel: " + text.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return out;
}
}  // namespace

int launchMain(int argc, char** argv, const ClassRegistrar& registerClasses) {
    // The first handler that matches wins, so the specific types have to stand before
    // std::exception. Only PlatformError brings the usage text, with code 2; the other handlers
    // return 3.
    try {
        LaunchOptions o = parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (o.help) {
            std::cout << launchUsage();
            return 0;
        }
        return launch(o, registerClasses);
    } catch (const ContentError& e) {
        std::cerr << "orvanel: content error: " << e.what() << "\n";
        return 3;
    } catch (const SettingsError& e) {
        std::cerr << "orvanel: " << e.what() << "\n";
        return 3;
    } catch (const PlatformError& e) {
        std::cerr << "orvanel: " << e.what() << "\n" << ownLines(launchUsage());
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "orvanel: error: " << e.what() << "\n";
        return 3;
    }
}

}  // namespace orv
