#include "LittleGames/huan/ItemLayer.h"

#include <string>

#include "LittleGames/Tools.h"
#include "app/GameConfig.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"

namespace {
const engine::Rect kBarCapInsets(30.0f, 5.0f, 105.0f, 42.0f);
constexpr float kIconGap = 10.0f;    // between the icon and the label
constexpr float kBarPadding = 40.0f; // the bar's width beyond the icon and the label
}

ItemLayer::~ItemLayer() = default;

bool ItemLayer::init()
{
    BasicLayer::init();
    initData();
    initView();
    return true;
}

void ItemLayer::initData()
{
    m_powerSpNum = 0;
}

// The layer's star counter and pause button are left out: neither would ever be on screen,
// and the run's star count is not read during a run.
void ItemLayer::initView()
{
    m_powerBg = engine::Scale9Sprite::createWithSpriteFrameName(kBarFrame, kBarCapInsets);
    if (!m_powerBg)
        m_powerBg = engine::Scale9Sprite::create();
    m_powerBg->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // Above the top edge: the power display stays out of view even while shown.
    m_powerBg->setPosition(perVec2(0.42f, 1.1f));
    m_powerBg->setVisible(false);
    addChild(m_powerBg);

    engine::Sprite* icon = createSp(kPowerIcon);
    if (!icon)
        icon = engine::Sprite::create();
    icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    m_powerBg->addChild(icon);

    m_powerLabel = engine::Label::createWithCharMap("0:4", kDigits, kGlyphWidth, kGlyphHeight, '0');
    if (!m_powerLabel) {
        engine::log::warn("ItemLayer", "the digits '%s' did not load; the power counter shows no number", kDigits);
        m_powerLabel = engine::Label::create();
    }
    m_powerLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));

    const float iconWidth = icon->getContentSize().width;
    const engine::Size barSize(iconWidth + m_powerLabel->getContentSize().width + kBarPadding, kBarHeight);
    icon->setPosition(perVec2(0.07f, 0.5f, m_powerBg));
    m_powerLabel->setPosition(icon->getPosition() + engine::Vec2(iconWidth + kIconGap, 0.0f));
    m_powerBg->setContentSize(barSize);
    m_powerBg->addChild(m_powerLabel);

    updateCurPowerLabel();
}

int ItemLayer::getPowerSpNum() { return m_powerSpNum; }
void ItemLayer::setPowerSpNum(int count) { m_powerSpNum = count; }

void ItemLayer::updateCurPowerLabel()
{
    const float oldWidth = m_powerLabel->getContentSize().width;
    m_powerLabel->setString(std::to_string(m_powerSpNum) + ":" + std::to_string(kPowerToGrow));
    const float change = m_powerLabel->getContentSize().width - oldWidth;
    const engine::Size& bar = m_powerBg->getContentSize();
    m_powerBg->setContentSize(engine::Size(bar.width + change, bar.height));
}

void ItemLayer::showPowerBg()
{
    // A hide still running is left to finish, as the ring layer expects.
    m_powerBg->setVisible(true);
    m_powerBg->setOpacity(255);
}

void ItemLayer::hidePowerBg()
{
    m_powerBg->runAction(engine::Sequence::create(engine::DelayTime::create(kHideDelay),
                                                  engine::FadeOut::create(kHideFade), engine::Hide::create()));
    m_powerSpNum = 0;
}

void ItemLayer::addStar(const engine::Vec2&) {}
void ItemLayer::updateCurStarLabel() {}
