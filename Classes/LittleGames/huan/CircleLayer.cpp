/*
 * Runs the playing field on which the hero circles a ring, switches between its inner and outer
 * side, and jumps to linked rings. initView picks one of two modes: normal play, where update
 * tests for deadly hits and pickups each frame, or the tutorial, where helpUpdate waits for the
 * hero to reach the spot the current tip is about. Both modes share heroCircle, the ring the hero
 * runs on, and item tests look at that ring's items alone. jumpHero changes heroCircle, restarts
 * the hero's lap and extends the field, while gameOver and reviveGame freeze and resume play
 * through isGameOver.
 */
#include "LittleGames/huan/CircleLayer.h"

#include <cmath>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Tools.h"
#include "LittleGames/huan/AwardStar.h"
#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleAction.h"
#include "LittleGames/huan/CircleManager.h"
#include "LittleGames/huan/Enemy.h"
#include "LittleGames/huan/GadSprite.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/huan/Hero.h"
#include "LittleGames/huan/ItemLayer.h"
#include "LittleGames/huan/ObjectManager.h"
#include "LittleGames/huan/PowerSprite.h"
#include "LittleGames/huan/SolidCircle.h"
#include "LittleGames/huan/TipLayer.h"
#include "app/GameConfig.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kHeroStartRadian = -1.57079632679490f;  // the bottom of the ring
constexpr int kFirstRadiusIndex = 3;
constexpr float kStarPickupWidths = 1.2f;
constexpr float kScrollEaseRate = 2.0f;
constexpr float kHelpStarEffectSeconds = 0.3f;
constexpr const char* kBurstFile = "particle/particle_explode.plist";
constexpr const char* kBurstName = "waterPatricle";
constexpr const char* kTapTipFrame = "#youxijiemian_4.png";
constexpr const char* kTapTipName = "tapTip";

// Tutorial steps that wait for the hero.
constexpr int kHelpStepJump = 2;
constexpr int kHelpStepStar = 3;
constexpr int kHelpStepEnemy = 4;

// Circumference over speed, so the hero covers the same distance per second on any ring: radius
// 100 at speed 200 takes about 3.14 s, and radius 200 takes twice that.
float lapSeconds(float radius, float speed)
{
    return static_cast<float>(2.0 * M_PI / speed * radius);
}

} // namespace

bool CircleLayer::init()
{
    BasicLayer::init();
    // Must come before initView, which fills circleManager and tapTipSprite; the other way round,
    // initData would reset both pointers to null.
    initData();
    initView();
    return true;
}

void CircleLayer::initData()
{
    isMovingToCenter = false;
    moveTarget = engine::Vec2(0.0f, 0.0f);
    circleManager = nullptr;
    canTestHelpColision = false;
    isGameOver = false;
    tapTipSprite = nullptr;
    canShowCoinEffect = true;
    LittleGames_GameData::getInstance()->setReviveNums(0);
    ObjectManager::getInstance()->removeCircleParent();
}

