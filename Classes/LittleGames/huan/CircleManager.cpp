/*
 * Grows the ring chain: createRandomCircles adds ring after ring from a given end, and once enough
 * ordinary rings have been counted createSpecialCircles joins on a formation built from a table.
 * Rings come from ObjectManager, become children of the field and enter its ring list, which the
 * gap test for later candidates walks. Enemies and pickups come from four pools kept here, and a
 * request for one first reclaims those that have scrolled out below. Both paths colour their rings
 * from createCircleColor, so changing it affects the rings made afterwards.
 */
#include "LittleGames/huan/CircleManager.h"

#include <algorithm>
#include <cmath>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/AwardStar.h"
#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleFormation.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/Enemy.h"
#include "LittleGames/huan/GadSprite.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/huan/ItemLayer.h"
#include "LittleGames/huan/ObjectManager.h"
#include "LittleGames/huan/PowerSprite.h"
#include "engine/base/Log.h"
#include "engine/math/Rect.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"

namespace {

// Must stay in ascending order: isCircleOutScreen takes the last step as the largest radius when
// it widens the screen.
const float kRadiusSteps[] = {108.5f, 131.5f, 148.5f, 168.5f, 189.0f};
const engine::Color3B kCircleColors[] = {
    {247, 151, 70}, {20, 151, 70}, {247, 151, 170}, {147, 151, 70}, {207, 251, 70},
    {187, 101, 170}, {47, 191, 20}, {237, 51, 50}, {87, 98, 170}, {149, 152, 202},
};

// The help ring: the largest step, with a row of star spots and one fixed enemy outside.
constexpr int kHelpRadiusIndex = 4;
constexpr int kHelpStarCount = 5;
constexpr float kHelpStarRadian = 2.3038347f;

// The formation that starts a run, and the one whose first rings are numbered from 1.
constexpr int kFirstShape = 1;
constexpr int kNumberedShape = 3;
constexpr int kNumberedRings = 11;

// Formation 5's petals, by table index, and its centre ring.
constexpr int kFlowerShape = 5;
constexpr int kFirstPetal = 1;
constexpr int kPetalCount = 6;
constexpr int kPetalsWithOnePickup = 4;
constexpr int kFlowerCentre = 7;

// A double just below 1 can round up to exactly 1.0f here, so callers that scale the draw to an
// index clamp the result.
float randomDraw()
{
    return static_cast<float>(engine::Random::random0To1());
}

engine::Size winSize()
{
    return engine::SceneManager::getInstance()->getWinSize();
}

// Takes back, from the pool, every item whose ring has scrolled it below the screen's bottom
// edge; then hands out the first free item, or makes one.
template <class Item, class ListOf, class Make>
Item* takeFromPool(std::vector<Item*>& pool, const engine::Vec2& fieldPos, ListOf listOf, Make make,
                   bool stopActions)
{
    for (Item* item : pool) {
        auto* ring = dynamic_cast<Circle*>(item->getParent());
        if (!item->getIsActive() || ring == nullptr)
            continue;
        const float r = ring->getRadius();
        // Item positions count from the corner of the ring's box, hence the (r, r) taken off to
        // measure from its centre. With r = 108.5, an item at y 217 on a ring at y 100, with the
        // field at y -400, comes to 217 + 100 - 108.5 - 400 = -191.5: below the edge, so it is
        // reclaimed.
        const engine::Vec2 screen =
            item->getPosition() + ring->getPosition() - engine::Vec2(r, r) + fieldPos;
        if (screen.y >= 0.0f)
            continue;
        std::vector<Item*>& list = listOf(ring);
        auto found = std::find(list.rbegin(), list.rend(), item);
        if (found == list.rend())
            continue;
        if (stopActions)
            item->stopAllActions();
        item->removeFromParent();
        item->setIsActive(false);
        item->setVisible(false);
        // A reverse iterator's base() points one past its element, so stepping on once first makes
        // erase hit the item itself.
        list.erase(std::next(found).base());
    }
    for (Item* item : pool) {
        if (!item->getIsActive()) {
            // Undoes a pickup's fade-out, which would otherwise leave the reused item transparent.
            item->setOpacity(255);
            item->setIsActive(true);
            item->setVisible(true);
            return item;
        }
    }
    Item* item = make();
    if (item == nullptr)
        return nullptr;
    // Balanced by the release in releasePool; without it the item could be freed while the pool
    // still points to it.
    item->retain();
    pool.push_back(item);
    return item;
}

template <class Item>
void releasePool(std::vector<Item*>& pool)
{
    for (Item* item : pool)
        if (item != nullptr)
            item->release();
    pool.clear();
}

} // namespace

