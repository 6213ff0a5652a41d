#pragma once

#include "LittleGames/physics/OneTapPhysics.h"
#include "LittleGames/physics/OneTapPhysicsLayer.h"

namespace engine {
class Label;
class Scene;
}
class SwingObstacleNode;

// Swing: the ball hangs low in the window and only moves sideways, speeding up toward its
// drift side; each tap switches the side. Rows of bars fall from the top, each with a gap the
// ball must pass through for a point. A bar ends the run: the ball drops to the ground and
// the results come a second after it lands.
class SwingScene : public OneTapPhysicsLayer {
public:
    static constexpr float VERTICAL_MOVE_SPEED = 300.0f; // points per second, rows and ground
    // Points per second added each frame toward the drift side: a change per frame, not per
    // second, so the swing is tied to the fixed 60 frames per second of the logic.
    static constexpr float DRIFT_STEP = 10.0f;
    static constexpr float BALL_Y = 0.35f;               // of the window height
    static constexpr float GROUND_HEIGHT = 0.3f;         // of the window height
    static constexpr float FIRST_ROW_Y = 0.75f;          // of the window height
    static constexpr float ROW_SPACING = 0.4f;           // of the window height
    static constexpr int ROWS_KEPT = 6;
    static constexpr int ROW_Z_ORDER = 2;
    static constexpr float LANDING_SPEED = 100.0f;       // points per second, the most a landing keeps
    static constexpr float SQUASH = 0.7f;
    static constexpr float SQUASH_TIME = 0.1f;           // seconds each way
    static constexpr float GROUND_RETURN_TIME = 0.15f;   // seconds
    static constexpr float ROWS_LIFT_TIME = 0.5f;        // seconds
    static constexpr float SPIN_TIME = 0.35f;            // seconds
    static constexpr float GUIDE_FONT_SIZE = 42.0f;
    static constexpr const char* ARROW_FRAME = OneTapPhysics::ARROW_IMAGE;
    static constexpr const char* GUIDE_KEY = "swing_guide";

    static engine::Scene* createPhysicsScene();
    CREATE_FUNC(SwingScene)
    SwingScene();

    virtual float getVerticalMoveSpeed() const { return m_verticalMoveSpeed; }
    virtual void setVerticalMoveSpeed(float speed) { m_verticalMoveSpeed = speed; }
    virtual bool getIsDirectLeft() const { return m_isDirectLeft; }
    virtual void setIsDirectLeft(bool left) { m_isDirectLeft = left; }

    bool onContactBegin(engine::PhysicsContact& contact) override;
    // A tap is a swing.
    void onJumped() override { onSwing(); }
    void onSwing();
    void updateOne(float dt) override;
    void gameOver() override;
    void passObstacle(SwingObstacleNode* row, bool bonus);

    engine::Sprite* getLeftArrow() const { return m_leftArrow; }
    engine::Sprite* getRightArrow() const { return m_rightArrow; }
    engine::Label* getGuideLabel() const { return m_guideLabel; }
    float getNextRowY() const { return m_nextRowY; }
    bool isGroundGone() const { return m_groundGone; }

protected:
    void initView() override;
    void onSensorReached(engine::Node* obstacle) override;

private:
    void addArrows();
    void addGuideLabel();
    void addObstacles();
    void addOneObstacle();
    void showDriftArrow();

    float m_verticalMoveSpeed = VERTICAL_MOVE_SPEED; // points per second
    bool m_isDirectLeft = false;      // the ball speeds up toward smaller x
    engine::Label* m_guideLabel = nullptr;  // a child
    engine::Sprite* m_leftArrow = nullptr;  // children of the ball
    engine::Sprite* m_rightArrow = nullptr;
    float m_nextRowY = 0.0f;          // points, where the next row goes
    int m_nextRowIndex = 1;
    bool m_groundGone = false;        // the ground block has scrolled below the window
};
