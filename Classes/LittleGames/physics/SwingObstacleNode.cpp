/*
 * Builds one row of two bars with a scoring sensor above their gap and, for some later rows,
 * slides the bars. create() stores the index before init(), because initView() picks the gap's
 * place and the sliding from it. After that the owner calls updateOne() with each frame's time; a
 * row not picked for sliding ignores it.
 */
#include "LittleGames/physics/SwingObstacleNode.h"

#include "LittleGames/physics/OneTapPhysics.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"

using namespace engine;

SwingObstacleNode* SwingObstacleNode::create(int index)
{
    auto* row = new SwingObstacleNode();
    row->setIndex(index);
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool SwingObstacleNode::init()
{
    if (!Node::init())
        return false;
    initView();
    return true;
}

void SwingObstacleNode::initView()
{
    const float width = SceneManager::getInstance()->getWinSize().width;
    m_centerPosX = width / 2;
    if (m_index > ROWS_WITH_MIDDLE_GAP)
        m_centerPosX = static_cast<float>(Random::randomReal(width * GAP_LOWEST, width * GAP_HIGHEST));

    // Each bar's centre lies half a bar plus half the gap from the gap's centre. In a 640-point
    // window with the centre at 320, the left bar is centred at -150 and ends at 170, and the
    // right one is centred at 790 and starts at 470.
    m_leftBar = addBar(m_centerPosX - (width + GAP) / 2, 0);
    const float height = m_leftBar->getContentSize().height;
    setContentSize(Size(width, height));
    m_rightBar = addBar(m_centerPosX + (width + GAP) / 2, m_leftBar->getScaleX());

    const Size sensorSize(SENSOR_WIDTH, SENSOR_HEIGHT);
    Scale9Sprite* sensor = OneTapPhysics::createSlab(sensorSize);
    sensor->setPosition(m_centerPosX, height + SENSOR_ABOVE);
    sensor->setVisible(false);
    sensor->setPhysicsBody(OneTapPhysics::createSensorBox(sensorSize));
    addChild(sensor, 0);

    if (m_index >= FIRST_SLIDING_INDEX) {
        m_slideMax = m_leftBar->getPositionX() + SLIDE_RANGE;
        m_slideMin = m_leftBar->getPositionX() - SLIDE_RANGE;
        m_isMoving = Random::randomInt() % 4 == 1;
        m_isMovingLeft = Random::randomInt() % 2 == 1;
    }
}

// Each bar is stretched to the window's width, so the two reach past the window's edges.
// A scale of 0 asks for the one that does that.
Sprite* SwingObstacleNode::addBar(float x, float scaleX)
{
    Sprite* bar = zem_CreateSprite(BAR_IMAGE);
    const Size image = bar->getContentSize();
    const float width = SceneManager::getInstance()->getWinSize().width;
    if (scaleX <= 0)
        scaleX = image.width > 0 ? width / image.width : 1.0f;
    bar->setScaleX(scaleX);
    bar->setPosition(x, 0);
    // A picture without a size falls back to the window's width and a height of 1 for the body.
    const Size drawn(image.width > 0 ? image.width * scaleX : width, image.height > 0 ? image.height : 1.0f);
    bar->setPhysicsBody(OneTapPhysics::createObstacleBox(drawn));
    addChild(bar, 1);
    return bar;
}

void SwingObstacleNode::updateOne(float dt)
{
    if (!m_isMoving)
        return;
    const float step = SLIDE_SPEED * dt;
    const float x = m_leftBar->getPositionX();
    // Tests only the bound the bars are heading for, so a bar that overshoots by part of a step
    // turns once and does not flip back on the next frame.
    const bool keep = m_isMovingLeft ? x < m_slideMax : x > m_slideMin;
    if (!keep)
        m_isMovingLeft = !m_isMovingLeft;
    const float dx = m_isMovingLeft ? step : -step;
    m_leftBar->setPositionX(m_leftBar->getPositionX() + dx);
    m_rightBar->setPositionX(m_rightBar->getPositionX() + dx);
}
