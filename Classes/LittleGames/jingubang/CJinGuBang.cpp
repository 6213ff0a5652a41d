/*
 * Plays rounds in a closed chain of callbacks: a touch grows the stick, the release lets it fall,
 * and its length decides whether the ball crosses or drops. After a crossing everything slides
 * back by the ball's step, the platform left behind is reused as the next target, and touch opens
 * again. m_canTouch is false from the touch until the new platform has arrived, so a round has one
 * stick. A miss breaks the chain and hands the score over after a delay.
 */
#include "LittleGames/jingubang/CJinGuBang.h"

#include <cstdlib>
#include <vector>

#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "app/GameConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUtils.h"
#include "LittleGames/handoff/ChallengeHandOff.h"

using namespace engine;

namespace {
const char* const kBackground = "img/challenge/stick_bridge_bg.png";
const char* const kDigits = "img/number/challenge_score_num_2.png";
const char* const kBallImage = "stickbridge/ball.png";
const char* const kBallShadow = "stickbridge/ball_shadow.png";
const char* const kParticles = "jingubangParticle.plist";
const char* const kTipPanel = "ts_bg_1.png";
const char* const kTipText = "tsn_t_6.png";
constexpr float kParticlesAbove = 150.0f;
constexpr float kParticleScale = 0.75f;
constexpr float kTipScale = 1.5f;

Size windowSize()
{
    return SceneManager::getInstance()->getVisibleSize();
}

// Gives 0 to n - 1, as lrand48 is never negative. n must be above zero, since the remainder by
// zero is undefined.
long randomBelow(long n)
{
    return lrand48() % n;
}

// The palette must not be empty. The result refers into it, so the palette must outlive its use.
const Color3B& pick(const std::vector<Color3B>& palette)
{
    return palette[static_cast<size_t>(randomBelow(static_cast<long>(palette.size())))];
}
} // namespace

