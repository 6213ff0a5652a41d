/*
 * Runs a pin shooter: a tap sends the front pin of a queue up towards a turning disc, and the hit
 * test at the end of the flight either sticks it there or ends the run. m_score is both the score
 * and the index of the front pin in m_queue, from which used pins are not erased. Turning shafts
 * are held in m_sticks and their heads in m_heads, and the two lists must lose a pin together. Two
 * timers, idle until the first tap, handle the clock, speed and bar. A hit or a spent clock leads,
 * after a delay, to GameOver, which hands over the score.
 */
#include "LittleGames/dian/Dian.h"

#include <cstdio>

#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "gui/zemSprites.h"
#include "gui/zemUIProgressBar.h"
#include "LittleGames/handoff/ChallengeHandOff.h"

using namespace engine;

namespace {
const char* const kTag = "Dian";
const char* const kSheet = "dian.plist";
const char* const kDiscImage = "chazheng_2.png";
const char* const kHeadImage = "chazheng_3.png";
const char* const kShaftImage = "chazheng_4.png";
const char* const kPinDigits = "chazheng_7.png";
const char* const kBarImage = "tiao_1.png";
const char* const kBarBackImage = "tiao_2.png";
const char* const kScoreDigits = "img/number/challenge_pinit_score.png";
constexpr float kWideScreen = 0.7f;     // width / height above which the layout shrinks
constexpr float kTallBase = 1.0f;
constexpr float kWideBase = 0.7f;
constexpr float kLayoutFactor = 1.5f;
constexpr float kWideScale = 1.05f;
constexpr float kQueueBaseWide = -150.0f;
constexpr float kQueueBaseTall = -225.0f;
constexpr int kStartJitter = 14;        // degrees either way
constexpr float kStartSpacing = 45.0f;  // degrees between the starting pins
constexpr int kExpiryMin = 80;          // tenths of a second
constexpr int kExpiryMax = 120;
constexpr float kNumberScale = 0.4f;
constexpr float kHitSlack = 0.1f;       // of the head width, added to the scaled width
constexpr float kOverStepDelay = 0.5f;
constexpr float kTimeOutDelay = 1.0f;
constexpr float kTimeOutLow = 1.0f;
constexpr float kTimeOutHigh = 1.1f;
constexpr float kTimeSpent = -10.0f;
constexpr float kBarY = 0.95f;
constexpr float kBarScaleY = 1.5f;
constexpr int kBarZ = 1000;
const Color3B kDefaultBlock(42, 42, 42);
const Color3B kUnsetBlock(11, 11, 11);

Size windowSize()
{
    return SceneManager::getInstance()->getVisibleSize();
}

Label* numberLabel(const char* digits, int cellWidth, int cellHeight, int value)
{
    // Large enough for any 32-bit int: a dot, up to 11 characters and the terminator make 13.
    char text[16];
    std::snprintf(text, sizeof text, ".%d", value);
    return Label::createWithCharMap(text, digits, cellWidth, cellHeight, '0');
}
} // namespace

const Color3B Dian::kDiscColor(31, 191, 255);
const Color3B Dian::kStartShaftColor(161, 189, 210);

