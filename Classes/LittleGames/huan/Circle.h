#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Label;
}

class AwardStar;
class CircleManager;
class Enemy;
class GadSprite;
class MyDrawNode;
class PowerSprite;
class SolidCircle;

// One ring of the ring runner: the ring image of a radius step, a growing disc and a number
// label at its centre, its links along the chain and the items placed on it.
//
// Ring-local coordinates have their origin at the lower-left corner of the 2r x 2r box, so
// the centre is (r, r). Angles are radians, anticlockwise from +x. An item at angle a stands
// at getContactPos(a), turned by -(a * 57.29578 + 90) engine degrees.
class Circle : public engine::Sprite {
public:
    static constexpr int SOLID_Z_ORDER = 0;
    static constexpr int ENEMY_Z_ORDER = 99;
    static constexpr int PICKUP_Z_ORDER = 100;
    static constexpr int LABEL_Z_ORDER = 102;
    static constexpr float SOLID_START_RADIUS = 50.0f;
    static constexpr float SOLID_GROWTH_PER_SECOND = 6.0f;
    static constexpr float DEGREES_PER_RADIAN = 57.29578f;
    static constexpr float ITEM_CORRECT_ANGLE = 90.0f;

    static Circle* create(int radiusIndex, float radius);
    bool init() override;
    void initData();
    void initView();
    ~Circle() override;

    // A recycled ring: a new step and radius, the disc and label centred and hidden.
    void updateRadius(int radiusIndex, float radius);
    // The growth step: a new image and radius; the disc and label stay as they are shown.
    void toNextRadius(float radiusIndex, float radius);

    // The label shows `shown`, or the serial when `shown` is 0.
    void setSerialNum(int serial, int shown);
    int getSerialNum() const { return serialNum; }
    void setSerialLabelVisible(bool visible);
    void setSerialNumLabelBlue();

    void setSolidCircleVisible(bool visible);
    // Tints the ring and its disc; the colour becomes drawColor with alpha 255.
    void setColor(const engine::Color3B& color) override;
    void updateDrawColor(const engine::Color4B& color);
    void updateDrawSelf();
    const engine::Color4B& getDrawColor() const { return drawColor; }

    // Links.
    void cononectNext(Circle* ring);
    void cononectPre(Circle* ring);
    // `other` follows this ring: it joins the next links here, this ring its previous links.
    void connectMutual(Circle* other);
    bool testHasConnect(Circle* other) const;
    std::vector<Circle*>& getNextConnectCircles() { return nextConnectCircles; }
    std::vector<Circle*>& getPreConnectCircles() { return preConnectCircles; }
    // Follows first next links from `ring` to the end of that branch.
    static Circle* getLastNextCircle(Circle* ring);

    // Geometry.
    // The direction from `other`'s centre to this ring's centre, in (0, 2*pi].
    float getNextCircleStartRadian(Circle* other) const;
    engine::Vec2 getContactPos(float radian) const;
    // The ring-local points facing the previous and the next ring, when there is exactly one
    // of each; empty otherwise.
    std::vector<engine::Vec2> getPreAndNextPos() const;

    // Items.
    std::vector<Enemy*>& getEnemyVec() { return enemyVec; }
    std::vector<AwardStar*>& getStarVec() { return starVec; }
    std::vector<GadSprite*>& getGodSpVec() { return godSpVec; }
    std::vector<PowerSprite*>& getPowerSpVec() { return powerSpVec; }
    void addOthers();
    void addSpeedEnemy(bool inside, float speed, int count);
    void addFixEnemy(bool inside, int count, float baseRadian);
    void addGadSprite(bool inside);
    void addPowerSprite(bool inside);
    void addStar(bool inside, int count, float baseRadian);
    void addStealthEnemy(bool inside, float speed);

    // Back to the fresh state: unlinked, items returned to their pools, data reset, disc reset.
    void clearSelfInfo();

