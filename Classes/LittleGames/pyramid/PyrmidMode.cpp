/*
 * Runs a stacking game in which a tap fixes the sliding slab and trims it to the stack. init()
 * resets the state, adds the touch listener and builds the view with the first slab. A tap goes
 * through onTouchBegan() to separatePlatorm(), which snaps, cuts or drops the slab and, unless it
 * missed, asks getNextPlatformSp() for another. m_topPlatform and m_stackLeft both describe the
 * top of the stack and must stay in step, since the next drop is measured against them. A miss
 * sets m_isOver, and gameOver() hands the score on after the fall.
 */
#include "LittleGames/pyramid/PyrmidMode.h"

#include <algorithm>
#include <cmath>

#include "LittleGames/CMusicManager.h"
#include "common/CSingleton.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/pyramid/PlatformSp.h"
#include "app/GameConfig.h"
#include "LittleGames/handoff/ChallengeHandOff.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUILabel.h"

using namespace engine;

const Color3B pyramidColors[kPyramidColorCount] = {
    {245, 239, 177}, {245, 238, 120}, {240, 191, 50},  {251, 189, 153}, {243, 243, 209},
    {237, 235, 223}, {193, 182, 164}, {136, 101, 92},  {237, 216, 232}, {171, 162, 190},
    {144, 172, 222}, {147, 123, 176}, {0, 234, 174},   {0, 229, 229},   {0, 207, 212},
    {55, 200, 255},  {255, 168, 178}, {255, 128, 146}, {233, 120, 156}, {235, 99, 168},
};

namespace {
const char* const kTag = "PyrmidMode";
const char* const kBackground = "img/challenge/pyramid_bg.jpg";
const char* const kDesk = "img/challenge/pyramid_desk.png";
const char* const kPerfect = "bk_t_1110.png";
const char* const kDigits = "img/number/challenge_score_num_2.png";
constexpr int kDigitWidth = 54;
constexpr int kDigitHeight = 68;
constexpr int kTopZOrder = 100;
constexpr float kPerfectRise = 0.3f; // of the window height
constexpr float kPerfectTime = 0.7f;

Size winSize()
{
    return SceneManager::getInstance()->getWinSize();
}
} // namespace

PyrmidMode* PyrmidMode::create()
{
    return engine::createAutoreleased<PyrmidMode>();
}

bool PyrmidMode::init()
{
    if (!CSceneEx::init())
        return false;
    initData();
    initListener();
    initView();
    return true;
}

void PyrmidMode::onEnter()
{
    CSceneEx::onEnter();
    if (m_isOver) {
        // Back on the stage after a finished run: a fresh run takes this one's place.
        PyrmidMode* next = PyrmidMode::create();
        SceneManager::getInstance()->popScene();
        if (next != nullptr)
            SceneManager::getInstance()->pushScene(next);
        // Leaves without counting a play: the new scene counts its own when it enters.
        return;
    }
    LittleGames_GameData::getInstance()->addPlayTimesOnce(kPlayKind);
}

void PyrmidMode::onExit()
{
    CSceneEx::onExit();
}

void PyrmidMode::initData()
{
    m_isOver = false;
    m_score = 0;
    m_topPlatform = nullptr;
    m_movingPlatform = nullptr;
    m_stackLeft = 100;
    m_colorIndex = 0;
}

