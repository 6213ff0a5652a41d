/*
 * Builds a pair of bars with a gap at a random height and a hidden sensor filling the gap, and
 * lets pairs of the moving type drift up and down as a whole. Index and type are set before init.
 * The drift limits are taken on entering the stage, and updateOne has to be called each frame
 * after that.
 */
#include "LittleGames/physics/FlapObstacleNode.h"

#include "LittleGames/physics/OneTapPhysics.h"
#include "app/GameConfig.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

FlapObstacleNode* FlapObstacleNode::create(int index, const FlapObstacleType& type)
{
    auto* pair = new FlapObstacleNode();
    pair->setIndex(index);
    pair->setObstacleType(type);
    if (!pair->init()) {
        delete pair;
        return nullptr;
    }
    pair->autorelease();
    return pair;
}

bool FlapObstacleNode::init()
{
    if (!Node::init())
        return false;
    initView();
    return true;
}

void FlapObstacleNode::initView()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    setContentSize(Size(WIDTH, win.height * HEIGHT));
    m_centerPosY = static_cast<float>(Random::randomReal(win.height * GAP_LOWEST, win.height * GAP_HIGHEST));

    // Each bar is as high as the window, so with the pair at y 0 its far end stays out of view
    // wherever the gap falls.
    const Size barSize(WIDTH, win.height);
    m_topBar = createBar(barSize);
    m_bottomBar = createBar(barSize);
    // The anchors sit on the gap's edges, so the top bar grows upward and the bottom bar downward
    // from them.
    m_topBar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    m_topBar->setPosition(0, m_centerPosY + GAP / 2);
    m_bottomBar->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    m_bottomBar->setPosition(0, m_centerPosY - GAP / 2);

    const Size sensorSize(SENSOR_WIDTH, GAP);
    Scale9Sprite* sensor = OneTapPhysics::createSlab(sensorSize);
    sensor->setPosition(SENSOR_X, m_centerPosY);
    sensor->setVisible(false);
    sensor->setPhysicsBody(OneTapPhysics::createSensorBox(sensorSize));
    addChild(sensor, 0);
}

// The bars are anchored at a corner and a body sits at its node's anchor, so each bar's body
// rides on an empty child at the bar's middle.
Scale9Sprite* FlapObstacleNode::createBar(const Size& size)
{
    Scale9Sprite* bar = OneTapPhysics::createSlab(size);
    const Color4B colour = OneTapPhysics::getObstacleColor();
    bar->setColor(Color3B(colour.r, colour.g, colour.b));
    Sprite* holder = Sprite::create();
    holder->setContentSize(size);
    holder->setPosition(perVec(0.5f, 0.5f, bar));
    holder->setPhysicsBody(OneTapPhysics::createObstacleBox(size));
    bar->addChild(holder);
    addChild(bar, 1);
    return bar;
}

void FlapObstacleNode::onEnter()
{
    Node::onEnter();
    if (m_obstacleType != FlapObstacleType_Moving)
        return;
    // The range is measured from the height held at this moment, so the pair must be positioned
    // before it is added.
    m_lowerLimit = getPositionY() - MOVE_RANGE;
    m_upperLimit = getPositionY() + MOVE_RANGE;
    m_isMovingUp = Random::randomInt() % 2 == 1;
}

void FlapObstacleNode::updateOne(float dt)
{
    if (m_obstacleType != FlapObstacleType_Moving)
        return;
    const float step = MOVE_SPEED * dt;
    // Only the limit ahead is tested, and before the step, so the pair can overshoot by up to one
    // step. With an upper limit of 60 and a step of 4, it goes from 58 to 62, then turns on the
    // next call and returns to 58.
    const bool keep = m_isMovingUp ? getPositionY() < m_upperLimit : getPositionY() > m_lowerLimit;
    if (!keep)
        m_isMovingUp = !m_isMovingUp;
    setPositionY(getPositionY() + (m_isMovingUp ? step : -step));
}