    virtual int getRadiusIndex() const { return radiusIndex; }
    virtual void setRadiusIndex(int index) { radiusIndex = index; }
    virtual float getRadius() const { return radius; }
    virtual void setRadius(float value) { radius = value; }
    virtual float getPreStartRadian() const { return preStartRadian; }
    virtual void setPreStartRadian(float radian) { preStartRadian = radian; }
    virtual float getNextStartRadian() const { return nextStartRadian; }
    virtual void setNextStartRadian(float radian) { nextStartRadian = radian; }
    virtual SolidCircle* getSolidCircle() const { return solidCircle; }
    virtual void setSolidCircle(SolidCircle* disc) { solidCircle = disc; }
    virtual bool getIsToUpCell() const { return isToUpCell; }
    virtual void setIsToUpCell(bool up) { isToUpCell = up; }
    virtual MyDrawNode* getCircleDrawNode() const { return circleDrawNode; }
    virtual void setCircleDrawNode(MyDrawNode* node) { circleDrawNode = node; }
    virtual Circle* getToBigCircle() const { return toBigCircle; }
    virtual void setToBigCircle(Circle* ring) { toBigCircle = ring; }
    virtual bool getCanUpdateSolidCicle() const { return canUpdateSolidCicle; }
    virtual void setCanUpdateSolidCicle(bool can) { canUpdateSolidCicle = can; }
    virtual bool getCanCreateOtherConnectCircle() const { return canCreateOtherConnectCircle; }
    virtual void setCanCreateOtherConnectCircle(bool can) { canCreateOtherConnectCircle = can; }
    virtual bool getIsActive() const { return isActive; }
    virtual void setIsActive(bool active) { isActive = active; }

    engine::Label* getSerialLabel() const { return serialLabel; }

    Circle() = default;

private:
    // The chain generator that holds the item pools: the one of the ring field this ring is on.
    CircleManager* findCircleManager() const;
    void showRingFrame();
    // A fixed or blinking enemy, a growth or a shield pickup lies within two of its widths.
    bool isPickupSpotTaken(const engine::Vec2& p) const;
    // The item's place and turn for angle `radian` on this ring.
    void placeOnRing(engine::Node* item, const engine::Vec2& pos, float radian) const;
    // Puts a pickup taken by `take` from the pools on a free spot of the ring and in `list`;
    // `awayFromLinks` keeps it off the spots where the linked rings touch this one.
    template <class Pickup, class Take>
    void addPickup(bool inside, bool awayFromLinks, std::vector<Pickup*>& list, Take take, const char* what);

    int radiusIndex = 0;                 // radius step 0-4
    float radius = 0.0f;                 // points
    float preStartRadian = 0.0f;         // where the previous ring touches this one
    float nextStartRadian = 0.0f;        // where the next ring touches this one
    SolidCircle* solidCircle = nullptr;  // the disc child, made once in initView
    bool isToUpCell = false;             // last entered along a next link (true) or a previous one
    MyDrawNode* circleDrawNode = nullptr;  // optional band drawing; nothing sets it
    Circle* toBigCircle = nullptr;       // grows a step when a growth pickup here is taken
    bool canUpdateSolidCicle = true;     // the disc may grow while the hero is here
    bool canCreateOtherConnectCircle = true;  // the chain may be extended from here
    bool isActive = true;                // in use; false while it waits in the ring pool
    int serialNum = -1;                  // number in the chain, -1 when unset
    engine::Label* serialLabel = nullptr;  // the number label child
    std::vector<AwardStar*> starVec;     // not owned: the pools keep the items
    std::vector<Enemy*> enemyVec;
    std::vector<Circle*> preConnectCircles;   // not owned: the ring pool keeps the rings
    std::vector<Circle*> nextConnectCircles;
    std::vector<GadSprite*> godSpVec;
    std::vector<PowerSprite*> powerSpVec;
    engine::Color4B drawColor{247, 151, 70, 255};  // the ring's colour, shared with the disc
};