void CircleLayer::initView()
{
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    hero = Hero::create(data->getHeroSpeed(), kHeroStartRadian, false);
    hero->setIsRunInCircle(true);

    circleManager = CircleManager::create(this);
    addChild(circleManager, CIRCLE_MANAGER_Z_ORDER);

    heroCircle = circleManager->createNextCircle(nullptr, kFirstRadiusIndex, 1, 1);
    if (data->getisInHelpLayer()) {
        heroCircle->setPosition(perVec2(0.5f, 0.35f));
        // The tutorial schedules helpUpdate instead of update, so testCollsion does not run there
        // and the hero cannot die from it.
        schedule(schedule_selector(CircleLayer::helpUpdate));
        canTestHelpColision = true;
    } else {
        circleManager->createRandomCircles(heroCircle, 1);
        if (SolidCircle* disc = heroCircle->getSolidCircle())
            disc->setRadius(heroCircle->getRadius() - FIRST_SOLID_MARGIN);
        heroCircle->setSerialNum(0, data->getMaxPassCircle());
        // Keeps jumpHero from starting this ring's disc if the hero comes back to it.
        heroCircle->setCanUpdateSolidCicle(false);
        heroCircle->setSerialLabelVisible(true);
        heroCircle->setSolidCircleVisible(false);
        // Marks the first ring as already counted, so that jumping back to it does not raise the
        // passed-ring number.
        if (SolidCircle* disc = heroCircle->getSolidCircle())
            disc->setHavePassed(true);
        heroCircle->setSerialNumLabelBlue();

        tapTipSprite = createSp(kTapTipFrame);
        if (tapTipSprite != nullptr) {
            tapTipSprite->setName(kTapTipName);
            tapTipSprite->setPosition(perVec2(0.5f, 0.2f));
            addChild(tapTipSprite, TAP_TIP_Z_ORDER);
        }
        scheduleUpdate();
    }

    // Comes after both branches because the lap takes a copy of the ring's position, which the
    // tutorial branch has only just set.
    runHeroOnCircle(hero->getStartRadian());
    addChild(hero, HERO_Z_ORDER);
}

// Starts an endless lap around heroCircle. Centre, radius, direction and speed are fixed at this
// moment, so a later change to any of them needs a new call. The action never reports itself done,
// so a caller replacing a lap has to stop the old one first, as jumpHero does.
void CircleLayer::runHeroOnCircle(float startRadian)
{
    const CircleConfig config(heroCircle->getPosition(), heroCircle->getRadius(), startRadian,
                              hero->getCorrectAngel(), hero->getIsMoveByClockwise(), true);
    hero->runAction(CircleAction::create(lapSeconds(heroCircle->getRadius(), hero->getMoveSpeed()), config));
}

void CircleLayer::update(float)
{
    testCollsion();
}

// Items are placed from the lower left corner of the ring's bounding square, while the ring's own
// position is its centre. For a ring at (300, 400) with radius 100, an item at (200, 100) lies at
// (400, 400), the ring's rightmost point.
engine::Vec2 CircleLayer::itemPosInField(Circle* ring, engine::Node* item) const
{
    const float r = ring->getRadius();
    return item->getPosition() + ring->getPosition() - engine::Vec2(r, r);
}

template <class Item>
void CircleLayer::releasePickup(Item* item)
{
    // The item stays on screen while it fades, so it is recorded here with the work still owed.
    // Callers take it out of the ring's list straight away, otherwise the next frame would collect
    // it again.
    collectingPickups.push_back({item, [item] {
                                     item->removeFromParent();
                                     item->setIsActive(false);
                                 }});
    item->runAction(engine::Sequence::create(engine::FadeOut::create(PICKUP_FADE_SECONDS),
                                             engine::CallFunc::create([this, item] { finishPickup(item); })));
}

// Hands the item back once its fade ends. An item no longer in the list is ignored, so the
// hand-back cannot run twice for one pickup.
void CircleLayer::finishPickup(engine::Node* item)
{
    for (auto it = collectingPickups.begin(); it != collectingPickups.end(); ++it) {
        if (it->item != item)
            continue;
        // Moved out first because erase destroys the entry that holds the function. The loop must
        // also end here, as erase invalidates the iterator.
        const std::function<void()> handBack = std::move(it->handBack);
        collectingPickups.erase(it);
        handBack();
        return;
    }
}

// Completes the hand-back of pickups still fading when the layer is torn down, since their closing
// callbacks may no longer run. The list is emptied first, so a late finishPickup finds nothing to
// do.
void CircleLayer::cleanup()
{
    const std::vector<CollectingPickup> pending = std::move(collectingPickups);
    collectingPickups.clear();
    for (const CollectingPickup& pickup : pending)
        pickup.handBack();
    BasicLayer::cleanup();
}

