/*
 * Builds one ring, links it to its neighbours and fills it with enemies and pickups. The children
 * are made once and the ring is then reused: clearSelfInfo strips it and updateRadius gives it a
 * new size. addOthers draws at random what to place, so before that call the ring must be a child
 * of the ring field, where the item pools are found, and needs one link each way for fixed enemies
 * and shields. Items are children of the ring while in use and are freed for their pools when it
 * is cleared.
 */
#include "LittleGames/huan/Circle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/AwardStar.h"
#include "LittleGames/huan/CircleAction.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/CircleManager.h"
#include "LittleGames/huan/Enemy.h"
#include "LittleGames/huan/GadSprite.h"
#include "LittleGames/huan/MyDrawNode.h"
#include "LittleGames/huan/PowerSprite.h"
#include "LittleGames/huan/SolidCircle.h"
#include "app/GameConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Random.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kHalfPi = 1.57079632679490f;

// Fixed enemies keep this far from the points where the chain touches the ring, so the hero
// never lands on one.
constexpr float kFixEnemyContactGap = 150.0f;
constexpr float kGadContactGap = 100.0f;
// A pickup keeps this many of an item's widths from it.
constexpr float kPickupItemGap = 2.0f;
// A crowded ring would refuse every spot; after this many draws the pickup is not placed.
constexpr int kMaxSpotTries = 50;

constexpr const char* kLabelGlyphs = "number.png";
constexpr int kLabelGlyphWidth = 32;
constexpr int kLabelGlyphHeight = 42;
const engine::Color3B kLabelWhite(255, 255, 255);
const engine::Color3B kLabelBlue(92, 190, 229);
const engine::Color4B kDefaultDrawColor(247, 151, 70, 255);

float randomDraw()
{
    return static_cast<float>(engine::Random::random0To1());
}

std::string ringFrameName(int radiusIndex)
{
    char name[32];
    // Image names count from 1: step 0 is circle_1.png and step 4 is circle_5.png.
    std::snprintf(name, sizeof(name), "circle_%d.png", radiusIndex + 1);
    return name;
}

// Frees every item of the list for its pool, from the last to the first.
template <class Item>
void releaseItems(std::vector<Item*>& items)
{
    while (!items.empty()) {
        Item* item = items.back();
        item->setIsActive(false);
        item->removeFromParent();
        items.pop_back();
    }
}

template <class Item>
bool anyWithin(const std::vector<Item*>& items, const engine::Vec2& p, float widths)
{
    for (Item* item : items)
        if (item->getPosition().distance(p) < widths * item->getContentSize().width)
            return true;
    return false;
}

} // namespace

Circle* Circle::create(int index, float value)
{
    Circle* ring = new Circle();
    // Step and radius go in before init, because initView picks the image and sizes the box from
    // them.
    ring->setRadiusIndex(index);
    ring->setRadius(value);
    if (!ring->init()) {
        delete ring;
        return nullptr;
    }
    ring->autorelease();
    return ring;
}

bool Circle::init()
{
    engine::Sprite::init();
    initData();
    initView();
    return true;
}

Circle::~Circle() = default;

void Circle::initData()
{
    // clearSelfInfo runs this again on a used ring, so what outlives a reuse is left alone here:
    // the step, the radius, the links and the two children.
    preStartRadian = 0.0f;
    nextStartRadian = 0.0f;
    isToUpCell = false;
    circleDrawNode = nullptr;
    toBigCircle = nullptr;
    canUpdateSolidCicle = true;
    canCreateOtherConnectCircle = true;
    isActive = true;
    serialNum = -1;
    drawColor = kDefaultDrawColor;
}

void Circle::initView()
{
    showRingFrame();
    setContentSize(engine::Size(2 * radius, 2 * radius));

    solidCircle = SolidCircle::create(SOLID_START_RADIUS);
    if (solidCircle != nullptr) {
        solidCircle->setAddRadiusOnce(SOLID_GROWTH_PER_SECOND);
        solidCircle->updateDrawColor(kDefaultDrawColor);
        solidCircle->setPosition(perVec2(0.5f, 0.5f, this));
        solidCircle->setVisible(false);
        addChild(solidCircle, SOLID_Z_ORDER);
    }

    // The glyph cells follow character order from '.', so '/' is the second cell and '0' the
    // third.
    serialLabel = engine::Label::createWithCharMap("0", kLabelGlyphs, kLabelGlyphWidth, kLabelGlyphHeight, '.');
    if (serialLabel != nullptr) {
        serialLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        serialLabel->setColor(kLabelWhite);
        serialLabel->setPosition(perVec2(0.5f, 0.5f, this));
        serialLabel->setVisible(false);
        addChild(serialLabel, LABEL_Z_ORDER);
    }
}