Dian* Dian::create()
{
    auto* scene = new Dian();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Dian::~Dian() = default;

Color3B Dian::yanse(int index)
{
    switch (index) {
    case 0: return Color3B(252, 80, 88);
    case 1: return Color3B(240, 83, 236);
    case 2: return Color3B(98, 136, 255);
    default: return Color3B(49, 191, 95);
    }
}

Vec2 Dian::discCentre() const
{
    const Size win = windowSize();
    return Vec2(win.width / 2, win.height / 2 + kDiscRise);
}

Vec2 Dian::slotPosition(int k) const
{
    const Size win = windowSize();
    // init gives m_scale one of two values, 1.05 or 1.5, so this comparison merely picks the
    // layout.
    const float base = m_scale == kWideScale ? kQueueBaseWide : kQueueBaseTall;
    return Vec2(win.width / 2, win.height / 2 + base - kQueueGap * static_cast<float>(k));
}

float Dian::shotRise() const
{
    // The tall layout (scale 1.5) gives 105 + 0 = 105 points; the wide one (1.05) gives 0 + 0.45 x
    // 200 = 90.
    return (m_scale == 1.5f ? 105.0f : 0.0f) + (1.5f - m_scale) * 200.0f;
}

Sprite* Dian::getFrontPin() const
{
    // Null when the score has run past the queue, in which case a tap launches nothing.
    return static_cast<size_t>(m_score) < m_queue.size() ? m_queue.at(static_cast<size_t>(m_score)) : nullptr;
}

Color3B Dian::pinColor(int index) const
{
    // Asked once per sprite coloured, as a random block colour is drawn on the first ask.
    return m_useFourColors ? yanse(index) : getConfigColor();
}

bool Dian::init()
{
    if (!Scene::init())
        return false;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    m_timeMode = KeyValueStore::getInstance()->getIntegerForKey(kModeKey, 0);
    const Color3B block = getConfigColor();
    m_useFourColors = block == kUnsetBlock || block == kDefaultBlock;

    const Size win = windowSize();
    const float ratio = win.width / win.height;
    // A 640 x 960 window has ratio 0.67 and gets 1.0 x 1.5 = 1.5; 768 x 1024 has 0.75 and gets 0.7
    // x 1.5 = 1.05. This must be set before any pin is built, since sizes, slots and the flight
    // distance depend on it.
    m_scale = (ratio > kWideScreen ? kWideBase : kTallBase) * kLayoutFactor;

    m_isStarted = m_isOver = m_isArrived = false;
    m_elapsed = 0.0f;
    // Needed before the starting pins are added, because turn() reads the period.
    m_period = kStartPeriod;
    m_timeLeft = kFullTime;
    m_score = 0;

    m_layer = LayerColor::create(Color4B(255, 255, 255, 255), win.width, win.height);
    m_layer->setIgnoreAnchorPointForPosition(false);
    m_layer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_layer->setPosition(win.width / 2, win.height / 2);
    addChild(m_layer);

    const Vec2 disc = discCentre();
    m_disc = zem_CreateSprite(kDiscImage);
    m_disc->setPosition(disc);
    m_disc->setColor(kDiscColor);
    m_disc->setScale(m_scale);
    m_layer->addChild(m_disc, kDiscZ);

    m_scoreLabel = numberLabel(kScoreDigits, 46, 64, m_score);
    if (m_scoreLabel != nullptr) {
        m_scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_scoreLabel->setPosition(disc);
        m_layer->addChild(m_scoreLabel, kDiscZ);
    }

    for (int i = 0; i < kStartPins; ++i) {
        // Pin 2, for example, lands between 76 and 104 degrees. Two neighbours are at least 45 -
        // 28 = 17 degrees apart, so the starting heads keep some distance.
        const int jitter = Random::randomInt(-kStartJitter, kStartJitter);
        Scale9Sprite* shaft =
            addPin(kStartSpacing * static_cast<float>(i) + static_cast<float>(jitter), kStartShaftColor, kDiscColor, 0, 0);
        turn(shaft);
        m_sticks.pushBack(shaft);
        // addPin adds the head as the shaft's last child, which is why back() finds it. A change
        // to that order would break this cast. Starting pins get no expiry and stay for the whole
        // run.
        m_heads.pushBack(static_cast<Sprite*>(shaft->getChildren().back()));
    }
    for (int k = 1; k <= kQueueLength; ++k) {
        // Entry k - 1 holds the colour of the pin in slot k, so entry 0 belongs to the pin that is
        // shot next.
        m_queueColors[k - 1] = Random::randomInt(0, 3);
        m_queue.pushBack(addQueuedPin(k, m_queueColors[k - 1], k));
    }

    const Vec2 barAt(win.width * 0.5f, win.height * kBarY);
    Sprite* barBack = zem_CreateSprite(kBarBackImage);
    barBack->setPosition(barAt);
    barBack->setScaleY(kBarScaleY);
    m_layer->addChild(barBack, kBarZ);
    m_progressBar = zemUIProgressBar::create(kBarImage, nullptr);
    if (m_progressBar != nullptr) {
        m_progressBar->setPosition(barAt);
        m_progressBar->setPercentage(100);
        m_progressBar->setScaleY(kBarScaleY);
        m_layer->addChild(m_progressBar, kBarZ);
    }
    if (m_timeMode == kModeHidden) {
        barBack->setOpacity(0);
        if (m_progressBar != nullptr)
            m_progressBar->setPercentage(0);
    }

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCanceled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    schedule(schedule_selector(Dian::updateTime), kTick);
    schedule(schedule_selector(Dian::updateTime01), kTick);
    return true;
}

void Dian::onEnter()
{
    CSceneEx::onEnter();
    if (!m_isOver) {
        LittleGames_GameData::getInstance()->addPlayTimesOnce(kPlayKind);
        return;
    }
    // A finished run that comes back on stage starts over as a fresh scene.
    Dian* fresh = Dian::create();
    // On failure the old scene is left in place, so the stack is changed only once a replacement
    // exists.
    if (fresh == nullptr) {
        log::error(kTag, "the pin shooter could not be rebuilt; the finished run stays on screen");
        return;
    }
    fresh->setModeString(m_modeString);
    // Popping first keeps the scene stack at its old depth. The fresh scene is not over, so its
    // own onEnter counts the play instead of rebuilding again.
    SceneManager::getInstance()->popScene();
    SceneManager::getInstance()->pushScene(fresh);
}

void Dian::onExit()
{
    CSceneEx::onExit();
}

Sprite* Dian::makeHead(const Color3B& color, int number)
{
    Sprite* head = zem_CreateSprite(kHeadImage);
    head->setColor(color);
    head->setScale(m_scale);
    // Zero means a pin without a number, as the starting pins have.
    if (number > 0) {
        if (Label* label = numberLabel(kPinDigits, 17, 25, number)) {
            label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            const Size size = head->getContentSize();
            label->setPosition(size.width * 0.5f, size.height * 0.5f);
            // The label also inherits the head's scale: at 1.5 its own scale is 0.6 and it appears
            // at 0.6 x 1.5 = 0.9.
            label->setScale(kNumberScale * m_scale);
            head->addChild(label);
        }
    }
    return head;
}

Scale9Sprite* Dian::addPin(float rotation, const Color3B& shaftColor, const Color3B& headColor, int zOrder, int number)
{
    Scale9Sprite* shaft = zem_CreateScale9Sprite(kShaftImage, Size(kShaftWidth * m_scale, kShaftLength * m_scale));
    // The anchor at the top middle makes the disc's centre the pivot, so the shaft hangs straight
    // down at rotation 0 and swings around the disc.
    shaft->setAnchorPoint(Vec2(0.5f, 1.0f));
    shaft->setPosition(discCentre());
    shaft->setRotation(rotation);
    shaft->setColor(shaftColor);
    m_layer->addChild(shaft, zOrder);

    Sprite* head = makeHead(headColor, number);
    const Size size = shaft->getContentSize();
    // Goes down from the shaft's top by its full scaled length, to the free end. As a child the
    // head turns with the shaft and needs no rotation of its own.
    head->setPosition(Vec2(size.width * 0.5f, size.height) + Vec2(0, -kShaftLength * m_scale));
    shaft->addChild(head);
    return shaft;
}

Sprite* Dian::addQueuedPin(int slot, int colorIndex, int number)
{
    Sprite* pin = makeHead(pinColor(colorIndex), number);
    pin->setPosition(slotPosition(slot));
    m_layer->addChild(pin);
    return pin;
}

void Dian::turn(Node* shaft)
{
    // The old spin has to go first, or both would turn the shaft at once. The new one is relative
    // and goes on from the present angle; a period of 4 seconds means 90 degrees per second.
    shaft->stopActionByTag(kRotateTag);
    Action* spin = RepeatForever::create(RotateBy::create(m_period, 360.0f));
    spin->setTag(kRotateTag);
    shaft->runAction(spin);
}

bool Dian::onTouchBegan(Touch*, Event*)
{
    // The queue moves on only when a pin sticks: a tap during the flight would send the same
    // pin again, so it is refused until the pin has arrived.
    if (m_isTouching || m_isOver || m_isFlying)
        return false;
    m_isTouching = true;
    m_isStarted = true;
    Sprite* pin = getFrontPin();
    if (pin != nullptr) {
        m_isFlying = true;
        // The order matters: m_isArrived must be set before onCollisionSp runs, because a pin that
        // hits nothing sticks only with that flag.
        pin->runAction(Sequence::create(MoveBy::create(kShotTime, Vec2(0, shotRise())),
                                        CallFunc::create([this] { m_isArrived = true; m_isFlying = false; }),
                                        CallFuncN::create([this](Node* node) { onCollisionSp(static_cast<Sprite*>(node)); })));
    }
    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);
    return true;
}

