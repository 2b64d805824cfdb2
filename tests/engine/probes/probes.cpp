/*
 * Registers the probe levels and their exit clip under their content names, and gives the levels a
 * minimal puzzle. Its press handler works through the running puzzle host.
 */
#include "probes.h"

#include "engine/puzzle_host.h"
#include "probe_exit.h"

namespace probes {

void registerProbeA(orv::Library& lib);
void registerProbeB(orv::Library& lib);
void registerProbeC(orv::Library& lib);
void registerProbeD(orv::Library& lib);

void armStandInDial(engine::Level& level, orv::DisplayObject& dial, const char* needs,
                    const char* opens) {
    // Copied into strings because the handler keeps them after the caller's pointers may be gone.
    std::string need = needs, open = opens;
    dial.addEventListener(orv::EventType::MouseDown,
                          orv::Handler(&level, "dial", [need, open](orv::Event&) {
                              PuzzleHost* host = runningPuzzleHost();
                              if (!host || !host->flag(need)) return;
                              // The flag is set first, as the guarded consume depends on it.
                              host->setFlag(open, true);
                              host->guardedConsume("freefun1");
                          }).ownedBy(&level));
}

void registerClasses(orv::Library& lib) {
    registerProbeA(lib);
    registerProbeB(lib);
    registerProbeC(lib);
    registerProbeD(lib);
    lib.registerClass<ProbeExit>("ProbeExit");
}

}  // namespace probes