void PyrmidMode::initListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PyrmidMode::initView()
{
    const Size win = winSize();
    Sprite* background = Sprite::create(kBackground);
    if (background != nullptr) {
        background->setScale(GameConfig::getInstance()->getBgScale());
        background->setPosition(perVec(0.5f, 0.5f));
        addChild(background, -1);
    }

    m_scoreLabel = zemUILabel::create(kDigits, kDigitWidth, kDigitHeight, '0');
    m_scoreLabel->setString("0");
    m_scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_scoreLabel->setPosition(win.width / 2, win.height * 0.93f);
    addChild(m_scoreLabel, 10);

    m_stackLayer = Layer::create();
    addChild(m_stackLayer, 0);

    m_desk = zem_CreateSprite(kDesk);
    const float deskWidth = m_desk->getContentSize().width;
    if (deskWidth <= 0)
        log::error(kTag, "desk picture '%s' has no width; the desk keeps scale 1", kDesk);
    m_deskScale = deskWidth > 0 ? kDeskWidthShare * win.width / deskWidth : 1.0f;
    m_desk->setScale(m_deskScale);
    m_desk->setAnchorPoint(Vec2(0.5f, 0));
    m_desk->setPosition(win.width / 2, 0);
    m_stackLeft = win.width / 2 - deskWidth * m_deskScale / 2;
    m_stackLayer->addChild(m_desk);

    m_movingPlatform = getNextPlatformSp();
    m_stackLayer->addChild(m_movingPlatform);
    // Set only after getNextPlatformSp() has seen null here and measured from the desk. The first
    // slab is thus its own top until it is dropped, which is why separatePlatorm() lines it up
    // with the window's centre while the score is 0.
    m_topPlatform = m_movingPlatform;
}

Size PyrmidMode::getNextPlatromSize()
{
    if (m_topPlatform != nullptr)
        return m_topPlatform->getContentSize();
    return Size(m_desk->getContentSize().width * m_deskScale, kSlabHeightShare * winSize().height);
}

// Only the alpha is random; the colours go round in table order, with entry 19 followed by entry
// 0.
Color4B PyrmidMode::getRandomColor4B()
{
    const Color3B& rgb = pyramidColors[m_colorIndex];
    m_colorIndex = (m_colorIndex + 1) % kPyramidColorCount;
    return Color4B(rgb, static_cast<uint8_t>(Random::randomInt(kAlphaMin, kAlphaMax)));
}

// A crossing takes 1.8 seconds at score 0 and 1.6 at score 10, and reaches the floor of 0.8 at
// score 50.
float PyrmidMode::legTime(int score)
{
    return std::max(kLegTimeStart - kLegTimeStep * score, kLegTimeMin);
}

PlatformSp* PyrmidMode::getNextPlatformSp()
{
    const float W = winSize().width;
    const bool fromLeft = Random::random0To1() > 0.5;
    const Size size = getNextPlatromSize();
    const float w = size.width;
    const float h = size.height;
    // Slab positions are centres, so two slabs of height h sit h plus the gap apart. The desk is
    // anchored at its bottom, so the first slab adds the desk's whole scaled height and half its
    // own.
    const float y = m_topPlatform != nullptr
                        ? m_topPlatform->getPositionY() + h + kSlabGap
                        : m_desk->getPositionY() + m_desk->getContentSize().height * m_deskScale + h / 2 + kSlabGap;
    const float leg = legTime(m_score);
    // The first slab starts at the edge of the screen; later ones just off it.
    float startX = 0;
    FiniteTimeAction* there = nullptr;
    FiniteTimeAction* back = nullptr;
    if (fromLeft) {
        startX = m_score == 0 ? w / 2 : -w / 2;
        there = MoveTo::create(leg, Vec2(W - w / 2, y));
        back = MoveTo::create(leg, Vec2(w / 2, y));
    } else {
        startX = m_score == 0 ? W - w / 2 : W + w / 2;
        there = MoveTo::create(leg, Vec2(w / 2, y));
        back = MoveTo::create(leg, Vec2(W - w / 2, y));
    }
    PlatformSp* slab = PlatformSp::create(size, getRandomColor4B());
    if (slab == nullptr)
        return nullptr;
    slab->setPosition(startX, y);
    // Both legs have absolute targets, so the starting point is left once and the slab then
    // shuttles between the window's edges. With W at 640 and w at 416, its centre runs between 208
    // and 432.
    slab->runAction(RepeatForever::create(Sequence::create(there, back)));
    return slab;
}

bool PyrmidMode::onTouchBegan(Touch*, Event*)
{
    if (m_isOver)
        return false;
    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);
    separatePlatorm();
    return true;
}

void PyrmidMode::dropAway(PlatformSp* slab, float dx, FiniteTimeAction* then)
{
    FiniteTimeAction* turn = RotateTo::create(kPieceTime, dx < 0 ? -kPieceTurn : kPieceTurn);
    FiniteTimeAction* fall = then != nullptr ? Sequence::create(turn, then, RemoveSelf::create())
                                             : Sequence::create(turn, RemoveSelf::create());
    slab->runAction(Spawn::create(fall, FadeOut::create(kPieceTime), MoveBy::create(kPieceTime, Vec2(0, -kPieceDrop))));
}

