#pragma once

#include <map>
#include <string>

#include "engine/prop.h"
#include "engine/room_reading.h"

namespace engine {

// A prop's description as a room file writes it, under "props" with the class its symbols
// name:
//   "l2_clock": {"base": "l2_timer",                       // a prop read before this one
//                "steps": [{"frame": 2, "ms": 300, "next": 0, "showsLeaving": "bck_btn",
//                           "scene": "s12"}],
//                "children": [{"frame": 9, "pickup": "thinks14"}, {"mirror": "obj13", "item": 13},
//                             {"unitMirror": "diamond15"},
//                             {"pickup": "thinks", "numbered": true, "event": "click",
//                              "hand": false, "hideTaken": false},
//                             {"unit": "think1"}, {"use": "j_mc"},
//                             {"tap": "knob", "sets": ["ph3"], "next": 4, "handsOutUnit": true,
//                              "playOn": true},
//                             {"shortcut": "door", "to": "s17"}],
//                "startsItself": true,
//                "frames": {"3": {"blocker": "show", "backButton": "hide",
//                                 "toolIcon": {"item": 5, "uses": ["use3", "use4"]},
//                                 "iconLook": [12, 2], "children": [..],
//                                 "delay": {"ms": 300, "next": 4, "scene": "s1"},
//                                 "run": {"last": 57, "marks": [[17, "ph4"]], "returnTo": 3},
//                                 "arm": [..], "do": [..]}},
//                "restore": [["ph3", 4], ["ph4", 6]]}
// A child with a "frame" is used on that frame (and must be placed there); one without on
// every frame that shows it.
PropSpec readProp(RoomReading& r, const std::string& name, const orv::JValue& v,
                  const std::map<std::string, PropSpec>& earlier);

}  // namespace engine
