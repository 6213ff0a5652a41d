#pragma once

#include <functional>
#include <vector>

#include "LittleGames/huan/BasicLayer.h"
#include "engine/math/Vec2.h"

namespace engine {
class Sprite;
}

class Circle;
class CircleManager;
class GameLayer;
class Hero;

// The ring runner's play field and its rule. The hero runs on one ring, inside or outside;
// a tap moves it into a linked ring within reach or flips it to the other side; every frame
// the field tests the hero against the linked rings and the items of its ring. The field
// scrolls by moving itself, so a ring's position plus the field's is its place on screen.
class CircleLayer : public BasicLayer {
public:
    static constexpr int CIRCLE_MANAGER_Z_ORDER = 2;
    static constexpr int HERO_Z_ORDER = 99;
    static constexpr int TAP_TIP_Z_ORDER = 1;
    static constexpr int BURST_Z_ORDER = -1;
    static constexpr float JUMP_REACH = 20.0f;        // beyond a linked ring's line
    static constexpr float SCROLL_SPEED = 400.0f;     // points per second, on average
    static constexpr float FIRST_SOLID_MARGIN = 50.0f;
    static constexpr float PICKUP_FADE_SECONDS = 0.05f;
    static constexpr float COIN_EFFECT_SECONDS = 0.1f;
    static constexpr float GAD_SECONDS = 8.0f;
    static constexpr float REVIVE_GAD_SECONDS = 5.0f;

    // Game-over causes.
    static constexpr int CAUSE_SOLID = 1;
    static constexpr int CAUSE_ENEMY = 2;
    static constexpr int CAUSE_RING = 3;

    CREATE_FUNC(CircleLayer);

    bool init() override;
    void initData();
    void initView();
    void update(float dt) override;
    // Pickups still fading out are removed and freed first: their rings are pooled for the
    // next run, and a stopped fade would leave them behind on those rings.
    void cleanup() override;

    void testCollsion();
    void jumpHero();
    Circle* jumpToNextCircle();
    void moveHeroCircleToCeneter();
    void gameOver(int cause);
    void testCoinEffectEnd(float dt);
    void reviveGame();

    virtual void helpUpdate(float dt);
    void testHelpCollsion();

    virtual CircleManager* getCircleManager() const { return circleManager; }
    virtual void setCircleManager(CircleManager* manager) { circleManager = manager; }
    virtual Circle* getHeroCircle() const { return heroCircle; }
    virtual void setHeroCircle(Circle* ring) { heroCircle = ring; }
    virtual bool getCanTestHelpColision() const { return canTestHelpColision; }
    virtual void setCanTestHelpColision(bool can) { canTestHelpColision = can; }

    // The rings of the field, in the order they were registered; the chain generator and the
    // ring pool edit it in place.
    std::vector<Circle*>* getCirclesVec() { return &circlesVec; }
    Hero* getHero() const { return hero; }

    bool getIsGameOver() const { return isGameOver; }
    bool getIsMovingToCenter() const { return isMovingToCenter; }
    engine::Sprite* getTapTipSprite() const { return tapTipSprite; }

    CircleLayer() = default;

private:
    // The hero's ring gets a fresh circular motion, from `startRadian`, in the hero's direction.
    void runHeroOnCircle(float startRadian);
    // An item's place in the field from its place in `ring`.
    engine::Vec2 itemPosInField(Circle* ring, engine::Node* item) const;
    // Fades a pickup out, then removes it and frees it for its pool.
    template <class Item>
    void releasePickup(Item* item);
    // The end of a pickup's fade: it leaves its ring and goes back to its pool.
    void finishPickup(engine::Node* item);
    void testLinkedRings(const engine::Vec2& anchor, float height, bool gad);
    bool testEnemies(bool inside, bool gad);
    void testStars(GameLayer* scene, bool inside);
    void testGadSprites(bool inside);
    void testPowerSprites(GameLayer* scene, bool inside);

    CircleManager* circleManager = nullptr;  // child at CIRCLE_MANAGER_Z_ORDER
    Circle* heroCircle = nullptr;            // the ring the hero runs on
    bool canTestHelpColision = false;        // the tutorial's collision test is armed
    std::vector<Circle*> circlesVec;         // the rings of the field
    Hero* hero = nullptr;                    // child at HERO_Z_ORDER
    engine::Sprite* tapTipSprite = nullptr;  // the "tapTip" hint until the first tap
    engine::Vec2 moveTarget;                 // where the field scrolls to
    bool isMovingToCenter = false;           // a scroll runs
    bool isGameOver = false;                 // the run has ended
    bool canShowCoinEffect = true;           // a star pickup may start the re-arm timer

    struct CollectingPickup {
        engine::Node* item;           // a child of its ring, fading out
        std::function<void()> handBack; // removes it from the ring and frees it for its pool
    };
    std::vector<CollectingPickup> collectingPickups; // collected, not yet removed
};
