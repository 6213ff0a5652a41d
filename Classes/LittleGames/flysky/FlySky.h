#pragma once

#include "common/CSingleton.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class PhysicsBody;
class PhysicsContact;
class PhysicsWorld;
class Scale9Sprite;
class Scene;
class Sprite;
class Touch;
}
class Obstacle;

// The jumping ball (challenge kind 5): each tap throws the ball upward through a column of
// moving obstacles while the view follows it; every obstacle risen past scores 1. Touching an
// obstacle or falling off the bottom ends the run with a short fall; when the ball lands on the
// ground the error sounds and, half a second later, the challenge results take over. The
// layer made last stands as the current instance of CSingleton<FlySky> until it goes.
class FlySky : public engine::Layer, public CSingleton<FlySky> {
public:
    static constexpr int CHALLENGE_KIND = 5;
    // Body tags; a contact is told by the sum of its two tags.
    static constexpr int TAG_GROUND = 1;
    static constexpr int TAG_BALL = 2;
    static constexpr int TAG_FLOOR = 8;
    static constexpr int CONTACT_BALL_GROUND = 3;
    static constexpr int CONTACT_BALL_OBSTACLE = 6;
    static constexpr int CONTACT_OBSTACLES = 8;
    static constexpr int CONTACT_BALL_FLOOR = 10;
    static constexpr float GRAVITY_Y = -900.0f;
    static constexpr float JUMP_SPEED = 750.0f;
    // A landing faster than this is slowed to a small hop.
    static constexpr float LANDING_SPEED = 100.0f;
    static constexpr float RESULTS_DELAY = 0.5f;

    // A scene with a physics world holding the game.
    static engine::Scene* createPhysicsScene();
    static FlySky* create(engine::PhysicsWorld* world);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    virtual void onKeyReleased(int keyCode, engine::Event* event);

    virtual engine::PhysicsWorld* getWord() const { return m_world; }
    virtual void setWord(engine::PhysicsWorld* world) { m_world = world; }
    virtual engine::PhysicsBody* getGroudBody() const { return m_groundBody; }
    virtual void setGroudBody(engine::PhysicsBody* body) { m_groundBody = body; }
    virtual bool getIsGameOver() const { return m_isGameOver; }
    virtual void setIsGameOver(bool over) { m_isGameOver = over; }
    virtual bool getIsGameOverCallBack() const { return m_isGameOverCallBack; }
    virtual void setIsGameOverCallBack(bool started) { m_isGameOverCallBack = started; }

    // Steps of the frame.
    bool needNextObstacle();
    void createNextObstacle();
    int getCreteObstacleType();
    void passObs();
    void updateLabel();
    // Ends the run: onto the floor (true) or against an obstacle (false). Once a run.
    void gameOver(bool toFloor);
    // Starts the way to the results. Once a run.
    void gameOver_callBack();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    bool onContactBegin(engine::PhysicsContact& contact);

    engine::Sprite* getBall() const { return m_ball; }
    engine::Scale9Sprite* getGround() const { return m_ground; }
    engine::Node* getWorldLayer() const { return m_worldLayer; }
    engine::Node* getObstacleLayer() const { return m_obstacleLayer; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    int getScore() const { return m_score; }
    int getObstacleCount() const { return m_obstacleCount; }
    Obstacle* getLastObstacle() const { return m_lastObstacle; }

private:
    void initData();
    void initListener();
    void initView();
    void initGround();
    void initBall();
    // Puts the ball at the height of the window's centre.
    void putBallAtWindowCentre();
    void showResults();
    void releaseObstacles();

    engine::PhysicsWorld* m_world = nullptr;       // the scene's world; not owned
    engine::PhysicsBody* m_groundBody = nullptr;   // the ground's edge box; owned by the ground
    bool m_isGameOver = false;                     // the run has ended (the ball is falling)
    bool m_isGameOverCallBack = false;             // the results are on their way
    engine::Sprite* m_ball = nullptr;              // child of the world layer
    engine::Label* m_scoreLabel = nullptr;         // child of this layer
    int m_score = 0;                               // obstacles passed
    int m_obstacleCount = 0;                       // obstacles placed this run
    Obstacle* m_lastObstacle = nullptr;            // the highest placed; a child of the obstacle layer
    engine::Node* m_obstacleLayer = nullptr;       // holds the obstacles; child of the world layer
    engine::Node* m_worldLayer = nullptr;          // holds the ball and the obstacle layer; scrolls
    engine::Scale9Sprite* m_ground = nullptr;      // at the bottom; sinks as the ball climbs
    float m_obstacleSpacing = 0.0f;                // 0.6 H
    float m_firstObstacleHeight = 0.0f;            // 0.7 H
    float m_ballStartHeight = 0.0f;                // 0.35 H
    bool m_poolReleased = false;                   // the obstacles are given back; the game is leaving
};
