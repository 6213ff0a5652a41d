/*
 * Makes a tinted slab by loading the shared picture as a nine-slice and then applying the size and
 * colour asked for.
 */
#include "LittleGames/pyramid/PlatformSp.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/math/Rect.h"

using namespace engine;

namespace {
const char* const kTag = "PlatformSp";
const Rect kSliceRect(0, 0, 20, 20);
// Leaves a border of 1 on each side of the 20 by 20 picture: 1 + 18 + 1.
const Rect kCapInsets(1, 1, 18, 18);
}

PlatformSp* PlatformSp::create(const Size& size, const Color4B& color)
{
    PlatformSp* slab = new (std::nothrow) PlatformSp();
    if (slab == nullptr)
        return nullptr;
    if (!slab->init(size, color)) {
        delete slab;
        return nullptr;
    }
    slab->autorelease();
    return slab;
}

bool PlatformSp::init(const Size& size, const Color4B& color)
{
    if (!Scale9Sprite::init())
        return false;
    // A slab without its picture still plays (its cut and fall are geometry); it just shows nothing.
    if (!initWithFile(kImage, kSliceRect, kCapInsets))
        log::warn(kTag, "slab picture '%s' did not load; the slab is drawn empty", kImage);
    setContentSize(size);
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // PyrmidMode reads this back to give a cut piece the same tint and opacity as its slab.
    m_color = color;
    return true;
}
