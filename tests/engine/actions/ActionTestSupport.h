#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/support/EngineTest.h"

namespace actiontest {

// A node that notes every setter an action reaches, the way a game node that overrides
// them would see it.
class RecordingNode : public engine::Node {
public:
    CREATE_FUNC(RecordingNode)

    void setPosition(const engine::Vec2& position) override { note("position"); Node::setPosition(position); }
    void setScaleX(float scale) override { note("scaleX"); Node::setScaleX(scale); }
    void setScaleY(float scale) override { note("scaleY"); Node::setScaleY(scale); }
    void setRotation(float degrees) override { note("rotation"); Node::setRotation(degrees); }
    void setSkewX(float degrees) override { note("skewX"); Node::setSkewX(degrees); }
    void setSkewY(float degrees) override { note("skewY"); Node::setSkewY(degrees); }
    void setVisible(bool visible) override { note("visible"); Node::setVisible(visible); }
    void setOpacity(uint8_t opacity) override { note("opacity"); Node::setOpacity(opacity); }
    void setColor(const engine::Color3B& color) override { note("color"); Node::setColor(color); }

    bool reached(const std::string& setter) const
    {
        for (const auto& name : setters)
            if (name == setter)
                return true;
        return false;
    }

    std::vector<std::string> setters;

private:
    void note(const char* setter) { setters.emplace_back(setter); }
};

// A scene on the stage and helpers to run actions on its nodes by frames or by seconds.
class ActionTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
    }

    template <class T = engine::Node>
    T* addNode()
    {
        T* node = T::create();
        scene->addChild(node);
        return node;
    }

    // The first frame after runAction starts an action (its time is 0 there); this steps
    // that frame and then enough frames for `seconds` of action time.
    void startAndRun(float seconds)
    {
        step(1);
        advance(seconds);
    }
    // Steps the frames of `seconds` of action time.
    void advance(float seconds)
    {
        step(static_cast<int>(std::lround(seconds / kFrame)));
    }

    engine::Scene* scene = nullptr;
};

} // namespace actiontest