void CircleLayer::testCollsion()
{
    if (isGameOver || hero == nullptr || heroCircle == nullptr)
        return;
    auto* scene = dynamic_cast<GameLayer*>(getParent());
    const engine::Vec2 anchor = hero->getAnchorPoint();
    const float height = hero->getContentSize().height;
    // Read once per frame, before the pickups: a GadSprite collected below protects the hero from
    // the next frame on.
    const bool gad = hero->getIsInGadMode();

    testLinkedRings(anchor, height, gad);
    const bool inside = hero->getIsRunInCircle();
    // Enemies come before pickups, so a hero who hits one collects nothing in that frame.
    if (testEnemies(inside, gad))
        return;
    testStars(scene, inside);
    testGadSprites(inside);
    testPowerSprites(scene, inside);
}

// Ends the game when the hero, running on the outside of its ring, pokes into a linked ring. On
// the inside, or in gad mode, there is nothing to test.
void CircleLayer::testLinkedRings(const engine::Vec2& anchor, float height, bool gad)
{
    if (hero->getIsRunInCircle() || gad)
        return;
    // The hero's outer tip: how far the body reaches beyond the ring line.
    const float k = hero->isFlippedY() ? anchor.y : 1.0f - anchor.y;
    // Undoes CircleAction's rotation formula. With a correctAngel of 90, the angle 0 was stored as
    // rotation -90, and 90 - 90 gives 0 back.
    const float theta = (-hero->getRotation() - hero->getCorrectAngel()) * kRadiansPerDegree;
    const float reach = heroCircle->getRadius() + height * k;
    const engine::Vec2 tip = heroCircle->getPosition() + engine::Vec2(reach * std::cos(theta), reach * std::sin(theta));
    for (auto* links : {&heroCircle->getNextConnectCircles(), &heroCircle->getPreConnectCircles()})
        for (Circle* ring : *links)
            if (ring->getPosition().distance(tip) < ring->getRadius())
                gameOver(CAUSE_RING);
}

bool CircleLayer::testEnemies(bool inside, bool gad)
{
    if (gad)
        return false;
    std::vector<Enemy*>& enemies = heroCircle->getEnemyVec();
    for (auto it = enemies.rbegin(); it != enemies.rend(); ++it) {
        Enemy* enemy = *it;
        // An enemy on the other side of the ring line cannot hit the hero, however close it is.
        if (enemy->getIsRunInCircle() != inside || !enemy->isVisible())
            continue;
        if (itemPosInField(heroCircle, enemy).distance(hero->getPosition()) < enemy->getContentSize().width / 2) {
            gameOver(CAUSE_ENEMY);
            return true;
        }
    }
    return false;
}

void CircleLayer::testStars(GameLayer* scene, bool inside)
{
    std::vector<AwardStar*>& stars = heroCircle->getStarVec();
    // Walks backwards because erasing shifts only the elements after i, which have already been
    // tested. The other pickup loops rely on the same order.
    for (size_t i = stars.size(); i-- > 0;) {
        AwardStar* star = stars[i];
        if (star->getIsRunInCircle() != inside)
            continue;
        const engine::Vec2 pos = itemPosInField(heroCircle, star);
        // Stars are caught from much further away than other pickups: a star 40 wide reaches 48
        // points, while a GadSprite of that width reaches 20.
        if (pos.distance(hero->getPosition()) >= kStarPickupWidths * star->getContentSize().width)
            continue;
        releasePickup(star);
        stars.erase(stars.begin() + static_cast<long>(i));
        if (scene != nullptr)
            if (ItemLayer* items = scene->getItemLayer())
                items->addStar(pos + getPosition());
        // Works as a cooldown: stars taken while the flag is down do not restart the timer.
        if (canShowCoinEffect) {
            canShowCoinEffect = false;
            scheduleOnce(schedule_selector(CircleLayer::testCoinEffectEnd), COIN_EFFECT_SECONDS);
        }
    }
}