void PyrmidMode::separatePlatorm()
{
    if (m_movingPlatform == nullptr)
        return;
    PlatformSp* moving = m_movingPlatform;
    const Size win = winSize();
    const float L = moving->getLeftEdgePosX();
    const float w = moving->getContentSize().width;
    const float h = moving->getContentSize().height;
    const float referenceX = m_score == 0 ? win.width / 2 : m_topPlatform->getPositionX();
    const float dx = L - m_stackLeft;
    const float d = std::fabs(dx);

    float keptWidth = w;
    float keptX = referenceX;
    // Tested before the miss, so a slab 4 wide and 4 off still snaps. A snap keeps the full width
    // and leaves m_stackLeft alone, because the slab takes the centre of what lies below.
    if (d < kPerfectDistance) {
        Sprite* pop = zem_CreateSprite(kPerfect);
        pop->setPosition(win.width / 2, 0.5f * win.height);
        addChild(pop, kTopZOrder);
        pop->runAction(Sequence::create(MoveBy::create(kPerfectTime, Vec2(0, kPerfectRise * win.height)),
                                        RemoveSelf::create()));
    } else if (w - d <= kFallOverlap) {
        // Set as the fall begins, so taps are refused during the half second before gameOver()
        // runs.
        m_isOver = true;
        moving->stopAllActions();
        // The hand-off runs before the slab removes itself: removal stops its actions.
        dropAway(moving, dx, CallFunc::create([this]() { gameOver(); }));
        return;
    } else {
        float cutX = 0;
        if (dx < 0) {
            // Overhang on the left: with the stack's edge at 112, a slab 416 wide whose edge is at
            // 82 loses 30. The piece is centred at 97, and the remaining 386 start at 112, so
            // m_stackLeft still holds.
            cutX = L + d / 2;
            keptX = moving->getPositionX() + d / 2;
        } else {
            // Overhang on the right: with the stack's edge at 112 and the slab's at 142, the piece
            // is centred at 543 and the remaining 386 at 335. The slab's own left edge now bounds
            // the stack, so m_stackLeft moves to 142.
            cutX = L + (w - d) + d / 2;
            keptX = moving->getPositionX() - d / 2;
            m_stackLeft += d;
        }
        if (PlatformSp* piece = PlatformSp::create(Size(d, h), moving->getColor4B())) {
            piece->setPosition(cutX, moving->getPositionY());
            m_stackLayer->addChild(piece, kTopZOrder);
            dropAway(piece, dx, nullptr);
        }
        keptWidth = w - d;
    }

    // The endless slide must stop first, or its next step would move the placed slab again.
    moving->stopAllActions();
    moving->setContentSize(Size(keptWidth, h));
    moving->setPositionX(keptX);
    m_topPlatform = moving;
    m_movingPlatform = getNextPlatformSp();
    if (m_movingPlatform != nullptr) {
        m_stackLayer->addChild(m_movingPlatform);
        // Gives the new slab's bottom on the screen, so the slab must already be in the layer. At
        // 800 in a window 1000 high, the layer moves down by 50. Replacing a scroll still under
        // way loses nothing, since the distance is measured from where the layer stands now.
        const float bottom = m_movingPlatform->convertToWorldSpace(Vec2::ZERO).y;
        const float rise = kScrollLine * win.height - bottom;
        if (rise < 0) {
            m_stackLayer->stopAllActions();
            m_stackLayer->runAction(MoveBy::create(kScrollTime, Vec2(0, rise)));
        }
    }
    // Raised after the next slab is made, so that slab's crossing time uses the count before this
    // drop: 1.8 seconds for the second slab, 1.78 for the third.
    ++m_score;
    updateLabel();
}

void PyrmidMode::updateLabel()
{
    m_scoreLabel->setString(std::to_string(m_score));
}

// Runs from the missed slab's action; that slab has not raised the score.
void PyrmidMode::gameOver()
{
    ChallengeHandOff::toResults(m_score);
}
