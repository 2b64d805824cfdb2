#pragma once

#include "platform/clip.h"

// The button to the maker's social page: a clip that arms itself whenever it is shown.
class SocialButton : public orv::Clip {
  public:
    SocialButton();
    void socialFun();
};
