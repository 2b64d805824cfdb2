#include "rooms/level1/register.h"

#include <memory>

#include "platform/library.h"
#include "rooms/level1/level1.h"
#include "rooms/level1/props.h"

void registerLevel1(orv::Library& lib) {
    using namespace room1;
    lib.registerClass<level1>("level1");
    lib.registerClass("l1Offer", [] { return std::make_shared<OfferClip>(); });
    lib.registerClass("l1OfferPlain", [] { return std::make_shared<OfferClip>(true); });
    lib.registerClass("l1Reveal100", [] { return std::make_shared<RevealClip>(100, false); });
    lib.registerClass("l1Reveal200", [] { return std::make_shared<RevealClip>(200, false); });
    lib.registerClass("l1BagReveal", [] { return std::make_shared<RevealClip>(100, true); });
    lib.registerClass<CopyClip>("l1Copy");
    lib.registerClass<PictureCopy>("l1PictureCopy");
    lib.registerClass<GemLock>("l1GemLock");
    lib.registerClass<GemLockCopy>("l1GemLockCopy");
    lib.registerClass<Drawer>("l1Drawer");
    lib.registerClass<Bed>("l1Bed");
    lib.registerClass<BedFrame>("l1BedFrame");
    lib.registerClass<BagPanel>("l1BagPanel");
    lib.registerClass<JarPanel>("l1JarPanel");
    lib.registerClass<Door>("l1Door");
}