void Circle::showRingFrame()
{
    // Checked first: a sprite that fails to find its frame starts itself over through init.
    const std::string name = ringFrameName(radiusIndex);
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) == nullptr) {
        engine::log::error("huan", "no ring image '%s': is the ring sheet loaded?", name.c_str());
        // The old picture stays, and the callers carry on with the new radius.
        return;
    }
    setSpriteFrame(name);
}

void Circle::updateRadius(int index, float value)
{
    radiusIndex = index;
    radius = value;
    showRingFrame();
    if (solidCircle != nullptr) {
        solidCircle->setPosition(perVec2(0.5f, 0.5f, this));
        solidCircle->setVisible(false);
    }
    if (serialLabel != nullptr) {
        serialLabel->setColor(kLabelWhite);
        serialLabel->setPosition(perVec2(0.5f, 0.5f, this));
        serialLabel->setVisible(false);
    }
}

void Circle::toNextRadius(float index, float value)
{
    radiusIndex = static_cast<int>(index);
    showRingFrame();
    radius = value;
    if (solidCircle != nullptr)
        solidCircle->setPosition(perVec2(0.5f, 0.5f, this));
    if (serialLabel != nullptr)
        serialLabel->setPosition(perVec2(0.5f, 0.5f, this));
    // The colour is unchanged; the call is made to redraw the band, if there is one, at the new
    // radius.
    updateDrawColor(drawColor);
}

void Circle::setSerialNum(int serial, int shown)
{
    serialNum = serial;
    if (serialLabel != nullptr)
        serialLabel->setString(std::to_string(shown != 0 ? shown : serial));
}

void Circle::setSerialLabelVisible(bool visible)
{
    if (serialLabel == nullptr)
        return;
    serialLabel->setVisible(visible);
    serialLabel->setPosition(radius, radius);
}

void Circle::setSerialNumLabelBlue()
{
    if (serialLabel != nullptr)
        serialLabel->setColor(kLabelBlue);
}

void Circle::setSolidCircleVisible(bool visible)
{
    if (solidCircle != nullptr)
        solidCircle->setVisible(visible);
}

void Circle::setColor(const engine::Color3B& color)
{
    engine::Sprite::setColor(color);
    drawColor = engine::Color4B(color, 255);
    updateDrawColor(drawColor);
    if (solidCircle != nullptr)
        solidCircle->updateDrawColor(drawColor);
}

void Circle::updateDrawColor(const engine::Color4B& color)
{
    drawColor = color;
    updateDrawSelf();
}

void Circle::updateDrawSelf()
{
    if (circleDrawNode == nullptr)
        return;
    // Shapes add up in a draw node, so the old band goes first. The new one reaches 5 points to
    // either side of the radius: 95 to 105 for a radius of 100.
    circleDrawNode->clear();
    circleDrawNode->drawSolidSector(engine::Vec2(0.0f, 0.0f), engine::Vec2(1.0f, 1.0f), radius - 5.0f,
                                    radius + 5.0f, kTwoPi, 300, engine::Color4F(drawColor));
}

void Circle::cononectNext(Circle* ring)
{
    nextConnectCircles.push_back(ring);
}

void Circle::cononectPre(Circle* ring)
{
    preConnectCircles.push_back(ring);
}

void Circle::connectMutual(Circle* other)
{
    if (other == nullptr)
        return;
    // Both rings store the link, so either can undo it later. Existing links are not checked:
    // joining a pair twice leaves two entries, and getPreAndNextPos, which wants exactly one, then
    // returns nothing. testHasConnect can be asked beforehand.
    cononectNext(other);
    other->cononectPre(this);
}

bool Circle::testHasConnect(Circle* other) const
{
    if (other == this)
        return false;
    return std::find(nextConnectCircles.begin(), nextConnectCircles.end(), other) != nextConnectCircles.end() ||
           std::find(preConnectCircles.begin(), preConnectCircles.end(), other) != preConnectCircles.end();
}

Circle* Circle::getLastNextCircle(Circle* ring)
{
    if (ring == nullptr) {
        ENGINE_ASSERT(ring != nullptr, "must not be null");
        return nullptr;
    }
    // Ends at a ring without next links, so first links must not lead back in a loop. A ring with
    // none is returned itself.
    while (!ring->getNextConnectCircles().empty())
        ring = ring->getNextConnectCircles().front();
    return ring;
}