CircleManager* CircleManager::create(CircleLayer* field)
{
    CircleManager* manager = new CircleManager();
    manager->circleLayer = field;
    manager->init();
    manager->autorelease();
    return manager;
}

bool CircleManager::init()
{
    engine::Node::init();
    initData();
    return true;
}

void CircleManager::initData()
{
    realRadiusVec.assign(std::begin(kRadiusSteps), std::end(kRadiusSteps));
    circleColors.assign(std::begin(kCircleColors), std::end(kCircleColors));
    createCircleColor = circleColors[0];
    radiusNum = static_cast<int>(realRadiusVec.size());
    createNormalCircleNums = 0;
    maxCircleSerialNum = 0;
}

CircleManager::~CircleManager()
{
    releasePool(starPool);
    releasePool(enemyPool);
    releasePool(godSpPool);
    releasePool(powerSpPool);
}

Circle* CircleManager::takeRing(int radiusIndex)
{
    radiusIndex = std::clamp(radiusIndex, 0, radiusNum - 1);
    return ObjectManager::getInstance()->getOrCreateCircle(radiusIndex, realRadiusVec[radiusIndex]);
}

// Tries candidates until one keeps its distance: draw an angle on prev, place the ring touching it
// there, test, then commit the ring or give it back. The radius step stays the same across tries;
// the angle is what changes.
Circle* CircleManager::createNextCircle(Circle* prev, int radiusIndex, int, int)
{
    ENGINE_ASSERT(circleLayer != nullptr, "not null");
    for (int attempt = 1;; ++attempt) {
        Circle* ring = takeRing(radiusIndex);
        ring->setSerialNum(prev != nullptr ? prev->getSerialNum() + 1 : 0, 0);
        ring->setColor(createCircleColor);
        ring->setPosition(winSize().width / 2, winSize().height / 2);
        if (prev != nullptr) {
            const float theta = getNextRadian();
            prev->setNextStartRadian(theta);
            // The contact point seen from the new ring lies in the opposite direction: with theta
            // at pi/2 the ring sits above prev and is touched at -pi/2, its lowest point.
            ring->setPreStartRadian(static_cast<float>(theta - M_PI));
            ring->setPosition(getNextCirclePos(prev, ring));
            // Linked back before the test so that testHasConnect can exempt prev, which touches
            // the candidate with a gap of 0, below MIN_GAP.
            ring->cononectPre(prev);
        }
        // Nothing guarantees a free angle; past the bound the last candidate stands, so the
        // chain always goes on.
        const bool lastChance = attempt >= MAX_PLACEMENT_TRIES;
        if (canPlaceThisCircle(ring) || lastChance) {
            if (!canPlaceThisCircle(ring))
                engine::log::warn("huan", "ring %d placed without its gap after %d tries", ring->getSerialNum(),
                                  attempt);
            if (prev != nullptr) {
                prev->cononectNext(ring);
                // prev is populated only now that its successor is linked; a non-empty star list
                // counts as already done.
                if (prev->getStarVec().empty())
                    prev->addOthers();
            }
            if (circleLayer != nullptr) {
                // Registered after the test, so a candidate is never measured against itself.
                circleLayer->getCirclesVec()->push_back(ring);
                circleLayer->addChild(ring);
            }
            return ring;
        }
        // A rejected candidate was never put on the field or into its list, and prev was not
        // linked forward to it, so only the candidate's own state has to be undone.
        ring->clearSelfInfo();
        ring->setIsActive(false);
    }
}