CJinGuBang* CJinGuBang::create()
{
    auto* scene = new CJinGuBang();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CJinGuBang::CJinGuBang()
{
    m_background->setSpriteFrame(zem_GetSpriteFrame(kBackground));
    m_background->setScale(GameConfig::getInstance()->getBgScale());
    m_background->setVisible(true);
}

CJinGuBang::~CJinGuBang() = default;

// A layer is positioned by its lower left corner, so x plus width is the right edge.
float CJinGuBang::rightOf(const LayerColor* platform)
{
    return platform->getPositionX() + platform->getContentSize().width;
}

void CJinGuBang::onEnter()
{
    CSceneEx::onEnter();
}

void CJinGuBang::onExit()
{
    CGameBase::onExit();
}

void CJinGuBang::onExitTransitionDidStart()
{
    // onRestart adds a new listener at each entry, so the old one has to go when the scene leaves.
    getEventDispatcher()->removeEventListenersForTarget(this);
    Scene::onExitTransitionDidStart();
}

// Unlike the base version this does not empty the container; onExit has done that before the scene
// enters again. The big score label is a child of the scene, not of the container, and is
// therefore removed by hand.
void CJinGuBang::onRestart()
{
    const Size win = windowSize();
    m_score = 0;
    // The base's small score plate gives way to the big display. Its label is missing when
    // "fonts/num1.png" did not load.
    if (m_scoreLabel != nullptr && m_scoreLabel->getParent() != nullptr)
        m_scoreLabel->getParent()->setVisible(false);

    // One display, however often the game restarts.
    if (m_bigScoreLabel != nullptr)
        m_bigScoreLabel->removeFromParent();
    m_bigScoreLabel = Label::createWithCharMap("0", kDigits, 54, 68, '0');
    if (m_bigScoreLabel != nullptr) {
        m_bigScoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_bigScoreLabel->setPosition(win.width / 2, 0.93f * win.height);
        addChild(m_bigScoreLabel, kBigScoreZ);
    }

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return TouchBegin(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { TouchEnded(t, e); };
    // A cancelled touch ends the growth as a release does, so that the game goes on.
    listener->onTouchCancelled = [this](Touch* t, Event* e) { TouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    CGameBlockColorConfig* palettes = CSingleton<CGameBlockColorConfig>::getInstance();
    const float height = kPlatformHeight * win.height;
    // The first platform is 90 to 209 points wide, the second 45 to 144. Both get one colour and
    // keep it, because later rounds reuse the same two layers.
    m_platform = LayerColor::create(Color4B(255, 255, 255, 255), static_cast<float>(randomBelow(120) + 90), height);
    const Color3B color = randomBelow(100) < 50 ? pick(palettes->getTopColors()) : pick(palettes->getBottomColors());
    m_platform->setColor(color);
    m_platform->setOpacity(255);
    m_platform->setPosition(0, 0);
    m_container->addChild(m_platform);

    m_nextPlatform = LayerColor::create(Color4B(color, 255), static_cast<float>(randomBelow(100) + 45), height);
    m_nextPlatform->setPosition(kNextPlatformX, 0);
    m_container->addChild(m_nextPlatform);

    m_ball = zem_CreateSprite(kBallImage);
    const Size ball = m_ball->getContentSize();
    // The ball rests on the platform's top, kBallInset short of its right edge. _onBangRotateEnd
    // aims at the same place on the next platform.
    m_ball->setPosition(rightOf(m_platform) - ball.width / 2 - kBallInset, height + ball.height / 2);
    m_container->addChild(m_ball);
    Sprite* shadow = zem_CreateSprite(kBallShadow);
    shadow->setPosition(perVec(0.5f, 0.4f, m_ball));
    m_ball->addChild(shadow);

    m_stick = LayerColor::create(Color4B(0, 0, 0, 255), 2, 1);
    // The stick turns about the middle of its foot, so it falls over to the right with the foot in
    // place.
    m_stick->setAnchorPoint(Vec2(0.5f, 0.0f));
    m_stick->setVisible(false);
    m_container->addChild(m_stick);

    m_canTouch = true;

    if (ParticleSystemQuad* particles = ParticleSystemQuad::create(kParticles)) {
        particles->setPositionY(win.height + kParticlesAbove);
        particles->setScale(kParticleScale);
        particles->setAutoRemoveOnFinish(true);
        m_container->addChild(particles);
    }

    m_tip = zem_CreateSprite(kTipPanel);
    m_tip->setPosition(win.width / 2, 0.83f * win.height - 150.0f);
    m_tip->setScale(kTipScale);
    m_container->addChild(m_tip);
    Sprite* text = zem_CreateSprite(kTipText);
    zem_ToNodeCenter(text, m_tip);
    m_tip->addChild(text);

    LittleGames_GameData::getInstance()->addPlayTimesOnce(kPlayKind);
}

bool CJinGuBang::TouchBegin(Touch*, Event*)
{
    if (m_tip != nullptr)
        m_tip->setVisible(false);
    // A refused touch still hides the tip. Returning false also means that its release is not
    // reported to this listener.
    if (!m_canTouch)
        return false;
    m_canTouch = false;
    m_stick->setContentSize(Size(2, 1));
    // Moving the stick left by 1, half its width, puts its pivot on the platform's right edge,
    // from which the gap is measured.
    m_stick->setPosition(rightOf(m_platform) - 1, m_platform->getContentSize().height + 1);
    m_stick->setRotation(0);
    m_stick->setVisible(true);
    schedule(schedule_selector(CJinGuBang::_changeBangLength));
    return true;
}

void CJinGuBang::_changeBangLength(float dt)
{
    const Size size = m_stick->getContentSize();
    // Growth follows elapsed time, so its speed does not depend on the frame rate. The length has
    // no upper limit.
    m_stick->setContentSize(Size(size.width, size.height + dt * kGrowSpeed));
}

void CJinGuBang::TouchEnded(Touch*, Event*)
{
    // Does nothing when no stick is growing, so a second release cannot start another fall.
    if (!isScheduled(schedule_selector(CJinGuBang::_changeBangLength)))
        return;
    unschedule(schedule_selector(CJinGuBang::_changeBangLength));
    m_stick->runAction(Sequence::create(RotateTo::create(kFallTime, 90.0f),
                                        CallFunc::create([this] { _onBangRotateEnd(); })));
}

void CJinGuBang::_onBangRotateEnd()
{
    const float length = m_stick->getContentSize().height;
    // Both distances run from the current platform's right edge, where the stick is hinged. With
    // that edge at 200 and a next platform from 350 to 450, near is 150 and far is 250: a stick of
    // 200 reaches it, one of exactly 150 or 250 does not.
    const float near = m_nextPlatform->getPositionX() - rightOf(m_platform);
    const float far = near + m_nextPlatform->getContentSize().width;
    if (near < length && length < far) {
        // In that example the ball moves 250, to the same inset from the right edge at 450. The
        // step is kept because the slide back needs it.
        m_step = (rightOf(m_nextPlatform) - m_ball->getContentSize().width / 2 - kBallInset) - m_ball->getPositionX();
        m_ball->runAction(Sequence::create(MoveBy::create(kCrossTime, Vec2(m_step, 0)),
                                           CallFunc::create([this] { _onBallMoveEnd(); })));
        return;
    }
    m_step = length;
    m_ball->runAction(Sequence::create(MoveBy::create(kCrossTime, Vec2(length, 0)),
                                       CallFunc::create([this] { _onFaild(); })));
}

void CJinGuBang::_onBallMoveEnd()
{
    m_score += 1;
    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);
    if (m_bigScoreLabel != nullptr)
        m_bigScoreLabel->setString(toStr(m_score));
    // Sliding all by the ball's step brings the ball back to its old x and the reached platform's
    // right edge to where the last one's was: 450 - 250 = 200.
    const Vec2 slide(-m_step, 0);
    for (Node* node : {static_cast<Node*>(m_platform), static_cast<Node*>(m_stick), static_cast<Node*>(m_nextPlatform)})
        node->runAction(MoveBy::create(kSlideTime, slide));
    m_ball->runAction(Sequence::create(MoveBy::create(kSlideTime, slide),
                                       CallFunc::create([this] { _updateRoundEnd(); })));
}

void CJinGuBang::_updateRoundEnd()
{
    m_stick->setVisible(false);
    // The reached platform becomes the current one, and the one left behind is resized and sent in
    // from the right. The swap must come first, or the platform under the ball would be resized.
    std::swap(m_platform, m_nextPlatform);
    const float width = static_cast<float>(randomBelow(150) + 45);
    m_nextPlatform->setContentSize(Size(width, m_nextPlatform->getContentSize().height));
    const float y = m_nextPlatform->getPositionY();
    const float winWidth = windowSize().width;
    // The right edge comes to rest 0 to 299 points from the window's right side. In a window 640
    // wide, a width of 100 and a draw of 50 give x = 490.
    const float restX = winWidth - width - static_cast<float>(randomBelow(300));
    // The move of zero duration puts the platform just outside the window before it glides in.
    // Touch opens only after the arrival, so the gap is fixed while a stick grows.
    m_nextPlatform->runAction(Sequence::create(MoveTo::create(0, Vec2(winWidth, y)), MoveTo::create(kArriveTime, Vec2(restX, y)),
                                               CallFunc::create([this] { _onGameRoundEnd(); })));
}

void CJinGuBang::_onGameRoundEnd()
{
    m_canTouch = true;
}

void CJinGuBang::_onFaild()
{
    // The stick turns on from 90 to 180 degrees and hangs down from its hinge while the ball falls
    // by the platform's height. m_canTouch stays false, so no new stick can start before the
    // results.
    m_stick->runAction(RotateTo::create(kDropTurnTime, 180.0f));
    m_ball->runAction(MoveBy::create(kDropTime, Vec2(15, -kPlatformHeight * windowSize().height)));
    CSingleton<CMusicManager>::getInstance()->doPlayError("");
    scheduleOnce(schedule_selector(CJinGuBang::onFaild), kResultsDelay);
}

void CJinGuBang::onFaild(float)
{
    ChallengeHandOff::toResults(m_score);
}

// The base declares this pure virtual, so the class needs a body for it to be created; the score
// is handed over in onFaild.
void CJinGuBang::onGameFinished(float) {}