float Circle::getNextCircleStartRadian(Circle* other) const
{
    if (other == nullptr)
        return 0.0f;
    const engine::Vec2 d = getPosition() - other->getPosition();
    // Negating y mirrors the angle, and the subtraction below mirrors it back with one turn added.
    // A ring straight above the other has g = -pi/2, which gives 2.5*pi and, less a turn, pi/2.
    float g = std::atan2(-d.y, d.x);
    // A ring level with the other and to its right then gives exactly 2*pi, instead of jumping
    // between that and a value near 0 with rounding.
    if (std::fabs(g) < FLT_EPSILON)
        g = 0.0f;
    float result = kTwoPi - g;
    if (result < 0.0f)
        result += kTwoPi;
    else if (result > kTwoPi)
        result -= kTwoPi;
    return result;
}

engine::Vec2 Circle::getContactPos(float radian) const
{
    // With radius 100, angle 0 gives (200, 100), the rightmost point, and a quarter turn gives
    // (100, 200), the top.
    return engine::Vec2(radius + radius * std::cos(radian), radius + radius * std::sin(radian));
}

std::vector<engine::Vec2> Circle::getPreAndNextPos() const
{
    // A chain end or a fork has no single pair of contact points. Callers that need the pair take
    // the empty result as a sign to place nothing.
    if (nextConnectCircles.size() != 1 || preConnectCircles.size() != 1)
        return {};
    Circle* self = const_cast<Circle*>(this);
    const float towardsPre = preConnectCircles.front()->getNextCircleStartRadian(self);
    // The call gives the direction from the next ring back to this one, so half a turn is taken
    // off to face the next ring. With that ring straight above, 3*pi/2 becomes pi/2. The previous
    // ring's call above already points outwards from here.
    const float towardsNext = getNextCircleStartRadian(nextConnectCircles.front()) - kPi;
    return {getContactPos(towardsPre), getContactPos(towardsNext)};
}

CircleManager* Circle::findCircleManager() const
{
    // The field must be the direct parent. On a ring without one this gives null, and the add
    // methods then place nothing.
    auto* field = dynamic_cast<CircleLayer*>(getParent());
    return field != nullptr ? field->getCircleManager() : nullptr;
}

void Circle::placeOnRing(engine::Node* item, const engine::Vec2& pos, float radian) const
{
    // At the rightmost point, angle 0, the turn is -90 degrees; at the top it is -(90 + 90) =
    // -180.
    item->setRotation(-(radian * DEGREES_PER_RADIAN + ITEM_CORRECT_ANGLE));
    item->setPosition(pos);
}

void Circle::addOthers()
{
    if (serialNum == 0)
        return;
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    const int n = data->getCurPassCirclr();
    engine::log::debug("huan", "curPassNum= %d", n);
    const float speed = data->getHeroSpeed();

    // One draw picks the kind, but the richer kinds also need a high enough n, and a draw that
    // fails that test falls through to a later branch. A draw of 0.97 gives fast movers at n = 40,
    // three fixed enemies at n = 20 and a single fixed one at n = 5.
    const float r = randomDraw();
    if (r > 0.95f && n > 30) {
        const int m = radiusIndex >= 2 ? 3 : 1;
        const bool inside = randomDraw() > 0.65f;
        float v = 0.4f * speed + randomDraw() * m * 20.0f;
        // The sign carries just the direction: addSpeedEnemy takes a negative speed as
        // anticlockwise and uses its absolute value.
        if (randomDraw() > 0.5f)
            v = -v;
        addSpeedEnemy(inside, v, m);
    } else if (r > 0.8f && n > 10) {
        const bool inside = randomDraw() > 0.6f;
        addFixEnemy(inside, 3, -1.0f);
    } else if (r > 0.6f && n > 12) {
        // Between 77 and 97 percent of the hero's speed, so 154 to 194 for a hero at 200.
        float v = speed * (0.77f + 0.2f * randomDraw());
        const bool inside = randomDraw() > 0.7f;
        if (randomDraw() > 0.5f)
            v = -v;
        addSpeedEnemy(inside, v, 1);
    } else {
        const bool inside = randomDraw() > 0.5f;
        addFixEnemy(inside, 1, -1.0f);
    }

    // The lone enemy may have been skipped near a contact point. Only a larger ring between
    // two others gets a replacement: a mover there could otherwise have no speed.
    if (enemyVec.empty()) {
        const std::vector<engine::Vec2> contacts = getPreAndNextPos();
        if (radiusIndex >= 2 && !contacts.empty()) {
            const float v = speed * (0.77f + 0.2f * randomDraw());
            const bool inside = randomDraw() > 0.4f;
            // At a low n this is a second try at a fixed enemy with a fresh angle, which can again
            // fall near a contact point and be skipped.
            if (n > 5)
                addSpeedEnemy(inside, v, 1);
            else
                addFixEnemy(inside, 1, -1.0f);
        }
    }

    // Once n is above 5, about one ring in forty tries for a shield, and the star step is then
    // left out.
    const float g = randomDraw();
    if (g > 0.975f && n > 5) {
        addGadSprite(randomDraw() > 0.5f);
        return;
    }
    // addStar ignores this count, but the draw behind it still moves the random sequence on.
    const int k = static_cast<int>(randomDraw() * (radiusIndex + 3) + 3);
    addStar(randomDraw() > 0.3f, k, -1.0f);
}

