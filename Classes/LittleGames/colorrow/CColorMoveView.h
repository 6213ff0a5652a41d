#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class CallFunc;
class ScrollView;
}
class CColorRow;

// A stack of colour rows scrolling down; a row that leaves the bottom is reported, then moved
// back to the top with a new target unless recycling is stopped.
class CColorMoveView : public engine::Node {
public:
    static constexpr float kDefaultSpeed = 100.0f;
    static constexpr float kBackDuration = 0.3f;
    static constexpr const char* kStartRowImage = "main_yellow.png";
    static constexpr const char* kWhiteImage = "whiteBlock.png";

    static CColorMoveView* create(int width, int height, int columns, int rows);

    CColorMoveView(float width, float height, int columns, int rows);
    ~CColorMoveView() override;
    bool init() override;

    // Each setter retains the new call and releases the old one.
    virtual engine::CallFunc* getOnCycleCall() const { return m_onCycleCall.get(); }
    virtual void setOnCycleCall(engine::CallFunc* call);
    virtual engine::CallFunc* getOnCycleFinishedCall() const { return m_onCycleFinishedCall.get(); }
    virtual void setOnCycleFinishedCall(engine::CallFunc* call);

    void starGame();
    void stopGame();
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    void setisStopMove(bool stop) { m_isStopMove = stop; }
    bool getisStopMove() const { return m_isStopMove; }
    void setCurrentColor(const engine::Color3B& color);
    const engine::Color3B& getCurrentColor() const { return m_currentColor; }
    // Moves every row up so that a row that was not recycled is back at the bottom.
    void doBack();
    const engine::RefVector<CColorRow*>& getAllRows() const { return m_rows; }
    CColorRow* getCycleTarget() const { return m_cycleRow; }
    bool isStarted() const { return m_isStarted; }
    float getRowHeight() const { return m_height / static_cast<float>(m_rowsShown); }

    // Not used by the games here.
    void doRandTarget(int i);
    CColorRow* getTargetAtIndex(int i) const;
    int getCurRowIndex() const { return m_rowCounter; }
    void initPosition() {}

    void update(float dt) override;

private:
    // Held by value while it runs, as the call may replace itself.
    void runCall(engine::RefPtr<engine::CallFunc> call);

    float m_speed = kDefaultSpeed;    // points per second
    bool m_isStopMove = false;        // a row that leaves stays where it is
    [[maybe_unused]] bool m_isCycle = true;            // recycling switch; nothing changes it
    engine::RefPtr<engine::CallFunc> m_onCycleCall;         // a row has left
    engine::RefPtr<engine::CallFunc> m_onCycleFinishedCall; // after the recycling
    float m_width = 0.0f;
    float m_height = 0.0f;
    int m_columns = 0;
    int m_rowsShown = 0;
    engine::RefVector<CColorRow*> m_rows;  // lowest first
    engine::Color3B m_currentColor = engine::Color3B::BLACK;
    engine::ScrollView* m_scrollView = nullptr; // touch off; its container holds the rows
    engine::Node* m_container = nullptr;
    int m_rowCounter = -1;            // the next row index to hand out
    CColorRow* m_cycleRow = nullptr;  // the row that left in this frame
    bool m_isStarted = false;
};
