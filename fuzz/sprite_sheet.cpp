// Feeds arbitrary bytes to the property-list reader as a sprite sheet (the atlas format of the
// game's sheets and of the languages' "multilanguage.plist"), then builds an animation from
// its frames as the animation loader does.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "gui/zemSprites.h"

namespace {
const char* const kSheet = "sheet.plist";
const char* const kTexture = "sheet.png";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    static const bool texture = (fuzz::putImage(kTexture), true);
    (void)texture;
    fuzz::putResource(kSheet, data, size);
    // Frames named "f0.png", "f1.png", ... make the animation.
    (void)zem_CreateAniFromPlist(kSheet, kTexture, "f", 0, 8, 0.1f);
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::AnimationCache::getInstance()->removeAllAnimations();
    fuzz::drain();
    return 0;
}
