/*
 * Builds the stage; a frame rate not above zero becomes 30.
 */
#include "stage.h"

namespace orv {

Stage::Stage(int width, int height, double frameRate)
    : width_(width), height_(height), frameRate_(frameRate > 0 ? frameRate : 30) {
    name = "stage";
}

}  // namespace orv