void Circle::addFixEnemy(bool inside, int count, float baseRadian)
{
    CircleManager* pools = findCircleManager();
    float working = baseRadian;
    while (count > 0) {
        const std::vector<engine::Vec2> contacts = getPreAndNextPos();
        engine::Vec2 pre(0.0f, 0.0f);
        engine::Vec2 next(0.0f, 0.0f);
        // A negative baseRadian asks for a random angle, and then both links must exist or nothing
        // is placed.
        if (baseRadian < 0.0f) {
            if (contacts.empty())
                return;
            pre = contacts[0];
            next = contacts[1];
        }
        // One draw for the group: its enemies stand a quarter turn apart.
        if (working < 0.0f)
            working = randomDraw() * kTwoPi;
        // count runs downwards, so a group of three stands at three, two and then one quarter turn
        // past the drawn angle.
        const float a = working + count * kHalfPi;
        const engine::Vec2 p = getContactPos(a);
        // The gap is a straight line, not an arc. On a ring of radius 100, a spot a quarter turn
        // from a contact point is about 141 away, still under 150, and is skipped.
        const bool nearContact = p.distance(pre) < kFixEnemyContactGap || p.distance(next) < kFixEnemyContactGap;
        if (!nearContact && getParent() != nullptr && pools != nullptr) {
            Enemy* enemy = pools->getOrCreateEnemy();
            if (enemy == nullptr)
                return;
            enemy->setEnemy_Type(Enemy_Fix);
            enemy->setIsRunInCircle(inside);
            // The side flips only when an enemy is really placed, so neighbours alternate even if
            // a spot between them was skipped.
            inside = !inside;
            placeOnRing(enemy, p, a);
            addChild(enemy, ENEMY_Z_ORDER);
            enemyVec.push_back(enemy);
        }
        // Skipped spots count too, which ends the loop but can leave fewer enemies than asked for,
        // or none.
        --count;
    }
}

void Circle::addSpeedEnemy(bool, float speed, int count)
{
    CircleManager* pools = findCircleManager();
    const float base = randomDraw() * kTwoPi;
    const bool clockwise = speed >= 0.0f;
    const float s = std::fabs(speed);
    for (int i = count; i >= 1; --i) {
        if (getParent() == nullptr || pools == nullptr)
            continue;
        // Movers always run inside, whatever side was asked for.
        Enemy* enemy = pools->getOrCreateEnemy();
        if (enemy == nullptr)
            return;
        enemy->setEnemy_Type(Enemy_Speed);
        enemy->setIsRunInCircle(true);
        const float start = base + i * kHalfPi;
        // The first mover made is the fastest: for three and a speed of 100 they run at 200, 150
        // and 100, so they do not keep their spacing.
        const float enemySpeed = s + (i - 1) * s / 2;
        // Circumference over speed: radius 100 at speed 200 takes about 3.14 per lap. The speed
        // divides here and so must not be 0.
        const float lap = static_cast<float>(2.0 * M_PI / enemySpeed * radius);
        const CircleConfig config(engine::Vec2(radius, radius), radius, start, ITEM_CORRECT_ANGLE, clockwise, true);
        // Shown at its start at once, so the first frame's test does not see where it stood
        // on an earlier ring.
        placeOnRing(enemy, getContactPos(start), start);
        enemy->runAction(CircleAction::create(lap, config));
        addChild(enemy, ENEMY_Z_ORDER);
        enemyVec.push_back(enemy);
    }
}

