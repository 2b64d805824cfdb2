#include "probes.h"

#include "probe_exit.h"

namespace probes {

void registerProbeA(orv::Library& lib);
void registerProbeB(orv::Library& lib);
void registerProbeC(orv::Library& lib);
void registerProbeD(orv::Library& lib);

void registerClasses(orv::Library& lib) {
    registerProbeA(lib);
    registerProbeB(lib);
    registerProbeC(lib);
    registerProbeD(lib);
    lib.registerClass<ProbeExit>("ProbeExit");
}

}  // namespace probes
