#pragma once

#include "exact_fit.h"

struct SDL_Renderer;

namespace orv {

class TextCache;
class WindowAds;

// Draws the advertising placeholders over the display tree: the banner at the bottom centre of
// the stage once shown, and a shown interstitial or video over the whole stage.
void drawAds(SDL_Renderer* r, const WindowAds& ads, const ExactFit& fit, TextCache& text);

}  // namespace orv
