#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// Sound playback: library sounds by name.
class SoundService {
  public:
    virtual ~SoundService() = default;
    // Plays a library sound from its start, `loops` times in a row (a huge count loops for good).
    virtual void play(const std::string& name, int loops) = 0;
    virtual void stopAll() = 0;
    // How many sounds are playing now.
    virtual int playingCount() const = 0;
};

// How a flush settles a key that another game sharing the store changed too since this one
// last read it: the value stored first stays, or the larger number wins.
enum class MergeRule { KeepStored, KeepLarger };

// One named persistent store of values by key.
class Store {
  public:
    virtual ~Store() = default;
    virtual bool has(const std::string& key) const = 0;
    // The number stored under the key; absent (nullopt) when not stored or not a number.
    virtual std::optional<double> getNumber(const std::string& key) const = 0;
    virtual void setNumber(const std::string& key, double value) = 0;
    // Writes the whole store to disk atomically; false when it could not be written. What other
    // games sharing the store wrote meanwhile is kept: a key only one side changed takes that
    // change, a key both changed follows its merge rule (KeepStored unless set otherwise).
    virtual bool flush() = 0;
    virtual void setMergeRule(const std::string& key, MergeRule rule) {
        (void)key;
        (void)rule;
    }
};

class StoreService {
  public:
    virtual ~StoreService() = default;
    // Opens (or returns the already open) store of that name; it lives for the run.
    virtual Store& open(const std::string& name) = 0;
};

enum class BannerPosition { BottomCentre };

class AdsService {
  public:
    virtual ~AdsService() = default;
    virtual void showBanner(const std::string& unitId, int width, int height,
                            BannerPosition pos) = 0;
    virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual void loadInterstitial(const std::string& unitId) = 0;
    virtual bool isVideoReady() = 0;
    virtual void showVideo() = 0;
    virtual void loadVideo(const std::string& unitId) = 0;
};

class LinkService {
  public:
    virtual ~LinkService() = default;
    // Opens an http(s) address in the browser; anything else is refused.
    virtual void open(const std::string& url) = 0;
};

struct LoadProgress {
    uint64_t loaded = 0;
    uint64_t total = 0;
};

class AppService {
  public:
    virtual ~AppService() = default;
    virtual void keepAwake() = 0;
    // Stage aligned top left, stretched to the screen in both directions, full screen.
    virtual void setExactFitFullScreen() = 0;
    // Ends the application (after the current callback).
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // The application's own load progress of its content.
    virtual LoadProgress loadProgress() const = 0;
};

struct HttpResult {
    bool ok = false;
    long status = 0;
    std::vector<uint8_t> body;
    std::string error;  // why it failed, for the one line on stderr
};

class HttpService {
  public:
    virtual ~HttpService() = default;
    // Starts a download; `done` runs later on the main thread, between frames. Returns an id.
    virtual int get(const std::string& url, std::function<void(HttpResult)> done) = 0;
    // Forgets a download: its `done` never runs.
    virtual void cancel(int id) = 0;
    // Delivers finished downloads (called by the scheduler between timers and frames).
    virtual void poll() = 0;
    // Downloads started and not yet delivered.
    virtual int pending() const = 0;
};

// Settings supplied with the build (content/settings.json, or --settings FILE).
struct Settings {
    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string videoId;
    int adReadyDelayMs = 2000;    // the ads stand-in becomes ready this long after a load
    std::string levelServer;      // base address of the level server, ends with '/'
    std::string modulePublicKey;  // hex Ed25519 public key of level modules
    int httpTimeoutMs = 30000;
    int64_t httpMaxBytes = 64LL * 1024 * 1024;
    std::string rateLink;
    std::string moreGamesLink;
    std::string socialLink;
    std::map<int, std::string> walkthroughLinks;  // level 1 .. 15
};

}  // namespace orv
