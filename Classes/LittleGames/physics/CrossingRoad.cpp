/*
 * Builds one band of ground from the bottom up: a grass strip, then tarmac with dashes and one
 * child lane per 85 points, or two grass strips when there are no lanes. The lane count has to be
 * set before init, which reads it once to lay everything out. Afterwards the road only passes the
 * frame time on to its lanes.
 */
#include "LittleGames/physics/CrossingRoad.h"

#include "LittleGames/physics/CrossingRoadLine.h"
#include "LittleGames/physics/OneTapPhysics.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

const Color4B kGrass(189, 244, 102, 255);
const Color4B kGrassLight(181, 236, 94, 255);
const Color4B kTarmac(82, 88, 101, 255);
const Color3B kDash(124, 133, 152);

LayerColor* strip(const Color4B& colour, float width, float height, float y)
{
    LayerColor* layer = LayerColor::create(colour, width, height);
    layer->setPosition(0, y);
    return layer;
}

} // namespace

CrossingRoad* CrossingRoad::create(int lanes)
{
    auto* road = new CrossingRoad();
    road->setLinesCount(lanes);
    if (!road->init()) {
        delete road;
        return nullptr;
    }
    road->autorelease();
    return road;
}

bool CrossingRoad::init()
{
    if (!Node::init())
        return false;
    const float width = SceneManager::getInstance()->getWinSize().width;
    const int lanes = m_linesCount > 0 ? m_linesCount : 0;
    // Three lanes give 85 * 4 = 340 points, the grass strip included. The next road is stacked on
    // this height.
    setContentSize(Size(width, lanes > 0 ? STRIP * (lanes + 1) : GRASS_BAND));
    addChild(strip(kGrass, width, STRIP, 0));
    if (lanes == 0) {
        addChild(strip(kGrassLight, width, STRIP, STRIP));
        return true;
    }
    addChild(strip(kTarmac, width, STRIP * lanes, STRIP));
    // Dashes start at the second lane, so a single lane has none. Row i lies where lane i begins,
    // at thirds' middles: 1/6, 3/6 and 5/6 of the width.
    for (int i = 1; i < lanes; ++i) {
        for (int j = 0; j < DASHES_PER_LINE; ++j) {
            Scale9Sprite* dash = OneTapPhysics::createSlab(Size(DASH_WIDTH, DASH_HEIGHT));
            dash->setColor(kDash);
            dash->setPosition(width * (j + 0.5f) / DASHES_PER_LINE, STRIP * (i + 1));
            addChild(dash);
        }
    }
    for (int k = 0; k < lanes; ++k) {
        const auto type = static_cast<CrossingCarType>(Random::randomInt() % CrossingCarType_Count);
        CrossingRoadLine* lane = CrossingRoadLine::create(type);
        // One missing lane fails the whole road, and create then deletes it.
        if (lane == nullptr)
            return false;
        lane->setPosition(0, STRIP * (k + 1));
        addChild(lane);
        m_lines.push_back(lane);
    }
    return true;
}

void CrossingRoad::updateOne(float dt)
{
    for (CrossingRoadLine* lane : m_lines)
        lane->updateOne(dt);
}
