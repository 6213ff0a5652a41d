/*
 * Shows a modal dialog that assembles itself on entering the stage and takes itself off when
 * closed. The pictures, title, confirm button and callbacks are set beforehand; entry then builds
 * the view from them and installs a listener that swallows touches. Both buttons lead to a click
 * handler that runs its callback first and closes afterwards.
 */
#include "common/BaseDialog.h"

#include "common/MySprite.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "gui/zemSprites.h"

using namespace engine;

BaseDialog::BaseDialog() = default;

BaseDialog::~BaseDialog() = default;

void BaseDialog::setTitle(Sprite* title) { m_title = title; }
void BaseDialog::setConfirmBtn(Button* button) { m_confirmBtn = button; }

void BaseDialog::onEnter()
{
    // Pictures, title and confirm button must be set before this point, because the view reads
    // them once, here.
    Layer::onEnter();
    // The view is built at every entry, so a dialog is shown once and not added again.
    initView();
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [](Touch*, Event*) { return true; };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

void BaseDialog::initView()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    m_dimLayer = LayerColor::create(Color4B(0, 0, 0, kDimOpacity));
    addChild(m_dimLayer, -1);

    m_background = zem_CreateSprite(m_bgPNG.empty() ? kDefaultBackground : m_bgPNG);
    m_background->setPosition(win.width / 2, win.height * kBackgroundY);
    addChild(m_background);
    // The background grows to 1.05 in 0.15 seconds and settles back to 1 in another 0.1; its
    // children scale along with it.
    m_background->runAction(Sequence::create(ScaleTo::create(kPopDuration, kPopScale),
                                             ScaleTo::create(kSettleDuration, 1.0f)));
    // The parts below are placed in the background's own coordinates. On one of 600 by 400 the
    // title sits at 300, 280, the close button at 558, 360 and the confirm button at 300, 40.
    const Size bg = m_background->getContentSize();

    if (!m_topBgPNG.empty()) {
        m_topBg = zem_CreateSprite(m_topBgPNG);
        m_topBg->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_topBg->setPosition(bg.width / 2, bg.height);
        m_background->addChild(m_topBg);
    }
    if (m_title != nullptr) {
        m_title->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_title->setPosition(bg.width / 2, bg.height * 0.7f);
        m_background->addChild(m_title.get());
    }
    m_closeButton = zem_CreateMySprite(kCloseButton, [this](Ref* sender) { onCancelClick(sender); });
    // A close button that could not be made is left out, and the rest of the dialog is still
    // built.
    if (m_closeButton != nullptr) {
        m_closeButton->setPosition(bg.width * 0.93f, bg.height * 0.9f);
        m_background->addChild(m_closeButton, 1);
    }
    if (m_confirmBtn != nullptr) {
        m_confirmBtn->addClickEventListener([this](Ref* sender) { onConfirmClick(sender); });
        m_confirmBtn->setPosition(Vec2(bg.width / 2, bg.height * 0.1f));
        m_background->addChild(m_confirmBtn.get(), 1);
    }
}

void BaseDialog::onCancelClick(Ref* /*sender*/)
{
    if (m_dismissCallback)
        m_dismissCallback(this);
    close();
}

void BaseDialog::onConfirmClick(Ref* /*sender*/)
{
    if (!m_confirmCallback)
        return;
    m_confirmCallback(this);
    close();
}

void BaseDialog::close()
{
    // The caller's callback may already have taken the dialog away. The dialog lives on to
    // the end of the frame, since the button whose click closes it is its own child.
    if (getParent() == nullptr)
        return;
    // The extra reference must be taken before the removal, which drops the parent's; autorelease
    // gives it back later.
    retain();
    autorelease();
    removeFromParent();
}