// The new ring becomes the next starting point, so the chain climbs until a ring lies beyond the
// widened screen. Attaching a formation ends the call at once.
void CircleManager::createRandomCircles(Circle* from, int)
{
    const int interval = LittleGames_GameData::getInstance()->getInterValSpecialNum();
    for (;;) {
        const int k = getNextCircleRandius();
        if (from == nullptr || isCircleOutScreen(from))
            return;
        const int n = createNormalCircleNums;
        // Both conditions count: with an interval of 10 the formation waits for 20 rings, since 10
        // is below SPECIAL_AFTER_RINGS. An interval of 0 or less turns formations off.
        if (interval > 0 && n % interval == 0 && n >= SPECIAL_AFTER_RINGS) {
            createSpecialCircles(from);
            setCreateNormalCircleNums(0);
            return;
        }
        Circle* ring = createNextCircle(from, k, 1, 1);
        ring->setColor(createCircleColor);
        setCreateNormalCircleNums(createNormalCircleNums + 1);
        from = ring;
    }
}

int CircleManager::getNextCircleRandius()
{
    const int k = static_cast<int>(randomDraw() * static_cast<float>(radiusNum));
    return std::clamp(k, 0, radiusNum - 1);
}

engine::Vec2 CircleManager::ringScreenOffset() const
{
    return circleLayer != nullptr ? circleLayer->getPosition() : engine::Vec2();
}

bool CircleManager::isCircleOutScreen(Circle* ring)
{
    if (ring == nullptr)
        return true;
    engine::Rect box = ring->getBoundingBox();
    box.origin = box.origin + ringScreenOffset();
    // Widens the screen on each side, so rings exist before they scroll into view. With 189 and a
    // 640 by 960 window, the area runs from -189 to 829 across and to 1149 up.
    const float m = realRadiusVec.back();
    const engine::Size win = winSize();
    const engine::Rect screen(-m, -m, win.width + 2 * m, win.height + 2 * m);
    return !box.intersectsRect(screen);
}

bool CircleManager::canPlaceThisCircle(Circle* ring)
{
    if (circleLayer == nullptr || ring == nullptr)
        return true;
    const std::vector<Circle*>& rings = *circleLayer->getCirclesVec();
    if (rings.size() < 2)
        return true;
    for (Circle* other : rings) {
        if (ring->testHasConnect(other))
            continue;
        // Edge to edge: radii 108.5 and 131.5 with centres 300 apart leave 60 and pass, while 280
        // apart leaves 40 and fails.
        const float gap = ring->getPosition().distance(other->getPosition()) - ring->getRadius() - other->getRadius();
        if (gap < MIN_GAP)
            return false;
    }
    return true;
}

float CircleManager::getNextRadian(int, int)
{
    // Covers 0.1 to pi - 0.1, where the sine stays positive, so each new centre lies above the
    // previous one and the chain keeps climbing.
    return static_cast<float>(NEXT_RADIAN_MARGIN + static_cast<double>(randomDraw()) * (M_PI - 0.2));
}

engine::Vec2 CircleManager::getNextCirclePos(Circle* prev, Circle* ring)
{
    if (prev == nullptr || ring == nullptr)
        return engine::Vec2(winSize().width / 2, winSize().height / 2);
    const float theta = prev->getNextStartRadian();
    const float distance = prev->getRadius() + ring->getRadius();
    return prev->getPosition() + engine::Vec2(distance * std::cos(theta), distance * std::sin(theta));
}

void CircleManager::createSpecialCircles(Circle* last)
{
    if (last == nullptr)
        return;
    // The clamp turns the 5 from a draw of exactly 1 into 4. Kind 3 maps to formation 4, so
    // formation 3 is never picked here.
    const int kind = std::clamp(static_cast<int>(4 * randomDraw() + 1), 1, 4);
    // Kind to formation, and the radius step of that formation's first ring.
    static const int kShapes[] = {1, 2, 4, 5};
    const int shape = kShapes[kind - 1];
    const CircleFormation* formation = CircleFormation::get(shape);
    const float s = realRadiusVec[formation->rings.front().radiusIndex];
    // Directly above the last ring and touching it: radii 148.5 and 108.5 put the anchor 257
    // higher. This holds as long as the table gives its first ring no offset.
    const engine::Vec2 anchor = last->getPosition() + engine::Vec2(0.0f, s + last->getRadius());
    Circle* first = nullptr;
    switch (shape) {
    case 1: first = createCirclesShape1(anchor); break;
    case 2: first = createCirclesShape2(anchor); break;
    case 4: first = createCirclesShape4(anchor); break;
    default: first = createCirclesShape5(anchor); break;
    }
    last->connectMutual(first);
}