void Dian::onTouchMoved(Touch*, Event*) {}

void Dian::onTouchEnded(Touch*, Event*)
{
    m_isTouching = false;
}

void Dian::onTouchCanceled(Touch*, Event*)
{
    m_isTouching = false;
}

void Dian::onCollisionSp(Sprite* pin)
{
    const Vec2 p = pin->convertToWorldSpace(Vec2::ZERO);
    for (size_t i = 0; i < m_heads.size(); ++i) {
        Sprite* head = m_heads.at(i);
        const Vec2 q = head->convertToWorldSpace(Vec2::ZERO);
        const float w = head->getContentSize().width;
        // For a head 40 points wide at scale 1.5 the limit is 60 + 4 = 64 points, measured between
        // the local origins of the two sprites in world space.
        if (p.distance(q) < w * m_scale + w * kHitSlack) {
            onHit(pin);
            return;
        }
    }
    if (m_isArrived)
        onStick(pin);
}

void Dian::addOverlay()
{
    ChallengeHandOff::addTouchShield(this, kOverlayZ, Color4B(0, 0, 0, 0));
}

void Dian::pauseSticks()
{
    // Stops the spin and the expiry of each shaft, as both are actions on it. The heads are not
    // paused here, so myDefine1 checks m_isOver itself.
    for (size_t i = 0; i < m_sticks.size(); ++i)
        m_sticks.at(i)->pause();
}

