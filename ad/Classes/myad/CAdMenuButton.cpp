/*
 * Opens the promotion popup when full-screen games are ready, and asks the catalogue for new ones
 * whether it opened or not. A tap, showAd and the catalogue's finished call all lead to
 * _onAdDownFinished, so a request begun by a tap can open the popup when it completes. That
 * finished call is stored in the shared CMyGamesManager: init sets it, and both opening a popup
 * and destroying the button clear it.
 */
#include "myad/CAdMenuButton.h"

#include "engine/actions/CallFunc.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemUISpriteEx.h"
#include "myad/CAdPopView.h"
#include "myad/CMyGamesManager.h"

CAdMenuButton* CAdMenuButton::create(const std::string& normalImage, const std::string& downImage)
{
    CAdMenuButton* button = engine::createAutoreleased<CAdMenuButton>();
    if (button)
        button->updateBtnImage(normalImage, downImage);
    return button;
}

bool CAdMenuButton::init()
{
    if (!Node::init())
        return false;
    m_sprite = zemUISpriteEx::create();
    if (!m_sprite)
        return false;
    m_sprite->setEndTouchCallback(engine::CallFunc::create([this] { _onAdDownFinished(); }));
    addChild(m_sprite);
    CMyGamesManager::getInstance()->setDownFinishedCall(engine::CallFunc::create([this] { _onAdDownFinished(); }));
    return true;
}

CAdMenuButton::~CAdMenuButton()
{
    // The catalogue outlives the button: its finished call must not reach a button that is gone.
    if (CMyGamesManager::hasInstance())
        CMyGamesManager::getInstance()->setDownFinishedCall(nullptr);
    // This callback captures the button as well, and another holder could keep the sprite alive
    // longer.
    if (m_sprite)
        m_sprite->setEndTouchCallback(nullptr);
}

void CAdMenuButton::updateBtnImage(const std::string& normalImage, const std::string& downImage)
{
    m_sprite->setNormalSpriteFrame(normalImage);
    m_sprite->setDownSpriteFrame(downImage);
    // With no down image, touch scaling is switched on to show the press.
    m_sprite->setEnableTouchScale(downImage.empty());
    const engine::Size size = m_sprite->getContentSize();
    setContentSize(size);
    m_sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_sprite->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

void CAdMenuButton::showAd(engine::Node* node)
{
    // A null node keeps the target set earlier.
    if (node)
        setTargetNode(node);
    _onAdDownFinished();
}

void CAdMenuButton::_onAdDownFinished()
{
    CMyGamesManager* catalogue = CMyGamesManager::getInstance();
    engine::Node* target = m_targetNode ? m_targetNode : engine::SceneManager::getInstance()->getRunningScene();
    if (!catalogue->getGamesInfoByType(CMyGamesManager::kTypeFullScreen).empty() && target) {
        if (CAdPopView* popup = CAdPopView::create()) {
            popup->setTag(kPopupTag);
            popup->show(target);
        }
        // Cleared before the request below, so its completion does not open a second popup over
        // this one.
        catalogue->setDownFinishedCall(nullptr);
    }
    if (CAdPopView::getEnableShowEvent())
        catalogue->doReauestRecommendGames();
    else
        catalogue->doReauestGamesInfoByType(CMyGamesManager::kTypeFullScreen);
}
