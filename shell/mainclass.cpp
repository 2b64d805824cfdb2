// Construction, the display set-up, the named fields and the loading page.
#include "shell/mainclass.h"

#include "platform/errors.h"
#include "platform/runtime.h"
#include "platform/symbol.h"
#include "shell/level_modules.h"
#include "shell/loading_counter.h"
#include "shell/progress_store.h"

using orv::EventType;
using orv::on;

Mainclass::Mainclass() {
    // The music is created with the shell; without it the content is incomplete.
    const orv::SymbolDef* music = orv::library().symbol(bgmObj);
    // A symbol of the right name but another kind is refused just like a missing one.
    if (!music || music->kind != orv::SymbolKind::Sound)
        throw orv::ContentError(
            (sourceFile().empty() ? std::string("(no content file)") : sourceFile()) +
            ": Mainclass needs the library sound '" + bgmObj + "', which no content file defines");
    // Gives bgClip() an object to return before any level has been created.
    bgClipObj = std::make_shared<orv::Clip>();

    // 1. Page scripts (frame 2, the intro, has none: the timeline plays through it).
    addFrameScript(1, [this] { frame1(); });
    addFrameScript(3, [this] { frame3(); });
    addFrameScript(4, [this] { frame4(); });
    addFrameScript(5, [this] { frame5(); });
    addFrameScript(6, [this] { frame6(); });
    addFrameScript(7, [this] { frame7(); });
    addFrameScript(8, [this] { frame8(); });

    // 2. Advertising: the banner stays for the whole run.
    const orv::Settings& settings = orv::settings();
    // The identifiers are copied first because the banner below is requested with bannerID.
    appID = settings.appId;
    bannerID = settings.bannerId;
    fullID = settings.interstitialId;
    videoID = settings.videoId;
    orv::ads().showBanner(bannerID, 728, 90, orv::BannerPosition::BottomCentre);

    // 3. The options panel's input blocker.
    need("stopPanel").visible = false;

    // 4. Display set-up, once the main timeline is on the display.
    if (onStage())
        initFun2();
    else
        addEventListener(EventType::AddedToStage, on<&Mainclass::initFun2>(this));

    // 5. - 6.
    orv::app().keepAwake();
    orv::stage().addEventListener(EventType::KeyDown, on<&Mainclass::handleKeys>(this));

    // 7. Downloaded levels.
    URLArray = levelModuleAddresses(settings.levelServer);

    // 8. Progress.
    sharedObj = &openProgressStore(orv::stores());
    // Replaces the members' starting values with the stored progress, so it needs the store opened
    // just above.
    readProgress(*sharedObj, {selectCnt, gameScore, timeCount});

    registerFields();
    // Comes last, so that whoever asks for the shell finds the progress read and the names
    // registered.
    setTheShell(this);
}

Mainclass::~Mainclass() {
    // Stops later lookups from reaching a destroyed object.
    setTheShell(nullptr);
}

void Mainclass::registerFields() {
    fields.add("lev", lev);
    fields.add("selectCnt", selectCnt);
    // A bank covers a whole per-level array under numbered names, such as tId4 for level 4's timer
    // id.
    fields.bank("tId", tId);
    fields.bank("timeCount", timeCount);
    fields.bank("gameScore", gameScore);
    fields.add("overallScore", overallScore);
    fields.add("overallTime", overallTime);
    fields.add("pauseSoundVar", pauseSoundVar);
    fields.add("soundVar", soundVar);
    fields.add("bgmObj", bgmObj);
    fields.add("videoCnt", videoCnt);
    fields.add("appID", appID);
    fields.add("bannerID", bannerID);
    fields.add("fullID", fullID);
    fields.add("videoID", videoID);
    fields.add("loadedval", loadedval);
    fields.add("txtPerct", txtPerct);
    fields.add("loadingVar", loadingVar);
    // Registered as a call because bgClipObj is replaced when a level is created; each lookup gets
    // the clip held at that moment.
    fields.addObject("bgClip", [this] { return bgClipObj.get(); });

    // The number in the name becomes the argument: scoreFunc4 runs scoreFunc(4). The names run
    // from 1 to kClockCount.
    fields.methodBank("timerFunc", 1, kClockCount, [this](int n) { timerFunc(n); });
    fields.methodBank("scoreFunc", 1, kClockCount, [this](int n) { scoreFunc(n); });
    fields.method("incFunc", [this] { incFunc(); });
    fields.method("final_refresh", [this] { final_refresh(); });
    fields.method("totalScrCalculation", [this] { totalScrCalculation(); });
    fields.method("interAdFun", [this] { interAdFun(); });
    fields.method("interAdFunMain", [this] { interAdFunMain(); });
    fields.method("videoAdFun", [this] { videoAdFun(); });
    fields.method("rateFun", [this] { rateFun(); });
}

void Mainclass::gotoPage(std::string_view label) {
    gotoAndStop(label);
}

void Mainclass::initFun2() {
    // The set-up runs either straight from the constructor or at the first AddedToStage; dropping
    // the listener keeps a later re-adding from running it again.
    removeEventListener(EventType::AddedToStage, on<&Mainclass::initFun2>(this));
    orv::app().setExactFitFullScreen();
}

// Loading page.
void Mainclass::frame1() {
    // Holds the timeline on the loading page; otherwise it would play on while the counter is
    // still running.
    stop();
    loadedval = 0;
    txtPerct = 0;
    loadingVar = false;
    orv::stage().addEventListener(EventType::EnterFrame, on<&Mainclass::loadingFunc>(this));
}

void Mainclass::loadingFunc() {
    // Runs every frame until the step reports completion, which it does once, so the listener is
    // removed and the timer started a single time. With everything loaded from the start, the
    // count still takes 100 frames from 0 to 100, and the one-second wait follows.
    if (!loadingCounterStep(loadedval, txtPerct, loadingVar, orv::app().loadProgress())) return;
    orv::stage().removeEventListener(EventType::EnterFrame, on<&Mainclass::loadingFunc>(this));
    orv::setTimeout(this, 1000, [this] { loadCompleteFun(); });
}

// The preloader clip counts too; whichever completes first moves the timeline on.
void Mainclass::loadCompleteFun() {
    // Leaving frame 1 is what marks the move as done. Without this test the later of the two
    // counters would pull the player back from a further page to the intro.
    if (currentFrame() == 1) gotoAndPlay(2);
}
