#pragma once

#include "engine/level.h"
#include "platform/library.h"

// Small test-only levels, one per engine variant, each built on a real level's profile with
// fewer items and scenes: three scenes, eight items with a stack item and a panel item, use
// rules, a door to the exit. Their content lies beside this file (probe_a.json ..). The shell
// creates them as "level1" (variant A), "level3" (B), "level4" (C) and "level6" (D).
namespace probes {

engine::LevelProfile profileA();
engine::LevelProfile profileB();
engine::LevelProfile profileC();
engine::LevelProfile profileD();

// A stand-in for a puzzle on the probe's scene: a press on `dial` solves it once the level's
// flag `needs` is set, setting `opens` and calling the guarded consume freefun1.
void armStandInDial(engine::Level& level, orv::DisplayObject& dial, const char* needs,
                    const char* opens);

// Binds the probe classes (the levels and their exit clip) to their content's class names.
void registerClasses(orv::Library& lib);

// The probe levels' content files, relative to the probe folder.
inline const char* const kContentFiles[] = {"probe_a.json", "probe_b.json", "probe_c.json",
                                            "probe_d.json"};

}  // namespace probes