void Dian::onHit(Sprite* pin)
{
    // A pin still flying when the time ran out can land here; without this return the score would
    // change and GameOver would be called twice.
    if (m_isOver)
        return;
    m_isOver = true;
    pin->stopAllActions();
    pin->removeFromParent();
    // One more, so that the failing pin's label shows its own ordinal; taken back before the results.
    m_score += 1;
    unschedule(schedule_selector(Dian::updateTime));
    unschedule(schedule_selector(Dian::updateTime01));
    addOverlay();
    Node* overlay = getChildByName("overlay");
    // The sequence runs on the overlay because the pin has just been removed. From a score of 7,
    // the count is 8 for half a second, then 7 again, and GameOver follows after another half
    // second.
    overlay->runAction(Sequence::create(DelayTime::create(kOverStepDelay), CallFunc::create([this] { m_score -= 1; }),
                                        DelayTime::create(kOverStepDelay), CallFunc::create([this] { GameOver(); })));
    const Color3B color = pinColor(m_queueColors[0]);
    // This pin joins neither list and is not turned, so it stays at the bottom of the disc where
    // it struck.
    addPin(0.0f, color, color, kFailPinZ, m_score)->setName("failedPin");
    pauseSticks();
}

void Dian::onStick(Sprite* pin)
{
    m_isArrived = false;
    pin->removeFromParent();
    const size_t front = static_cast<size_t>(m_score);
    // Moves the waiting pins up one slot: indices 1 to 3 at score 0, 2 to 4 at score 1.
    for (size_t i = front + 1; i <= front + 3 && i < m_queue.size(); ++i)
        m_queue.at(i)->runAction(MoveBy::create(kShotTime, Vec2(0, kQueueGap)));

    const int q = Random::randomInt(0, 3);
    // The score has not been raised yet, so the new pin is number 5 at score 0 and number 6 at
    // score 1.
    m_queue.pushBack(addQueuedPin(kQueueLength, q, m_score + 5));

    const Color3B color = pinColor(m_queueColors[0]);
    Scale9Sprite* shaft = addPin(0.0f, color, color, 0, m_score + 1);
    Sprite* head = static_cast<Sprite*>(shaft->getChildren().back());
    turn(shaft);
    m_sticks.pushBack(shaft);
    m_heads.pushBack(head);

    // Whole tenths give 8.0 to 12.0 seconds; a draw of 95 means 9.5. Head and shaft share the one
    // value so that they go together.
    const float expiry = static_cast<float>(Random::randomInt(kExpiryMin, kExpiryMax)) / 10.0f;
    head->runAction(Sequence::create(DelayTime::create(expiry),
                                     CallFuncN::create([this](Node* n) { myDefine1(static_cast<Sprite*>(n)); })));
    shaft->runAction(Sequence::create(DelayTime::create(expiry),
                                      CallFuncN::create([this](Node* n) { myDefine(n); })));

    // Shifts the colours along with the pins, after entry 0 has been used for the stuck pin. The
    // last entry then takes the colour of the pin just queued.
    for (int i = 0; i < kQueueLength - 1; ++i)
        m_queueColors[i] = m_queueColors[i + 1];
    m_queueColors[kQueueLength - 1] = q;

    // Raised only here, since the front index and the pin numbers above are worked out from the
    // old score.
    m_score += 1;
    m_timeLeft += kTimeBonus;
    if (m_timeLeft > kFullTime)
        m_timeLeft = kFullTime;
    // The bar keeps its own percentage and is not computed from m_timeLeft. A change to the time
    // bonus or the tick therefore needs a matching change to the bar's bonus and drain.
    if (m_timeMode == kModeTimed && m_progressBar != nullptr)
        m_progressBar->setPercentage(m_progressBar->getPercentage() + kBarBonus);
    showScore();
}

