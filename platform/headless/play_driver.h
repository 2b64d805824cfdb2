#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace orv {

class Runtime;
class Clip;
class DisplayObject;
class RecordingSound;
class RecordingAds;
class RecordingLinks;
class HeadlessApp;
struct Settings;

// What the driver plays against.
struct DriverContext {
    Runtime& rt;
    Clip& main;  // the main timeline
    RecordingSound* sound = nullptr;
    RecordingAds* ads = nullptr;
    RecordingLinks* links = nullptr;
    HeadlessApp* app = nullptr;
    const Settings* settings = nullptr;
    std::ostream* out = nullptr;  // print; defaults to std::cout
    std::ostream* err = nullptr;  // failures; defaults to std::cerr
};

// Plays a script of commands in virtual time (see the README for the commands). Returns 0 when
// every expectation holds; on the first failure prints "FILE:LINE: expected ..., got ..." and
// returns 1; a bad script line returns 2; a content error, a platform error or any other
// exception out of the game's code under a line returns 3, with that line.
//
// `wait downloads` is the one command that takes real time: downloads run outside the script's
// clock, so it waits (up to 10 s) until no download is pending, delivering each as it finishes,
// and fails when one is still pending then. Virtual time does not move.
class PlayDriver {
  public:
    explicit PlayDriver(DriverContext ctx);
    int runFile(const std::string& path);
    int runText(const std::string& text, const std::string& name);

    enum Result { Ok = 0, Failed = 1, BadScript = 2, ContentFault = 3 };

  private:
    struct Line;
    void command(const Line& l);
    DisplayObject* resolve(const std::string& path) const;
    DisplayObject& need(const Line& l, const std::string& path) const;
    void tapAt(DisplayObject& target, const Line& l, bool press, bool release);
    void expect(const Line& l);
    void waitDownloads();
    void print(const Line& l);

    DriverContext ctx_;
    static constexpr int kMaxIncludeDepth = 16;
    int includeDepth_ = 0;
};

}  // namespace orv
