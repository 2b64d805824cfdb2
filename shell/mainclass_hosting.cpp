// Level hosting on the level host page: built-in levels by class name, downloaded levels as
// signed level modules.
#include <iostream>

#include "platform/errors.h"
#include "platform/runtime.h"
#include "shell/level_modules.h"
#include "shell/mainclass.h"
#include "shell/remote_level_loader.h"

// Hosts the level of `lev` in this visit's `cont_mc`: a built-in level is created by its class
// name "level" + number and held in bgClip; a downloaded level is fetched, and the loader stays
// shown until the verified module is in place.
void Mainclass::startFunc() {
    need("ophide").visible = false;
    need("stopPanel").visible = false;
    orv::DisplayObject& loader = need("loader_mc");
    auto& host = need<orv::Container>("cont_mc");
    // A new visit: whatever an earlier one still waits for is of no use any more.
    ++hostVisits_;
    cancelLevelDownload();
    if (lev < kFirstRemoteLevel) {
        loader.visible = false;
        std::string className = "level" + std::to_string(lev);
        orv::DisplayPtr made = orv::library().create(className);
        if (!made) return;
        auto level = std::dynamic_pointer_cast<orv::Clip>(made);
        if (!level)
            throw orv::ContentError(made->sourceFile() + ": the level symbol '" + className +
                                    "' is not a clip");
        level->name = className;  // "main/cont_mc/level4" in paths and messages
        bgClipObj = level;
        host.addChild(level);
        return;
    }
    if (URLArray.count(lev) == 0) return;  // entry 16: no module, the loader stays
    fetchRemoteLevel(HostVisit{hostVisits_, lev, host.weak_from_this()});
}

// The visit is still on: no later startFunc, and its cont_mc is the one the page shows.
bool Mainclass::isCurrent(const HostVisit& visit) const {
    if (visit.serial != hostVisits_) return false;
    std::shared_ptr<orv::DisplayObject> host = visit.host.lock();
    return host && find("cont_mc") == host.get() && host->onStage();
}

void Mainclass::fetchRemoteLevel(const HostVisit& visit) {
    orv::HttpService* http = orv::Runtime::current().services().http;
    if (!http) {
        remoteLevelFailed(visit.level, "no download service in this run");
        return;
    }
    // The shell lives for the run, but a download must not outlive it either.
    std::weak_ptr<orv::DisplayObject> self = weak_from_this();
    levelDownload_ = http->get(URLArray.at(visit.level), [self, visit](orv::HttpResult result) {
        if (auto shell = self.lock())
            static_cast<Mainclass&>(*shell).onBytesComplete(visit, std::move(result));
    });
}

void Mainclass::cancelLevelDownload() {
    if (levelDownload_ == 0) return;
    if (orv::HttpService* http = orv::Runtime::current().services().http)
        http->cancel(levelDownload_);
    levelDownload_ = 0;
}

// The module's bytes have arrived (or the download failed). Nothing of them is trusted before
// the signature verifies; the library is loaded only after that.
void Mainclass::onBytesComplete(const HostVisit& visit, orv::HttpResult result) {
    if (!isCurrent(visit)) return;  // the visit ended: dropped, the page is not touched
    levelDownload_ = 0;
    if (!result.ok) {
        remoteLevelFailed(visit.level, result.error.empty() ? "download failed" : result.error);
        return;
    }
    RemoteLevelOutcome made = makeRemoteLevel(result.body, orv::settings().modulePublicKey,
                                              visit.level, *this, orv::library());
    if (!made.level) {
        remoteLevelFailed(visit.level, made.error);
        return;
    }
    onChildComplete(visit, std::move(made.level));
}

// The verified module made its level: it goes into cont_mc (bgClip stays as it was) and the
// shell starts the level's score clock, which a module does not do itself.
void Mainclass::onChildComplete(const HostVisit& visit, orv::DisplayPtr level) {
    if (!isCurrent(visit)) return;
    need("loader_mc").visible = false;
    level->name = "level" + std::to_string(visit.level);  // "main/cont_mc/level12"
    need<orv::Container>("cont_mc").addChild(std::move(level));
    startScoreClock(visit.level);
}

// The page stays as it is (the loader shown, the options panel working); the player learns
// nothing, the log gets one line.
void Mainclass::remoteLevelFailed(int level, const std::string& reason) {
    std::cerr << "orvanel: level " << level << ": " << reason << "\n";
}