void Dian::showScore()
{
    if (m_scoreLabel != nullptr)
        m_scoreLabel->setString(std::to_string(m_score));
}

void Dian::myDefine1(Sprite* head)
{
    // After the end the pins stay on screen as they were, even if a head's delay runs out before
    // the results.
    if (m_isOver)
        return;
    // Kept alive across the removal, which may drop the tree's last hold on it.
    head->retain();
    head->removeFromParent();
    m_heads.eraseObject(head);
    head->release();
}

void Dian::myDefine(Node* shaft)
{
    // The head's own expiry falls on the same frame; whichever runs first, a head that goes
    // with its shaft leaves the hit test too.
    if (!m_isOver)
        for (Node* child : shaft->getChildren())
            if (auto* head = dynamic_cast<Sprite*>(child))
                m_heads.eraseObject(head);
    shaft->retain();
    shaft->removeFromParent();
    // Taking the shaft out of the list keeps stepSpeed and pauseSticks from working on a pin that
    // has left the scene.
    m_sticks.eraseObject(shaft);
    shaft->release();
}

void Dian::updateTime(float)
{
    if (!m_isStarted)
        return;
    m_timeLeft -= kTick;
    m_elapsed += kTick;
    // Tests a window from 1.0 to 1.1 because repeated float subtraction need not give an exact
    // value. A kTick wider than 0.1 could step over it. Only the timed mode ends this way.
    if (m_timeMode == kModeTimed && !m_isOver && m_timeLeft >= kTimeOutLow && m_timeLeft <= kTimeOutHigh) {
        m_timeLeft = kTimeSpent;
        addOverlay();
        m_isOver = true;
        pauseSticks();
        runAction(Sequence::create(DelayTime::create(kTimeOutDelay), CallFunc::create([this] { GameOver(); })));
        unschedule(schedule_selector(Dian::updateTime));
        unschedule(schedule_selector(Dian::updateTime01));
    }
    stepSpeed();
}

void Dian::stepSpeed()
{
    const float before = m_period;
    // Each step needs both its time and the period before it, so it is taken once: 5.0, 4.5, 4.0,
    // then 3.5 for the rest of the run. These values are exact in a float, which the comparisons
    // rely on.
    if (m_elapsed > 10.0f && m_period == 5.0f)
        m_period = 4.5f;
    if (m_elapsed > 20.0f && m_period == 4.5f)
        m_period = 4.0f;
    if (m_elapsed > 30.0f && m_period == 4.0f)
        m_period = 3.5f;
    // Without this return every spin would be restarted on each tick.
    if (m_period == before)
        return;
    for (size_t i = 0; i < m_sticks.size(); ++i)
        turn(m_sticks.at(i));
}

void Dian::updateTime01(float)
{
    if (m_isStarted && m_progressBar != nullptr)
        m_progressBar->setPercentage(m_progressBar->getPercentage() - kBarDrain);
}

void Dian::GameOver()
{
    CSingleton<CMusicManager>::getInstance()->doPlayError("");
    // Both endings wait before coming here; after a hit that wait also covers taking the extra
    // point back off m_score.
    ChallengeHandOff::toResults(m_score);
}

Rect Dian::getBoundingBoxRecursive(Node* node)
{
    if (node == nullptr) {
        log::error(kTag, "node can't be null");
        return Rect::ZERO;
    }
    Rect box = node->getBoundingBox();
    // World coordinates replace the parent's, so that boxes from different levels of the tree can
    // be joined.
    box.origin = node->convertToWorldSpace(Vec2::ZERO);
    for (Node* child : node->getChildren()) {
        const Rect childBox = getBoundingBoxRecursive(child);
        // An empty container adopts its child's origin, or the union would stretch to the
        // container's own position. An empty node at (0, 0) with a 50 x 50 child at (100, 200)
        // gives just the child's box.
        if (box.size.width == 0 && box.size.height == 0)
            box.origin = childBox.origin;
        box = box.unionWithRect(childBox);
    }
    return box;
}

Size Dian::getContentSizeRecursive(Node* node)
{
    return getBoundingBoxRecursive(node).size;
}

Rect Dian::getBoundingBoxNode(Node* node, float sx, float sy)
{
    Rect box = getBoundingBoxRecursive(node);
    // A null node has already yielded the zero box, and there is no scale to apply.
    if (node != nullptr) {
        box.size.width *= node->getScaleX() * sx;
        box.size.height *= node->getScaleY() * sy;
    }
    return box;
}
