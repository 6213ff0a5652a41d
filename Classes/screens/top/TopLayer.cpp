/*
 * Lays out the top strip from right to left and keeps its gold figure and level bar in step with
 * the game data. The strip takes its height from the background picture, and the gold panel's
 * place and width decide where the level bar goes. Nothing here listens for changes: updateView
 * fetches the new values, while addGoldAni only plays the sound and animation of a gain.
 */
#include "screens/top/TopLayer.h"

#include <string>

#include "app/GameConfig.h"
#include "common/LevelProgressBar.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"

using namespace engine;

TopLayer* TopLayer::create()
{
    auto* bar = new TopLayer();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool TopLayer::init()
{
    if (!Node::init())
        return false;
    initView();
    return true;
}

void TopLayer::initView()
{
    const float w = SceneManager::getInstance()->getVisibleSize().width;

    Sprite* background = zem_CreateSprite(kBackground);
    // Set before anything is placed, since the background is centred by this size.
    setContentSize(Size(w, background->getContentSize().height));
    m_halfHeight = background->getContentSize().height / 2;
    background->setPosition(Vec2(getContentSize().width * 0.5f, m_halfHeight));
    // The picture is drawn for the narrow phone frame; a wider window stretches it across, so
    // the bar has no open ends.
    const float pictureWidth = background->getContentSize().width;
    // Only the width is stretched, so m_halfHeight stays right: a 640 picture in an 800 window
    // gets a scale of 1.25. A picture of zero width is left alone, which avoids a division by
    // zero.
    if (pictureWidth > 0 && pictureWidth < w)
        background->setScaleX(w / pictureWidth);
    addChild(background);

    Sprite* panel = zem_CreateSprite(kGoldPanelFrame);
    panel->setAnchorPoint(Vec2(1.0f, 0.5f));
    panel->setPosition(perVec(0.964f, 0.5f, this));
    addChild(panel);

    m_goldIcon = zem_CreateSprite(kGoldIcon);
    m_goldIcon->setPosition(perVec(0.0f, 0.5f, panel));
    panel->addChild(m_goldIcon);

    m_goldLabel = Label::createWithCharMap(std::to_string(GameData::getInstance()->getGoldNum()), kGoldDigits,
                                           kGoldDigitWidth, kGoldDigitHeight, '0');
    // An empty label stands in when the digit picture gives none, so updateView and addGoldAni can
    // use m_goldLabel without a null check.
    if (m_goldLabel == nullptr)
        m_goldLabel = Label::create();
    m_goldLabel->setAnchorPoint(Vec2(1.0f, 0.5f));
    m_goldLabel->setColor(Color3B(255, 255, 255));
    m_goldLabel->setPosition(perVec(0.888f, 0.5f, panel));
    m_goldLabel->setScale(kGoldLabelScale);
    panel->addChild(m_goldLabel);

    m_levelBar = LevelProgressBar::create();
    if (m_levelBar != nullptr) {
        m_levelBar->setAnchorPoint(Vec2(1.0f, 0.5f));
        // The bar's right edge stops one icon width left of the panel: with the panel's right edge
        // at 600, a panel of 150 and an icon of 40, it lands at 410.
        m_levelBar->setPosition(Vec2(panel->getPositionX() - panel->getContentSize().width -
                                         m_goldIcon->getContentSize().width,
                                     panel->getPositionY()));
        addChild(m_levelBar);
    }
}

void TopLayer::updateView()
{
    m_goldLabel->setString(std::to_string(GameData::getInstance()->getGoldNum()));
    if (m_levelBar != nullptr)
        m_levelBar->updateView();
}

void TopLayer::addGoldAni(int amount)
{
    SongManager::getInstance()->playEffect(kGainEffect);

    // The character map starts at '/', the code just before '0', so the picture's first glyph is
    // drawn for the slash and the digits follow: "/50" uses glyphs 0, 6 and 1.
    Label* gain = Label::createWithCharMap("/" + std::to_string(amount), kGainDigits, kGainDigitWidth,
                                           kGainDigitHeight, '/');
    if (gain != nullptr) {
        gain->setAnchorPoint(Vec2(1.0f, 0.0f));
        // With glyph heights of 27 and 32 the gain's bottom edge starts 13.5 + 16 + 10 = 39.5
        // below the gold label's centre, and the move then lifts it by kGainRise.
        gain->setPosition(Vec2(m_goldLabel->getPositionX(), m_goldLabel->getPositionY() -
                                                                m_goldLabel->getContentSize().height / 2 -
                                                                gain->getContentSize().height / 2 - 10));
        gain->setScale(kGainLabelScale);
        gain->setColor(Color3B(255, 255, 255));
        m_goldLabel->getParent()->addChild(gain, kGainZOrder);
        // The rise takes 1 second while the fade runs from 0.5 to 1.5 seconds; RemoveSelf comes
        // last, so the label goes only once it is invisible.
        gain->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(0, kGainRise)),
                                      Sequence::create(DelayTime::create(0.5f), FadeOut::create(1.0f),
                                                       RemoveSelf::create())));
    }
    // Both scales are absolute, so a gain that arrives during an earlier pulse still ends at
    // kGoldLabelScale.
    m_goldLabel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.0f), ScaleTo::create(0.1f, kGoldLabelScale)));
}
