/*
 * Runs the tutorial's tip images and its closing button. A timer shows the first tip, and after
 * that nextStep moves on by one, refusing while an image is still sliding or after the last step.
 * Two flags work together: one says that the current step still accepts a tap, the other that its
 * image is in motion, and a tap must check both. Leaving the tutorial only clears the shared help
 * flag, which the touch layer reads to choose between help and play.
 */
#include "LittleGames/huan/TipLayer.h"

#include <algorithm>
#include <cstdio>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Tools.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/CircleManager.h"
#include "LittleGames/huan/GameLayer.h"
#include "app/GameConfig.h"
#include "common/MySprite.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace {
constexpr int kTopZ = 100;
constexpr float kTipY = 0.17f;         // of the window height
constexpr float kCloseY = 0.15f;
constexpr const char* kTipFrameFormat = "bangzhu_%d.png";

void leaveHelp(engine::Ref*)
{
    LittleGames_GameData::getInstance()->setisInHelpLayer(false);
}

engine::Sprite* spriteOrEmpty(const char* name)
{
    // The empty sprite stands in for a missing image, so callers can place and add the result
    // without a null check.
    engine::Sprite* sprite = createSp(name);
    return sprite ? sprite : engine::Sprite::create();
}
}

TipLayer::~TipLayer() = default;

bool TipLayer::init()
{
    BasicLayer::init();
    initData();
    initView();
    return true;
}

void TipLayer::initData()
{
    m_isTipMoveing = false;
    m_canContinueNextStep = false;
    m_tipStep = 0;
    // The frames must be in the cache before initView builds its sprites from them.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("helpLayer.plist");
}

void TipLayer::initView()
{
    engine::Sprite* title = spriteOrEmpty("#jiaoxue.png");
    title->setPosition(perVec2(0.5f, 0.9f));
    addChild(title, kTopZ);

    MySprite* back = MySprite::create("#fanhui.png", leaveHelp, ClickEffectGray);
    back->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    back->setPosition(perVec2(0.03f, 0.9512f));
    addChild(back, kTopZ);

    m_tipBg = spriteOrEmpty("#bangzhu_1.png");
    m_tipBg->setPosition(perVec2(0.5f, kTipY));
    addChild(m_tipBg, kTopZ);
    m_tipBg->setVisible(false);

    // The per-frame hook doubles as the one-shot start routine.
    scheduleOnce(schedule_selector(TipLayer::update), kStartDelay);
}

void TipLayer::update(float)
{
    // If something else has already started the tutorial, the timer must not push it on a step.
    if (m_tipStep < 1) {
        m_canContinueNextStep = true;
        nextStep();
    }
}

void TipLayer::nextStep()
{
    const int candidate = m_tipStep + 1;
    // At step 5 the candidate is 6, so the last tip stays; the sliding test keeps two slides from
    // adding up on one sprite.
    if (candidate > kMaxStep || m_isTipMoveing)
        return;
    m_tipBg->setVisible(true);
    setTipStep(candidate);
}

void TipLayer::setTipStep(int step)
{
    m_tipStep = step;
    m_canContinueNextStep = true;
    m_isTipMoveing = true;

    const engine::Vec2 window = perVec2(1.0f, 1.0f);
    // The slide is relative, so the start has to be set first: in a window 640 wide it runs from x
    // 960 to 320, the middle.
    m_tipBg->setPositionX(1.5f * window.x);
    m_tipBg->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(kSlideTime, engine::Vec2(-window.x, 0.0f)), kSlideEaseRate),
        engine::CallFunc::create([this]() { m_isTipMoveing = false; })));

    // The stored step stays within 1 to 5, so 0 would be kept as 1.
    m_tipStep = std::min(std::max(m_tipStep, 1), kMaxStep);

    char name[32];
    std::snprintf(name, sizeof(name), kTipFrameFormat, step);
    m_tipBg->setSpriteFrame(name);
}

void TipLayer::createOtherCircle()
{
    // Cleared before the lookups, so further taps are held off even when no ring can be made.
    m_canContinueNextStep = false;
    auto* scene = dynamic_cast<GameLayer*>(getParent());
    if (!scene)
        return;
    CircleLayer* circleLayer = scene->getCircleLayer();
    if (circleLayer && circleLayer->getCircleManager())
        circleLayer->getCircleManager()->createHelpNextCircle(circleLayer->getHeroCircle());
}

void TipLayer::completeGuide()
{
    // May be called after any tap, since it acts only on the last step.
    if (m_tipStep != kMaxStep)
        return;
    MySprite* close = MySprite::create("#bangzhu_7.png", leaveHelp, ClickEffectGray);
    // The button starts half a window beyond the right edge and slides to the middle, as the tips
    // do.
    close->setPosition(perVec2(1.5f, kCloseY));
    addChild(close, 0);
    close->runAction(engine::MoveTo::create(kSlideTime, perVec2(0.5f, kCloseY)));
}

bool TipLayer::getIsTipMoveing() { return m_isTipMoveing; }
void TipLayer::setIsTipMoveing(bool moving) { m_isTipMoveing = moving; }
int TipLayer::getTipStep() { return m_tipStep; }
bool TipLayer::getCanContinueNextStep() { return m_canContinueNextStep; }
void TipLayer::setCanContinueNextStep(bool canContinue) { m_canContinueNextStep = canContinue; }
engine::Sprite* TipLayer::getTipBg() { return m_tipBg; }
void TipLayer::setTipBg(engine::Sprite* tip) { m_tipBg = tip; }
