#pragma once

namespace engine {
class Level;
}

// The face of the necklace cups, in every view that shows them ("neccups" of the scene shown):
// the ring board's start, with a new shuffle of the eight outer pieces at every entry.
void drawNecklaceCupFace(engine::Level& level);