void CircleLayer::testGadSprites(bool inside)
{
    std::vector<GadSprite*>& gads = heroCircle->getGodSpVec();
    for (size_t i = gads.size(); i-- > 0;) {
        GadSprite* gad = gads[i];
        if (gad->getIsRunInCircle() != inside ||
            itemPosInField(heroCircle, gad).distance(hero->getPosition()) >= gad->getContentSize().width / 2)
            continue;
        releasePickup(gad);
        gads.erase(gads.begin() + static_cast<long>(i));
        hero->setIsInGadMode(true, GAD_SECONDS);
    }
}

// Each pickup grows the ring that getToBigCircle names by one radius step and advances the power
// display. The pickup is used up even when there is no ring to grow or it has reached the largest
// step.
void CircleLayer::testPowerSprites(GameLayer* scene, bool inside)
{
    std::vector<PowerSprite*>& powers = heroCircle->getPowerSpVec();
    for (size_t i = powers.size(); i-- > 0;) {
        PowerSprite* power = powers[i];
        if (power->getIsRunInCircle() != inside ||
            itemPosInField(heroCircle, power).distance(hero->getPosition()) >= power->getContentSize().width / 2)
            continue;
        releasePickup(power);
        powers.erase(powers.begin() + static_cast<long>(i));

        Circle* grow = heroCircle->getToBigCircle();
        if (grow == nullptr || circleManager == nullptr)
            continue;
        const std::vector<float> steps = *circleManager->getRealRadiusVec();
        // With five steps, a ring at index 3 grows to 4; at index 4 the next would be 5, past the
        // end, so neither the ring nor the count changes.
        const int next = grow->getRadiusIndex() + 1;
        if (next >= static_cast<int>(steps.size()))
            continue;
        grow->toNextRadius(static_cast<float>(next), steps[next]);
        ItemLayer* items = scene != nullptr ? scene->getItemLayer() : nullptr;
        if (items == nullptr)
            continue;
        const int count = items->getPowerSpNum() + 1;
        items->setPowerSpNum(count);
        // The last growth closes the display; the label is refreshed either way.
        if (count == static_cast<int>(steps.size()) - 1)
            items->hidePowerBg();
        items->updateCurPowerLabel();
    }
}

// Finds the linked ring that the hero can jump to, or null. Jumps start from the inner side only.
// The following rings are tried before the preceding ones, so going forward wins when both are
// near, and the chosen ring is told which way the hero came.
Circle* CircleLayer::jumpToNextCircle()
{
    if (hero == nullptr || heroCircle == nullptr || !hero->getIsRunInCircle())
        return nullptr;
    for (Circle* ring : heroCircle->getNextConnectCircles()) {
        // Distance to the ring's line, not its centre: 130 from the centre of a ring of radius 100
        // leaves a gap of 30.
        if (hero->getPosition().distance(ring->getPosition()) - ring->getRadius() < JUMP_REACH) {
            ring->setIsToUpCell(true);
            return ring;
        }
    }
    for (Circle* ring : heroCircle->getPreConnectCircles()) {
        if (hero->getPosition().distance(ring->getPosition()) - ring->getRadius() < JUMP_REACH) {
            ring->setIsToUpCell(false);
            return ring;
        }
    }
    return nullptr;
}

