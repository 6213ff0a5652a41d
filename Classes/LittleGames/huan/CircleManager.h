#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

class AwardStar;
class Circle;
class CircleLayer;
class Enemy;
class GadSprite;
class PowerSprite;

// Lays out the endless chain of touching rings ahead of the hero, attaches a hand-made
// formation after every fifteen ordinary rings, colours the rings, and keeps the item pools
// the rings take their enemies and pickups from. All positions are in the ring field's
// coordinates.
class CircleManager : public engine::Node {
public:
    static constexpr float MIN_GAP = 50.0f;            // between unlinked rings, edge to edge
    static constexpr float NEXT_RADIAN_MARGIN = 0.1f;  // from prev's horizontal
    static constexpr int SPECIAL_AFTER_RINGS = 15;
    // Nothing guarantees a free angle: after this many draws the last candidate is kept.
    static constexpr int MAX_PLACEMENT_TRIES = 200;

    // `field` is not retained; rings become its children and join its ring list.
    static CircleManager* create(CircleLayer* field);
    bool init() override;
    void initData();
    ~CircleManager() override;

    // Makes, places, links and registers one ring; never null. The last two arguments are
    // always 1 and have no effect.
    Circle* createNextCircle(Circle* prev, int radiusIndex, int = 1, int = 1);
    // Extends the chain from `from` until it leaves the screen or a formation is attached.
    void createRandomCircles(Circle* from, int = 1);
    int getNextCircleRandius();
    bool isCircleOutScreen(Circle* ring);
    bool canPlaceThisCircle(Circle* ring);
    float getNextRadian(int = 0, int = 0);
    engine::Vec2 getNextCirclePos(Circle* prev, Circle* ring);
    void createSpecialCircles(Circle* last);

    // Formations; each returns its first ring, placed at `anchor`.
    Circle* createCirclesShape1(const engine::Vec2& anchor);
    Circle* createCirclesShape2(const engine::Vec2& anchor);
    Circle* createCirclesShape3(const engine::Vec2& anchor);
    Circle* createCirclesShape4(const engine::Vec2& anchor);
    Circle* createCirclesShape5(const engine::Vec2& anchor);

    void updateCirclesColor(Circle* ring);
    void updateNextCircleColor(Circle* ring);
    void createHelpNextCircle(Circle* ring);
    Circle* getLastNextCircle(Circle* ring);

    std::vector<float>* getRealRadiusVec() { return &realRadiusVec; }
    const std::vector<engine::Color3B>& getCircleColors() const { return circleColors; }

    // Item pools: an item of the kind that is active, visible, opaque and has no parent.
    Enemy* getOrCreateEnemy();
    GadSprite* getOrCreateGadSprite();
    PowerSprite* getOrCreatePowerSprite();
    AwardStar* getOrCreateStar();
    const std::vector<Enemy*>& getEnemyPool() const { return enemyPool; }
    const std::vector<GadSprite*>& getGodSpPool() const { return godSpPool; }
    const std::vector<PowerSprite*>& getPowerSpPool() const { return powerSpPool; }
    const std::vector<AwardStar*>& getStarPool() const { return starPool; }

    CircleLayer* getCircleLayer() const { return circleLayer; }

    virtual engine::Color3B getCreateCircleColor() const { return createCircleColor; }
    virtual void setCreateCircleColor(const engine::Color3B& color) { createCircleColor = color; }
    virtual int getCreateNormalCircleNums() const { return createNormalCircleNums; }
    virtual void setCreateNormalCircleNums(int count) { createNormalCircleNums = count; }
    virtual int getMaxCircleSerialNum() const { return maxCircleSerialNum; }
    virtual void setMaxCircleSerialNum(int serial) { maxCircleSerialNum = serial; }

    CircleManager() = default;

private:
    Circle* takeRing(int radiusIndex);
    // Takes the formation's rings from the ring pool, places them on the field and links
    // them; returns them in table order (empty without a field).
    std::vector<Circle*> buildFormation(int shape, const engine::Vec2& anchor);
    // Builds the formation, numbers, populates and colours its rings as it asks, and adds
    // them to the field's ring list; empty without a field.
    std::vector<Circle*> placeFormation(int shape, const engine::Vec2& anchor);
    engine::Vec2 ringScreenOffset() const;

    CircleLayer* circleLayer = nullptr;     // not retained
    std::vector<float> realRadiusVec;       // radius of each step, 0-4
    std::vector<engine::Color3B> circleColors;  // the ten ring colours
    std::vector<AwardStar*> starPool;       // retained, never shrinks during a run
    std::vector<Enemy*> enemyPool;
    std::vector<PowerSprite*> powerSpPool;
    std::vector<GadSprite*> godSpPool;
    int radiusNum = 0;                      // number of radius steps
    engine::Color3B createCircleColor;      // colour of every ring made from now on
    int createNormalCircleNums = 0;         // ordinary rings since the start or the last formation
    int maxCircleSerialNum = 0;             // rings first entered by the hero in this game
};