bool Circle::isPickupSpotTaken(const engine::Vec2& p) const
{
    for (Enemy* enemy : enemyVec) {
        // Enemy_Speed movers are passed over, since they sweep the whole ring and would block any
        // spot.
        const Enemy_Type type = enemy->getEnemy_Type();
        if ((type == Enemy_Fix || type == Enemy_Stealth) &&
            enemy->getPosition().distance(p) < kPickupItemGap * enemy->getContentSize().width)
            return true;
    }
    return anyWithin(powerSpVec, p, kPickupItemGap) || anyWithin(godSpVec, p, kPickupItemGap);
}

template <class Pickup, class Take>
void Circle::addPickup(bool inside, bool awayFromLinks, std::vector<Pickup*>& list, Take take, const char* what)
{
    CircleManager* pools = findCircleManager();
    if (getParent() == nullptr || pools == nullptr)
        return;
    for (int tries = 0; tries < kMaxSpotTries; ++tries) {
        const float a = randomDraw() * kTwoPi;
        const engine::Vec2 p = getContactPos(a);
        if (awayFromLinks) {
            const std::vector<engine::Vec2> contacts = getPreAndNextPos();
            // The links do not change during the search, so another try could not help.
            if (contacts.empty())
                return;
            if (p.distance(contacts[0]) < kGadContactGap || p.distance(contacts[1]) < kGadContactGap)
                continue;
        }
        if (isPickupSpotTaken(p))
            continue;
        // The pool is asked only after a spot is found, so a failed search takes no item out of
        // it.
        Pickup* pickup = take(pools);
        if (pickup == nullptr)
            return;
        pickup->setIsRunInCircle(inside);
        placeOnRing(pickup, p, a);
        addChild(pickup, PICKUP_Z_ORDER);
        // Later spot checks and clearSelfInfo find the pickup through this list.
        list.push_back(pickup);
        return;
    }
    engine::log::debug("huan", "no free spot for a %s pickup on ring %d", what, serialNum);
}

void Circle::addGadSprite(bool inside)
{
    addPickup(inside, true, godSpVec, [](CircleManager* pools) { return pools->getOrCreateGadSprite(); }, "shield");
}

void Circle::addPowerSprite(bool inside)
{
    addPickup(inside, false, powerSpVec, [](CircleManager* pools) { return pools->getOrCreatePowerSprite(); },
              "growth");
}

void Circle::addStar(bool inside, int, float baseRadian)
{
    // Stars are never placed, so the spot search leaves nothing behind but its one draw; the
    // cases that end the search before the draw are kept, so later draws stay in step.
    if (!inside && baseRadian < 0.0f && getPreAndNextPos().empty())
        return;
    if (baseRadian < 0.0f)
        randomDraw();
}

void Circle::addStealthEnemy(bool inside, float speed)
{
    // The add methods report no result and may place nothing. Comparing sizes tells whether back()
    // is the new enemy rather than an older one.
    const size_t before = enemyVec.size();
    if (std::fabs(speed) > 0.01f)
        addSpeedEnemy(inside, speed, 1);
    else
        addFixEnemy(inside, 1, -1.0f);
    if (enemyVec.size() <= before)
        return;
    Enemy* enemy = enemyVec.back();
    auto toggle = engine::CallFunc::create([enemy] { enemy->setVisible(!enemy->isVisible()); });
    // The delay is drawn once per enemy, from 2.5 to 3.5, and then repeats, so shown and hidden
    // spells are equally long.
    enemy->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(2.5f + randomDraw()), toggle)));
    // Set last, because the add method has already given the enemy its fixed or moving type.
    enemy->setEnemy_Type(Enemy_Stealth);
}

void Circle::clearSelfInfo()
{
    for (Circle* pre : preConnectCircles) {
        // The neighbours drop their side of each link while this ring's lists still name them.
        // Otherwise they would keep pointing at a ring that may come back elsewhere in the chain.
        std::vector<Circle*>& list = pre->getNextConnectCircles();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    for (Circle* next : nextConnectCircles) {
        std::vector<Circle*>& list = next->getPreConnectCircles();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    preConnectCircles.clear();
    nextConnectCircles.clear();

    releaseItems(enemyVec);
    releaseItems(starVec);
    releaseItems(powerSpVec);
    releaseItems(godSpVec);

    // This also sets isActive back to true, so a caller that returns the ring to its pool must
    // clear that flag after this call, not before.
    initData();

    if (solidCircle != nullptr) {
        // The radius is reset before the redraw, so that the disc is drawn at its starting size.
        solidCircle->setRadius(SOLID_START_RADIUS);
        solidCircle->updateDrawSelf();
        solidCircle->setCanUpdateRadius(false);
        solidCircle->setHavePassed(false);
    }
}