// Handles a tap in one of two ways: with a linked ring in reach the hero moves over to it,
// otherwise it changes sides on its present ring. From the outside a tap always leads back in,
// because jumpToNextCircle then returns null.
void CircleLayer::jumpHero()
{
    if (tapTipSprite != nullptr) {
        tapTipSprite->removeFromParent();
        tapTipSprite = nullptr;
    }
    if (isGameOver || hero == nullptr || heroCircle == nullptr)
        return;

    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    Circle* next = jumpToNextCircle();
    if (next != nullptr) {
        // Must be asked of the old ring, before heroCircle is replaced.
        const float startRadian = heroCircle->getNextCircleStartRadian(next);
        Circle* old = heroCircle;
        heroCircle = next;
        hero->stopAllActions();
        // Where two rings touch, anticlockwise on one heads the same way as clockwise on the
        // other, so flipping the direction lets the hero run on without turning back.
        hero->setIsMoveByClockwise(!hero->getIsMoveByClockwise());
        runHeroOnCircle(startRadian);
        if (!data->getisInHelpLayer())
            moveHeroCircleToCeneter();

        // Looks ahead from the new ring to the end of its chain and adds more rings there when
        // allowed, so the field grows as the hero advances.
        Circle* last = next->getLastNextCircle(next);
        if (last != nullptr && last->getCanCreateOtherConnectCircle())
            circleManager->createRandomCircles(last, 1);

        SolidCircle* disc = next->getSolidCircle();
        // A ring counts on the first visit only; going back and forth between two rings leaves the
        // number unchanged.
        if (disc != nullptr && !disc->getHavePassed()) {
            const int passed = circleManager->getMaxCircleSerialNum() + 1;
            circleManager->setMaxCircleSerialNum(passed);
            data->setCurPassCirclr(passed);
            next->setSerialNum(passed, 0);
            disc->setHavePassed(true);
            if (!data->getisInHelpLayer()) {
                next->setSerialLabelVisible(true);
                next->setSolidCircleVisible(true);
            }
        }
        // The disc of the ring being entered starts changing and the one left behind stops.
        if (disc != nullptr && next->getCanUpdateSolidCicle())
            disc->setCanUpdateRadius(true);
        if (SolidCircle* oldDisc = old->getSolidCircle())
            oldDisc->setCanUpdateRadius(false);
        circleManager->updateCirclesColor(next);
    } else {
        hero->setIsRunInCircle(!hero->getIsRunInCircle());
    }
    CMusicManager::getInstance()->doPlayMusic(true);
}

// Scrolls the layer, not the ring, until heroCircle sits in the middle of the window. With the
// middle at (320, 568) in layer coordinates and the ring at (320, 900), the layer moves by (0,
// -332). The time grows with the distance, so long scrolls keep the same average speed.
void CircleLayer::moveHeroCircleToCeneter()
{
    if (heroCircle == nullptr)
        return;
    // A jump during a scroll drops the old move. Left running, it would compete with the new one,
    // and its callback would clear isMovingToCenter too early.
    if (isMovingToCenter)
        stopAllActions();
    const engine::Size& win = engine::SceneManager::getInstance()->getWinSize();
    const engine::Vec2 centre = convertToNodeSpace(engine::Vec2(win.width / 2, win.height / 2));
    const engine::Vec2 shift = centre - heroCircle->getPosition();
    moveTarget = getPosition() + shift;
    auto* move = engine::MoveTo::create(shift.length() / SCROLL_SPEED, moveTarget);
    runAction(engine::Sequence::create(engine::EaseOut::create(move, kScrollEaseRate),
                                       engine::CallFunc::create([this] { isMovingToCenter = false; })));
    isMovingToCenter = true;
}

void CircleLayer::gameOver(int)
{
    // Several tests can report a death in the same frame; the flag lets the first one through and
    // ignores the rest.
    if (isGameOver || getParent() == nullptr)
        return;
    isGameOver = true;

    // The burst is made of the hero's own picture.
    if (auto* burst = engine::ParticleSystemQuad::create(kBurstFile)) {
        burst->setName(kBurstName);
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(hero->getPosition());
        if (engine::SpriteFrame* frame = hero->getSpriteFrame())
            burst->setTextureWithRect(frame->getTexture(), frame->getRect(), frame->isRotated());
        // The burst belongs to the layer and not to the hero, who is hidden just below.
        addChild(burst, BURST_Z_ORDER);
    }
    // Paused rather than stopped, so the lap action survives and reviveGame can resume it from the
    // same point.
    hero->pause();
    hero->setVisible(false);
    if (auto* scene = dynamic_cast<GameLayer*>(getParent()))
        scene->gameOver();
}

void CircleLayer::testCoinEffectEnd(float)
{
    canShowCoinEffect = true;
}

