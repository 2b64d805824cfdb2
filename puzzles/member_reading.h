#pragma once

#include <string>
#include <vector>

#include "clip_family.h"
#include "engine/room_reading.h"
#include "hand_off.h"
#include "start_faces.h"
#include "start_step.h"

namespace puzzles {

// Reading a member's description from a room file: the parts every family shares. Each
// reader records the checks of what it names (the member's clips on its symbols, flags,
// hand-off paths) with the room's reading.

// ["container", "prefix", count] or {"container": .., "prefix": .., "count": ..}; every clip
// prefix1 .. prefixN must be placed on the member's symbols on `frame`.
ClipFamily readFamily(engine::RoomReading& r, const orv::JValue& v, const engine::Where& where,
                      const std::string& what, int frame = 1);
// Records the check that every clip of the family is placed on the member's symbols.
void checkFamily(engine::RoomReading& r, const ClipFamily& f, const engine::Where& where, int line,
                 int frame = 1);
// "asPlaced", "shuffle", {"shuffle": [lo, hi], "then": [..]}, {"fixed": [..]} or
// {"fromLevel": "ranArray"}.
StartFaces readStart(engine::RoomReading& r, const orv::JValue& v);
// A list of faces, or one face for every clip of the family.
std::vector<int> readFaces(engine::RoomReading& r, const orv::JValue& v, int count,
                           const std::string& what);
// {"flags": [..], "when": "withTaps" | "atHandOff" | "both"}.
Gate readGate(engine::RoomReading& r, const orv::JValue& v);
// {"atDetection": [..], "delayMs": N, "delayed": [..]}.
HandOff readHandOff(engine::RoomReading& r, const orv::JValue& v, const engine::Where& where);
TapEvent readTapEvent(engine::RoomReading& r, const orv::JValue& v);
// A flag of the level that a member names (its init guard, open flag).
std::string readFlag(engine::RoomReading& r, const orv::JValue& v, const std::string& what);

}  // namespace puzzles
