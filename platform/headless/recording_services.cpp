/*
 * Keeps in-memory records of sounds, advertising calls and opened links, so a script can query
 * them afterwards. Starting a sound or a load stores a future moment taken from the scheduler's
 * clock, and later queries compare that moment with now. No callback is scheduled, so a sound ends
 * or an ad becomes ready simply because the clock has moved.
 */
#include "recording_services.h"

#include <algorithm>
#include <cmath>

#include "platform/library.h"

namespace orv {

namespace {
const char* const kAdKinds[] = {
    "banner",     "interstitial-load", "interstitial-show", "interstitial-ready",
    "video-load", "video-show",        "video-ready"};
}  // namespace

void RecordingSound::play(const std::string& name, int loops) {
    ++started_;
    Scheduler::Ms ends = -1;
    // An end is set only for a known length and 1 to 999999 loops; otherwise ends stays -1. A 1.5
    // s sound played with 2 loops at 1000 ends at 4000.
    if (const SymbolDef* s = lib_.symbol(name);
        s && s->soundSeconds > 0 && loops > 0 && loops < 1000000) {
        ends = clock_.now() +
               static_cast<Scheduler::Ms>(std::llround(s->soundSeconds * 1000.0 * loops));
    }
    playing_.push_back({name, ends});
}

int RecordingSound::playingCount() const {
    return static_cast<int>(std::count_if(playing_.begin(), playing_.end(), [&](const Playing& p) {
        // Ended entries stay in playing_ until stopAll, so they are filtered out here.
        return p.ends < 0 || clock_.now() < p.ends;
    }));
}

void RecordingAds::showBanner(const std::string& unitId, int, int, BannerPosition) {
    bannerUnit_ = unitId;
    ++counts_["banner"];
}

bool RecordingAds::isInterstitialReady() {
    ++counts_["interstitial-ready"];
    return ready(interstitial_);
}

void RecordingAds::showInterstitial() {
    ++counts_["interstitial-show"];
    // A show that comes too early is counted but leaves the pending load in place.
    if (ready(interstitial_)) interstitial_.readyAt = -1;
}

void RecordingAds::loadInterstitial(const std::string&) {
    ++counts_["interstitial-load"];
    // A repeated load keeps the first readyAt: with a delay of 500, loads at 0 and 300 give
    // readiness at 500.
    if (interstitial_.readyAt < 0) interstitial_.readyAt = clock_.now() + delay_;
}

bool RecordingAds::isVideoReady() {
    ++counts_["video-ready"];
    return ready(video_);
}

void RecordingAds::showVideo() {
    ++counts_["video-show"];
    if (ready(video_)) video_.readyAt = -1;
}

void RecordingAds::loadVideo(const std::string&) {
    ++counts_["video-load"];
    if (video_.readyAt < 0) video_.readyAt = clock_.now() + delay_;
}

bool RecordingAds::isKind(const std::string& kind) {
    return std::find(std::begin(kAdKinds), std::end(kAdKinds), kind) != std::end(kAdKinds);
}

std::string RecordingAds::kindList() {
    std::string list;
    for (const char* k : kAdKinds) list += (list.empty() ? "" : ", ") + std::string(k);
    return list;
}

int RecordingAds::count(const std::string& kind) const {
    auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
}

void RecordingLinks::open(const std::string& url) {
    if (!hasWebScheme(url)) {
        ++refused_;
        return;
    }
    opened_.push_back(url);
}

}  // namespace orv