// Puts the hero back where it died, with the immediate dangers removed: the ring's enemies are
// handed back, its disc stops, and the hero returns to the inner side, where linked rings are not
// tested, with gad mode on for a while.
void CircleLayer::reviveGame()
{
    if (heroCircle == nullptr || hero == nullptr)
        return;
    std::vector<Enemy*>& enemies = heroCircle->getEnemyVec();
    while (!enemies.empty()) {
        Enemy* enemy = enemies.back();
        enemy->setIsActive(false);
        enemy->removeFromParent();
        enemies.pop_back();
    }
    if (heroCircle->getCanUpdateSolidCicle()) {
        heroCircle->setSolidCircleVisible(false);
        if (SolidCircle* disc = heroCircle->getSolidCircle())
            disc->setCanUpdateRadius(false);
        heroCircle->setCanUpdateSolidCicle(false);
    }
    heroCircle->setSerialNumLabelBlue();
    hero->setIsRunInCircle(true);
    hero->setIsInGadMode(true, REVIVE_GAD_SECONDS);
    hero->resume();
    hero->setVisible(true);
    if (auto* scene = dynamic_cast<GameLayer*>(getParent()))
        if (ItemLayer* items = scene->getItemLayer())
            items->updateCurStarLabel();
    // Cleared last, since this flag is what lets testCollsion and jumpHero work again.
    isGameOver = false;
}

void CircleLayer::helpUpdate(float)
{
    if (canTestHelpColision)
        testHelpCollsion();
}

// Watches for the moment the hero gets close to what the current tip explains, then advances the
// tip and freezes the hero. Stars are also collected here, because the normal star test does not
// run in the tutorial.
void CircleLayer::testHelpCollsion()
{
    auto* scene = dynamic_cast<GameLayer*>(getParent());
    TipLayer* tip = scene != nullptr ? scene->getTipLayer() : nullptr;
    if (tip == nullptr || hero == nullptr || heroCircle == nullptr)
        return;

    const int step = tip->getTipStep();
    const bool gad = hero->getIsInGadMode();
    const engine::Vec2 heroPos = hero->getPosition();
    bool reached = false;
    // While a tip is still moving no step can trigger, so the hero may pass the spot and meet it
    // on a later lap.
    if (!tip->getIsTipMoveing()) {
        if (step == kHelpStepJump && hero->getIsRunInCircle() && !gad) {
            // The hero counts as there once it is within one point of the next ring's line, that
            // is, practically where the rings touch.
            for (Circle* ring : heroCircle->getNextConnectCircles())
                if (heroPos.distance(ring->getPosition()) < ring->getRadius() + 1.0f)
                    reached = true;
        } else if (step == kHelpStepEnemy && !gad) {
            for (Enemy* enemy : heroCircle->getEnemyVec())
                if (enemy->isVisible() &&
                    itemPosInField(heroCircle, enemy).distance(heroPos) < 1.5f * enemy->getContentSize().width)
                    reached = true;
        } else if (step == kHelpStepStar) {
            for (AwardStar* star : heroCircle->getStarVec())
                if (itemPosInField(heroCircle, star).distance(heroPos) < 2.0f * hero->getContentSize().width)
                    reached = true;
        }
    }
    if (reached) {
        tip->nextStep();
        hero->pause();
        // Stops helpUpdate from testing again, which would otherwise advance the tips every frame
        // while the hero stands still.
        canTestHelpColision = false;
        tip->setCanContinueNextStep(true);
    }

    std::vector<AwardStar*>& stars = heroCircle->getStarVec();
    for (size_t i = stars.size(); i-- > 0;) {
        AwardStar* star = stars[i];
        // Unlike testStars, this ignores which side of the line the star is on and adds nothing to
        // the ItemLayer's star count.
        if (itemPosInField(heroCircle, star).distance(heroPos) >= kStarPickupWidths * star->getContentSize().width)
            continue;
        releasePickup(star);
        stars.erase(stars.begin() + static_cast<long>(i));
        if (canShowCoinEffect) {
            canShowCoinEffect = false;
            scheduleOnce(schedule_selector(CircleLayer::testCoinEffectEnd), kHelpStarEffectSeconds);
        }
    }
}
