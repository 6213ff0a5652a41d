#include "gui/zemFlash.h"

#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr int kFlashZOrder = 9999;
const char* const kFlashKey = "flash";

// Made once and kept for the process, like the pending call action while it waits.
LayerColor* s_flashLayer = nullptr;
CallFunc* s_flashCall = nullptr;

// The layer is taken down before the call runs, not after: a call that starts the next flash
// would otherwise have its own layer and timer removed, and its action released twice.
void finishFlash()
{
    CallFunc* call = s_flashCall;
    s_flashCall = nullptr;
    s_flashLayer->unschedule(kFlashKey);
    s_flashLayer->removeFromParent();
    if (call != nullptr) {
        call->execute();
        call->release();
    }
}

} // namespace

void zem_DoFlash(int step, CallFunc* callAction)
{
    if (callAction != nullptr)
        callAction->retain();
    if (s_flashCall != nullptr)
        s_flashCall->release();
    s_flashCall = callAction;
    // A layer of an engine that has since been torn down (tests) is not reused.
    if (s_flashLayer != nullptr && s_flashLayer->getScheduler() != SceneManager::getInstance()->getScheduler()) {
        s_flashLayer->release();
        s_flashLayer = nullptr;
    }
    if (s_flashLayer == nullptr) {
        s_flashLayer = LayerColor::create(Color4B(255, 255, 255, 255));
        s_flashLayer->retain();
    }
    Scene* running = SceneManager::getInstance()->getRunningScene();
    if (running == nullptr)
        return;
    s_flashLayer->removeFromParent();
    s_flashLayer->setTag(step);
    s_flashLayer->setOpacity(255);
    running->addChild(s_flashLayer, kFlashZOrder);
    if (step <= 0) {
        log::warn("zem_DoFlash", "flash step %d would never fade; ending it at once", step);
        finishFlash();
        return;
    }
    s_flashLayer->schedule(
        [](float) {
            const int flashStep = s_flashLayer->getTag();
            const int opacity = ((s_flashLayer->getOpacity() - flashStep) % 256 + 256) % 256;
            s_flashLayer->setOpacity(static_cast<uint8_t>(opacity));
            if (opacity < 2 * flashStep)
                finishFlash();
        },
        kFlashKey);
}
