#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/scheduler.h"
#include "platform/services.h"
#include "platform/web_address.h"

namespace orv {

class Library;

// Headless sound: nothing is heard; it knows what plays. A sound whose symbol gives its length
// ends after that many seconds times its loops of virtual time; any other plays until stopped.
class RecordingSound : public SoundService {
  public:
    RecordingSound(const Scheduler& clock, const Library& lib) : clock_(clock), lib_(lib) {}
    void play(const std::string& name, int loops) override;
    void stopAll() override { playing_.clear(); }
    int playingCount() const override;
    int playsStarted() const { return started_; }

  private:
    struct Playing {
        std::string name;
        Scheduler::Ms ends;  // -1: until stopped
    };
    const Scheduler& clock_;
    const Library& lib_;
    std::vector<Playing> playing_;
    int started_ = 0;
};

// The advertising stand-in: records every call; an interstitial or a video becomes ready
// `readyDelayMs` of virtual time after a load and stays ready until shown.
class RecordingAds : public AdsService {
  public:
    RecordingAds(const Scheduler& clock, int readyDelayMs) : clock_(clock), delay_(readyDelayMs) {}
    void showBanner(const std::string& unitId, int width, int height, BannerPosition pos) override;
    bool isInterstitialReady() override;
    void showInterstitial() override;
    void loadInterstitial(const std::string& unitId) override;
    bool isVideoReady() override;
    void showVideo() override;
    void loadVideo(const std::string& unitId) override;

    // Calls by kind: "banner", "interstitial-ready", "interstitial-show", "interstitial-load",
    // "video-ready", "video-show", "video-load".
    int count(const std::string& kind) const;
    static bool isKind(const std::string& kind);
    static std::string kindList();  // the kinds, joined by ", "
    const std::string& bannerUnit() const { return bannerUnit_; }

  private:
    struct Unit {
        Scheduler::Ms readyAt = -1;  // -1: nothing loaded
    };
    bool ready(const Unit& u) const { return u.readyAt >= 0 && clock_.now() >= u.readyAt; }
    const Scheduler& clock_;
    int delay_;
    Unit interstitial_;
    Unit video_;
    std::string bannerUnit_;
    std::map<std::string, int> counts_;
};

// Headless links: records each address opened (web addresses only; others are refused).
class RecordingLinks : public LinkService {
  public:
    void open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    int refused() const { return refused_; }

  private:
    std::vector<std::string> opened_;
    int refused_ = 0;
};

// Headless application control.
class HeadlessApp : public AppService {
  public:
    explicit HeadlessApp(LoadProgress progress) : progress_(progress) {}
    void keepAwake() override { awake_ = true; }
    void setExactFitFullScreen() override { fullScreen_ = true; }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    LoadProgress loadProgress() const override { return progress_; }
    bool awake() const { return awake_; }
    bool fullScreen() const { return fullScreen_; }

  private:
    LoadProgress progress_;
    bool awake_ = false;
    bool fullScreen_ = false;
    bool quit_ = false;
};

}  // namespace orv
