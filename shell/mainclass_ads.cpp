// Advertising requests and the rate and more-games links.
#include "platform/runtime.h"
#include "shell/mainclass.h"
#include "shell/outbound_links.h"

void Mainclass::interAdFun() {
    interAdFunMain();
}

// Returns at once: shows an interstitial when one is ready, otherwise asks for one.
void Mainclass::interAdFunMain() {
    orv::AdsService& ads = orv::ads();
    if (ads.isInterstitialReady())
        ads.showInterstitial();
    else
        ads.loadInterstitial(fullID);
}

// Every other completion of a run (the first, third, ...: videoCnt is raised before this runs).
void Mainclass::videoAdFun() {
    if (videoCnt % 2 != 0) return;
    orv::AdsService& ads = orv::ads();
    if (ads.isVideoReady())
        ads.showVideo();
    else
        ads.loadVideo(videoID);
}

void Mainclass::rateFun() {
    openOutboundLink(orv::settings().rateLink);
}

void Mainclass::ratefun2() {
    rateFun();
}

void Mainclass::decorefun() {
    openOutboundLink(orv::settings().moreGamesLink);
}
