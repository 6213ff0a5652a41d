/*
 * Builds a button that opens the rating dialog, with a blinking hint image once the app has been
 * started often enough. onAppRun has to come before init, which decides on the hint from the run
 * count read there. A press removes the hint and shows the dialog in the running scene.
 */
#include "myad/CRateButton.h"

#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "gui/zemSprites.h"
#include "gui/zemUISpriteEx.h"
#include "myad/CRateDialog.h"

void CRateButton::onAppRun()
{
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // The stored number is that of the current run: the first start finds none, takes 1 and stores
    // 2 for the next. Counting stops at kHintFromRun.
    m_appRunTimes = store->getIntegerForKey(kRunTimesKey, 1);
    if (m_appRunTimes < kHintFromRun)
        store->setIntegerForKey(kRunTimesKey, m_appRunTimes + 1);
}

CRateButton* CRateButton::create(const std::string& buttonImage, const std::string& hintImage)
{
    return engine::createAutoreleased<CRateButton>(buttonImage, hintImage);
}

bool CRateButton::init(const std::string& buttonImage, const std::string& hintImage)
{
    if (!Node::init())
        return false;
    m_rateBtn = zemUISpriteEx::create(buttonImage);
    if (!m_rateBtn)
        return false;
    m_rateBtn->setEndTouchCallback(engine::CallFunc::create([this] { onRateBtn(); }));
    addChild(m_rateBtn);
    const bool noShowAgain = engine::KeyValueStore::getInstance()->getBoolForKey(kNoShowAgainKey, false);
    if (!m_isCallRate && m_appRunTimes >= kHintFromRun && !noShowAgain) {
        m_btnAniImg = zem_CreateSprite(hintImage);
        if (m_btnAniImg) {
            m_btnAniImg->runAction(engine::RepeatForever::create(engine::Blink::create(kBlinkSeconds, 1)));
            addChild(m_btnAniImg);
        }
    }
    return true;
}

void CRateButton::onRateBtn()
{
    // Checks the button and its direct parent; a hidden node further up does not stop the press.
    if (!isVisible() || (getParent() && !getParent()->isVisible()))
        return;
    if (m_btnAniImg) {
        m_btnAniImg->removeFromParent();
        m_btnAniImg = nullptr;
    }
    m_isCallRate = true;
    if (CRateDialog* dialog = CRateDialog::create())
        dialog->show(engine::SceneManager::getInstance()->getRunningScene());
}