std::vector<Circle*> CircleManager::buildFormation(int shape, const engine::Vec2& anchor)
{
    const CircleFormation* formation = CircleFormation::get(shape);
    std::vector<Circle*> rings;
    if (formation == nullptr || circleLayer == nullptr)
        return rings;
    for (const CircleFormation::Ring& entry : formation->rings) {
        Circle* ring = takeRing(entry.radiusIndex);
        ring->setPosition(anchor + entry.offset);
        circleLayer->addChild(ring);
        rings.push_back(ring);
    }
    for (const auto& link : formation->links)
        rings[link.first]->connectMutual(rings[link.second]);
    return rings;
}

namespace {

// Populates every ring but the last (and the one the formation keeps bare), then colours all.
void populateAndColour(const std::vector<Circle*>& rings, int unpopulated, const engine::Color3B& color)
{
    // The last ring stays bare here; createNextCircle fills it when it gets a successor there and
    // its star list is still empty.
    for (size_t i = 0; i < rings.size(); ++i) {
        if (i + 1 < rings.size() && static_cast<int>(i) != unpopulated)
            rings[i]->addOthers();
        rings[i]->setColor(color);
    }
}

} // namespace

std::vector<Circle*> CircleManager::placeFormation(int shape, const engine::Vec2& anchor)
{
    const std::vector<Circle*> rings = buildFormation(shape, anchor);
    if (rings.empty())
        return rings;
    if (shape == kNumberedShape)
        for (int i = 0; i < kNumberedRings && i < static_cast<int>(rings.size()); ++i)
            rings[i]->setSerialNum(i + 1, 0);
    populateAndColour(rings, shape == kFlowerShape ? kFlowerCentre : -1, createCircleColor);
    std::vector<Circle*>& list = *circleLayer->getCirclesVec();
    // The first formation starts the field's ring list afresh.
    if (shape == kFirstShape)
        list = rings;
    else
        list.insert(list.end(), rings.begin(), rings.end());
    return rings;
}

namespace {

Circle* firstOf(const std::vector<Circle*>& rings)
{
    return rings.empty() ? nullptr : rings.front();
}

} // namespace

Circle* CircleManager::createCirclesShape1(const engine::Vec2& anchor) { return firstOf(placeFormation(1, anchor)); }
Circle* CircleManager::createCirclesShape2(const engine::Vec2& anchor) { return firstOf(placeFormation(2, anchor)); }
Circle* CircleManager::createCirclesShape3(const engine::Vec2& anchor) { return firstOf(placeFormation(3, anchor)); }
Circle* CircleManager::createCirclesShape4(const engine::Vec2& anchor) { return firstOf(placeFormation(4, anchor)); }

// Adds the growth pickups after placeFormation has populated the petals. The first four petals of
// the shuffled order get one each and the other two 0 to 2, so the total lies between four and
// eight.
Circle* CircleManager::createCirclesShape5(const engine::Vec2& anchor)
{
    const std::vector<Circle*> rings = placeFormation(kFlowerShape, anchor);
    if (rings.empty())
        return nullptr;

    // Growth pickups on the petals, at least four on distinct ones, each growing the centre.
    std::vector<Circle*> petals(rings.begin() + kFirstPetal, rings.begin() + kFirstPetal + kPetalCount);
    std::shuffle(petals.begin(), petals.end(), engine::Random::Engine());
    Circle* centre = rings[kFlowerCentre];
    for (int position = 0; position < kPetalCount; ++position) {
        const int pickups = position < kPetalsWithOnePickup ? 1 : std::clamp(static_cast<int>(3 * randomDraw()), 0, 2);
        for (int i = 0; i < pickups; ++i) {
            petals[position]->addPowerSprite(true);
            petals[position]->setToBigCircle(centre);
        }
    }
    if (auto* scene = dynamic_cast<GameLayer*>(circleLayer->getParent()))
        if (ItemLayer* items = scene->getItemLayer())
            items->showPowerBg();
    return rings.front();
}

