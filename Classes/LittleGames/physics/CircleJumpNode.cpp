/*
 * Builds a ring from a front and a back picture and gives it invisible physics shapes: a round
 * obstacle at the top and bottom of the rim and a sensor box at mid-height. Once on stage it can
 * be stepped up and down within a range around the height at which it entered.
 */
#include "LittleGames/physics/CircleJumpNode.h"

#include "LittleGames/physics/OneTapPhysics.h"
#include "app/GameConfig.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/physics/PhysicsBody.h"

using namespace engine;

CircleJumpNode* CircleJumpNode::create(bool isVerticalMoving)
{
    auto* ring = new CircleJumpNode();
    ring->setIsVerticalMoving(isVerticalMoving);
    if (!ring->init()) {
        delete ring;
        return nullptr;
    }
    ring->autorelease();
    return ring;
}

bool CircleJumpNode::init()
{
    if (!Node::init())
        return false;
    Sprite* front = Sprite::create(FRONT_IMAGE);
    if (front == nullptr)
        front = Sprite::create();
    // Must come before the slabs, which are placed by fractions of this node's size.
    setContentSize(front->getContentSize());
    front->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    front->setPosition(Vec2::ZERO);
    addChild(front);

    Sprite* back = Sprite::create(BACK_IMAGE);
    // Handed over through the setter; init does not add it as a child itself.
    setAssociatedBackedSprite(back != nullptr ? back : Sprite::create());

    const Size rim(RIM_SIZE, RIM_SIZE);
    addHiddenSlab(rim, perVec(0.5f, TOP_RIM_Y, this), -1)
        ->setPhysicsBody(OneTapPhysics::createObstacleCircle(RIM_SIZE / 2));
    addHiddenSlab(rim, perVec(0.5f, BOTTOM_RIM_Y, this), -1)
        ->setPhysicsBody(OneTapPhysics::createObstacleCircle(RIM_SIZE / 2));
    const Size sensor(SENSOR_WIDTH, SENSOR_HEIGHT);
    addHiddenSlab(sensor, perVec(SENSOR_X, 0.5f, this), 0)->setPhysicsBody(OneTapPhysics::createSensorBox(sensor));
    return true;
}

Node* CircleJumpNode::addHiddenSlab(const Size& size, const Vec2& position, int zOrder)
{
    Scale9Sprite* slab = OneTapPhysics::createSlab(size);
    slab->setPosition(position);
    slab->setVisible(false);
    addChild(slab, zOrder);
    return slab;
}

void CircleJumpNode::onEnter()
{
    Node::onEnter();
    // The range is centred on the height at entry, so the ring must be positioned before it
    // enters.
    m_upperLimit = getPositionY() + MOVE_RANGE;
    m_lowerLimit = getPositionY() - MOVE_RANGE;
}

void CircleJumpNode::changePosY(float dy)
{
    // The limit is tested before the step, so the ring may pass it by less than dy: with a limit
    // of 100, 98 plus 5 gives 103, and the next call turns round and returns to 98.
    const bool keep = m_isMovingUp ? getPositionY() < m_upperLimit : getPositionY() > m_lowerLimit;
    if (!keep)
        m_isMovingUp = !m_isMovingUp;
    setPositionY(getPositionY() + (m_isMovingUp ? dy : -dy));
}
