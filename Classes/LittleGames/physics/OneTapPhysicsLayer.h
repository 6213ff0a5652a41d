#pragma once

#include "LittleGames/physics/OneTapListeners.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class PhysicsBody;
class PhysicsContact;
class PhysicsWorld;
class Scale9Sprite;
class Sprite;
class Touch;
enum class KeyCode : int;
}

// The frame of a one-tap physics game on a scene with a physics world: a ball thrown up by
// each tap, obstacles that scroll past and carry bodies, a contact callback that ends the run
// or scores from the sum of the two bodies' tags, the score label, and the end of the run with
// the error sound, a pause of a second and the challenge results.
//
// Ready from entering the stage to the first tap (the ball bobs, the guide shows), running
// from the first tap (the per-frame update scrolls and spawns), over from gameOver() (taps and
// contacts are ignored, the ball falls). The back key pops the scene in any state.
class OneTapPhysicsLayer : public engine::Layer {
public:
    static constexpr float START_HORIZONTAL_SPEED = 150.0f;  // points per second
    static constexpr float FIRST_SPAWN_FRACTION = 0.3f;      // of the window width
    static constexpr float JUMP_SPEED = 750.0f;              // points per second, upward
    static constexpr float BOB_HEIGHT = 25.0f;               // points
    static constexpr float BOB_LEG = 0.25f;                  // seconds
    static constexpr float BOB_PAUSE = 0.05f;                // seconds
    static constexpr float BALL_X = 0.3f;                    // of the window width
    static constexpr float BALL_Y = 0.5f;                    // of the window height
    static constexpr float GROUND_HEIGHT = 0.2f;             // of the window height
    static constexpr float SCORE_Y = 0.93f;                  // of the window height
    static constexpr const char* GUIDE_IMAGE = "img/challenge/circle/guide.png";
    static constexpr const char* UPDATE_KEY = "updateOne";
    static constexpr const char* GAME_OVER_KEY = "onGameOver";

    OneTapPhysicsLayer();
    ~OneTapPhysicsLayer() override;

    virtual engine::PhysicsWorld* getWord() const { return m_world; }
    virtual void setWord(engine::PhysicsWorld* world) { m_world = world; }
    virtual engine::PhysicsBody* getGroudBody() const { return m_groudBody; }
    virtual void setGroudBody(engine::PhysicsBody* body) { m_groudBody = body; }
    virtual float getHorizontialSpeed() const { return m_horizontalSpeed; }
    virtual void setHorizontialSpeed(float speed) { m_horizontalSpeed = speed; }

    void onEnter() override;
    void onExit() override;
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // The tap; returns whether the touch is claimed.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual bool onContactBegin(engine::PhysicsContact& contact);
    virtual void onJumped();
    virtual void updateOne(float dt) = 0;
    virtual void gameOver();
    void onGameOver(float dt);

    bool isStarted() const { return m_started; }
    bool isOver() const { return m_over; }
    int getScore() const { return m_score; }
    engine::Sprite* getBall() const { return m_ball; }
    engine::Sprite* getGuide() const { return m_guide; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    engine::Scale9Sprite* getGroundBlock() const { return m_groundBlock; }
    const engine::RefVector<engine::Node*>& getObstacles() const { return m_obstacles; }
    float getSpawnCountdown() const { return m_spawnCountdown; }

protected:
    // The fixed scenery of the frame, in its order; games call the steps they have.
    virtual void initView();
    void addBackground();
    void addScoreLabel();
    // The ground block: window-wide, `heightFraction` of the window high, centred on y = 0.
    void addGroundBlock(float heightFraction);
    void addGroundLine();
    void addBall(const engine::Vec2& position, int zOrder);
    void addGuide();
    // Ring jump keeps its ball between the halves of a ring; flap draws it over everything.
    virtual int ballZOrder() const { return 1; }
    void startIdleBob();
    // The sensor of an obstacle not yet passed was reached.
    virtual void onSensorReached(engine::Node* obstacle) = 0;
    void showScore();
    void scheduleHandOffOnce();

    engine::PhysicsWorld* m_world = nullptr;     // the scene's world; the scene owns it
    engine::PhysicsBody* m_groudBody = nullptr;  // the ground block's body; the block owns it
    float m_horizontalSpeed = START_HORIZONTAL_SPEED; // points per second, scroll to the left
    bool m_started = false;                      // from the first tap
    bool m_over = false;                         // from gameOver()
    engine::Sprite* m_guide = nullptr;           // the tap hint; a child
    engine::Sprite* m_ball = nullptr;            // carries the ball body; a child
    float m_spawnCountdown = 0.0f;               // points of scrolling until the next spawn
    engine::RefVector<engine::Node*> m_obstacles; // live obstacles, oldest first
    int m_score = 0;
    engine::Label* m_scoreLabel = nullptr;       // a child; null without its digit strip
    engine::Scale9Sprite* m_groundBlock = nullptr; // a child

private:
    void addListeners();

    OneTapListeners m_listeners;  // installed while on the stage
    bool m_handedOff = false;     // the results have been asked for; never twice

};
