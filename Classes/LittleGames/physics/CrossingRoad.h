#pragma once

#include <vector>

#include "engine/scene/Node.h"

class CrossingRoadLine;

// One band of ground: a grass strip under one to six lanes with dashed lines between them,
// or, without lanes, a grass band of two strips.
class CrossingRoad : public engine::Node {
public:
    static constexpr float STRIP = 85.0f;          // points, a lane or a grass strip
    static constexpr float GRASS_BAND = 170.0f;    // points, a road without lanes
    static constexpr float DASH_WIDTH = 120.0f;
    static constexpr float DASH_HEIGHT = 15.0f;
    static constexpr int DASHES_PER_LINE = 3;

    // Null when a lane cannot be made.
    static CrossingRoad* create(int lanes);
    bool init() override;

    virtual int getLinesCount() const { return m_linesCount; }
    virtual void setLinesCount(int count) { m_linesCount = count; }

    // Each lane moves its car.
    void updateOne(float dt);
    const std::vector<CrossingRoadLine*>& getLines() const { return m_lines; }

private:
    int m_linesCount = 0;
    std::vector<CrossingRoadLine*> m_lines; // bottom lane first; children, not owned here
};