// Acts when the serial is a multiple of ten. Ring 20 selects colour 2 for rings made later and for
// those already linked ahead; the ring itself is not recoloured. Serials from 100 up stay on the
// last colour.
void CircleManager::updateCirclesColor(Circle* ring)
{
    if (ring == nullptr)
        return;
    const int s = ring->getSerialNum();
    if (s % 10 != 0)
        return;
    const int index = std::clamp(s / 10, 0, static_cast<int>(circleColors.size()) - 1);
    createCircleColor = circleColors[index];
    updateNextCircleColor(ring);
}

// Walks depth first along the next links and ends at rings that have none, which relies on those
// links never leading back. A ring reached by two paths is coloured twice, with the same result.
void CircleManager::updateNextCircleColor(Circle* ring)
{
    if (ring == nullptr)
        return;
    // A copy: recolouring never changes links, but the walk should not depend on that.
    const std::vector<Circle*> next = ring->getNextConnectCircles();
    for (Circle* n : next) {
        n->setColor(createCircleColor);
        updateNextCircleColor(n);
    }
}

// Places the help ring straight above the given one, at the sum of their radii. It does not count
// towards createNormalCircleNums, so it brings no formation nearer.
void CircleManager::createHelpNextCircle(Circle* ring)
{
    if (ring == nullptr || circleLayer == nullptr)
        return;
    Circle* help = takeRing(kHelpRadiusIndex);
    help->setCanUpdateSolidCicle(false);
    help->setPosition(ring->getPosition() + engine::Vec2(0.0f, realRadiusVec[kHelpRadiusIndex] + ring->getRadius()));
    help->setCanCreateOtherConnectCircle(false);
    ring->connectMutual(help);
    help->setColor(createCircleColor);
    circleLayer->getCirclesVec()->push_back(help);
    circleLayer->addChild(help);
    help->addStar(false, kHelpStarCount, kHelpStarRadian);
    help->addFixEnemy(false, 1, 0.0f);
}

Circle* CircleManager::getLastNextCircle(Circle* ring)
{
    // Reported here, so the log names the generator's own search.
    if (ring == nullptr) {
        ENGINE_ASSERT(ring != nullptr, "must not be null");
        return nullptr;
    }
    return Circle::getLastNextCircle(ring);
}

// Enemies are the one kind whose actions are stopped on reclaim, so a reused enemy does not carry
// on an old motion.
Enemy* CircleManager::getOrCreateEnemy()
{
    return takeFromPool(
        enemyPool, ringScreenOffset(), [](Circle* ring) -> std::vector<Enemy*>& { return ring->getEnemyVec(); },
        [] { return Enemy::create(Enemy_Fix); }, true);
}

GadSprite* CircleManager::getOrCreateGadSprite()
{
    return takeFromPool(
        godSpPool, ringScreenOffset(), [](Circle* ring) -> std::vector<GadSprite*>& { return ring->getGodSpVec(); },
        [] { return GadSprite::create(); }, false);
}

PowerSprite* CircleManager::getOrCreatePowerSprite()
{
    return takeFromPool(
        powerSpPool, ringScreenOffset(),
        [](Circle* ring) -> std::vector<PowerSprite*>& { return ring->getPowerSpVec(); },
        [] { return PowerSprite::create(); }, false);
}

AwardStar* CircleManager::getOrCreateStar()
{
    return takeFromPool(
        starPool, ringScreenOffset(), [](Circle* ring) -> std::vector<AwardStar*>& { return ring->getStarVec(); },
        [] { return AwardStar::create(); }, false);
}
