#pragma once

#include "platform/clip.h"

// The preloader clip of the loading page. It keeps its own copy of the loading counter and,
// like the main timeline, moves the main timeline on from the loading page when it completes;
// whichever completes first moves it, the other then finds it gone from frame 1.
class PreloaderClass : public orv::Clip {
  public:
    PreloaderClass();

    int loadedval = 0;
    int txtPerct = 0;
    bool loadingVar = false;

    void loadingFunc();
    void loadCompleteFun();

  private:
    orv::Clip* mainTimeline() const;
};
