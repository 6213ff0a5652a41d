/*
 * Draws the player's level as a badge with a bar beside it and refreshes both from the level
 * source. initView builds the badge, track and fill and records the fill's width limits, then
 * updateView reads the source afresh, turns the plays into a percentage and passes it to
 * setPercentage, which sizes the fill. The parts must exist before either of those two runs.
 */
#include "common/LevelProgressBar.h"

#include "common/PlayerLevelSource.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "gui/zemUtils.h"

using namespace engine;

namespace {

// The stretchable middle of the fill picture; the borders outside it keep their size as the bar
// grows.
const Rect kFillCapInsets(12, 1, 123, 26);

struct LevelState {
    int level = 1;
    int played = 0;
    int need = 0;
};

LevelState readLevel()
{
    LevelState state;
    if (PlayerLevelSource* source = PlayerLevelSource::getInstance()) {
        state.level = source->getLevel();
        state.played = source->getCurrentLevelPlayedTimes();
        state.need = source->getLevelUpNeedTimes();
    } else {
        // A need of 0 would count as the top level and show a full bar; 1 gives 0 per cent.
        state.need = 1; // no profile yet: level 1, nothing played
    }
    return state;
}

} // namespace

LevelProgressBar* LevelProgressBar::create()
{
    LevelProgressBar* bar = new LevelProgressBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool LevelProgressBar::init()
{
    if (!Sprite::init())
        return false;
    initView();
    return true;
}

int LevelProgressBar::levelPercentage(int playedTimes, int needTimes)
{
    if (needTimes <= 0)
        return 100;
    // The product is widened so that it cannot overflow an int. For example, 7 plays of 9 give 700
    // / 9 = 77.
    return static_cast<int>(static_cast<long long>(playedTimes) * 100 / needTimes);
}

void LevelProgressBar::initView()
{
    Sprite* badge = Sprite::createWithSpriteFrameName(kBadgeFrame);
    if (badge == nullptr)
        badge = Sprite::create();
    // Half the badge's size serves both as the badge's centre and as the left middle of the track
    // and fill, so the bar starts beneath the badge, which is drawn above it at z-order 1.
    const Vec2 b(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->setPosition(b);
    addChild(badge, 1);

    m_levelLabel = Label::createWithCharMap(toStr(readLevel().level), kDigitAtlas, kGlyphWidth, kGlyphHeight, '0');
    if (m_levelLabel != nullptr) {
        m_levelLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_levelLabel->setPosition(b);
        badge->addChild(m_levelLabel);
    }

    Sprite* track = Sprite::createWithSpriteFrameName(kTrackFrame);
    if (track == nullptr)
        track = Sprite::create();
    track->setAnchorPoint(Vec2(0.0f, 0.5f));
    track->setPosition(b);
    addChild(track);
    // The track starts at b.x, so its right end, and the view's width, is b.x plus the track's
    // width.
    setContentSize(Size(track->getContentSize().width + b.x, 2 * b.y));

    m_fill = Scale9Sprite::createWithSpriteFrameName(kFillFrame, kFillCapInsets);
    if (m_fill == nullptr)
        m_fill = Scale9Sprite::create();
    m_fill->setAnchorPoint(Vec2(0.0f, 0.5f));
    m_fill->setPosition(b);
    addChild(m_fill);

    m_minFillWidth = kMinFillWidth;
    m_maxFillWidth = track->getContentSize().width;
    m_fill->setPreferredSize(Size(kMinFillWidth, m_fill->getContentSize().height));
    updateView();
}

void LevelProgressBar::updateView()
{
    const LevelState state = readLevel();
    if (m_levelLabel != nullptr)
        m_levelLabel->setString(toStr(state.level));
    setPercentage(levelPercentage(state.played, state.need));
}

void LevelProgressBar::setPercentage(int percentage)
{
    m_percentage = percentage;
    // With limits of 24 and 224, 50 per cent gives 24 + 200 * 50 / 100 = 124.
    const float width = m_minFillWidth + (m_maxFillWidth - m_minFillWidth) * percentage / 100.0f;
    m_fill->setPreferredSize(Size(width, m_fill->getContentSize().height));
    // At 0 the fill still has its minimum width, which would look like progress, so it is hidden.
    m_fill->setVisible(percentage > 0);
}
