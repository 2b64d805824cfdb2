#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clip.h"
#include "platform/fields.h"
#include "platform/services.h"
#include "shell/scores.h"
#include "shell/shell_api.h"

namespace orv {
class Store;
struct Event;
}  // namespace orv

// The main timeline: one object for the whole run that owns every page, the running level, the
// score clocks, the progress store, the music, the advertising and the outbound links.
//
// Frames: 1 loading page, 2 intro (played through), 3 "playPage" title, 4 "levelpage" level
// select, 5 "addlevel" level host, 6 "escapepage" level complete, 7 game end, 8 spare. Pages
// change only through those four labels (and once from the loading page by frame number).
//
// Fields and operations are also reachable by name (fields): "lev", "tId4", "timeCount4",
// "gameScore4", "scoreFunc4", "bgClip" and the rest under the names below.
class Mainclass : public orv::Clip, public orv::HasFields, public ShellApi {
  public:
    Mainclass();
    ~Mainclass() override;

    // --- Shell state ---
    int lev = 13;          // the current level: Play sets 14, a thumbnail its own number
    int selectCnt = 15;    // open level entries, 1 .. 16 (then the stored value)
    PerLevel tId{};        // score clock timer ids; 0 before a clock's first start
    PerLevel timeCount{};  // seconds counted per level (then the stored value); never reset
    PerLevel gameScore{};  // score per level (then the stored value)
    int overallScore = 0;
    int overallTime = 0;
    orv::Store* sharedObj = nullptr;      // the progress store, opened at construction
    std::map<int, std::string> URLArray;  // level-module addresses, levels 10 .. 15
    // The running built-in level (`bgClip` by name and through ShellApi); an empty clip until
    // the first level is created, never null.
    std::shared_ptr<orv::Clip> bgClipObj;
    bool pauseSoundVar = false;      // sound is off
    bool soundVar = false;           // always the same as pauseSoundVar
    std::string bgmObj = "bgSound";  // the music, a library sound
    int videoCnt = 1;                // level completions counted for the rewarded video
    std::string appID, bannerID, fullID, videoID;  // advertising identifiers (settings)
    // Loading counter (see loading_counter.h).
    int loadedval = 0;
    int txtPerct = 0;
    bool loadingVar = false;

    // --- What levels use (ShellApi) ---
    orv::Clip* bgClip() override { return bgClipObj.get(); }
    orv::DisplayObject* ophide() override { return find("ophide"); }
    orv::DisplayObject* options() override { return find("options"); }
    void interAdFun() override;
    void incFunc() override;
    void scoreFunc(int n) override;
    void startScoreClock(int n) override;
    void gotoPage(std::string_view label) override;

    // --- Start-up and loading page ---
    void initFun2();
    void frame1();
    void loadingFunc();  // the loading counter step, every frame while the loading page shows
    void loadCompleteFun();

    // --- Pages ---
    void frame3();
    void frame4();
    void frame5();
    void frame6();
    void frame7();
    void frame8();
    void playfun();
    void nextfunction();  // strip one page toward page 1
    void prevlevelfun();  // strip one page toward page 8
    void levelSelected(orv::Event& e);
    void nextfunc();
    void againfunc();

    // --- Level hosting ---
    void startFunc();

    // --- Score clocks and progress store ---
    void timerFunc(int n);
    void totalScrCalculation();
    void final_refresh();

    // --- Options panel, quit dialog, sound ---
    void optionsFunc();
    void closeOptionsPanel();
    void menuFunc();
    void optionsLevSel();
    void walkFun();
    void muteFunc();   // the options panel's toggle `sound`: frame 1 on, frame 2 off
    void muteFunc1();  // the title page's toggle `sound1`: frame 2 on, frame 1 off
    void handleKeys(orv::Event& e);
    void yesFunclose1();
    void noFunclose1();
    void onActivate();
    void onDeactivate();

    // --- Advertising and links ---
    void interAdFunMain();
    void videoAdFun();
    void rateFun();
    void ratefun2();
    void decorefun();

  private:
    // One visit of the level host page, as a download and a module load remember it: what they
    // bring reaches only the visit that asked for it, while it lasts.
    struct HostVisit {
        uint64_t serial = 0;  // the startFunc call of the visit
        int level = 0;
        std::weak_ptr<orv::DisplayObject> host;  // the visit's cont_mc
    };
    bool isCurrent(const HostVisit& visit) const;
    void fetchRemoteLevel(const HostVisit& visit);
    void onBytesComplete(const HostVisit& visit, orv::HttpResult result);
    void onChildComplete(const HostVisit& visit, orv::DisplayPtr level);
    void remoteLevelFailed(int level, const std::string& reason);
    void cancelLevelDownload();

    uint64_t hostVisits_ = 0;  // startFunc calls so far
    int levelDownload_ = 0;    // the download of the current visit's module, 0 when none

    void registerFields();
    void startMusic();
    void stopAllSounds();
    void setSoundOff(bool off);
    void showStripPage(int page);
    void moveStripTo(int page);
    void armActivation(bool armed);
    orv::Clip& optionsPanel();
    orv::Clip& quitDialog();
};
