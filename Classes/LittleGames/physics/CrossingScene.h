#pragma once

#include "LittleGames/physics/OneTapListeners.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class PhysicsContact;
class PhysicsWorld;
class Scene;
class Sprite;
class Touch;
enum class KeyCode : int;
}
class CrossingRoad;

// The speed factor of each kind of car, by CrossingCarType.
extern float crossingCarSpeed[5];
// The base car speed, points per second: 150 when a game is made, 5 more with every hop.
// Lanes take it when they are built, so only lanes built later see a change.
extern float corssyCurrentSpeed;

// Road crossing: the ball stands still while the ground under it, grass bands and roads of one
// to six lanes with a car each, moves down one lane per tap. A tap scores 1 and sounds the
// next note; a car ends the run. Gravity plays no part: every body has it switched off.
class CrossingScene : public engine::Layer {
public:
    static constexpr float START_CAR_SPEED = 150.0f;  // points per second
    static constexpr float CAR_SPEED_PER_HOP = 5.0f;
    static constexpr float BALL_Y = 467.5f;            // points, the middle of the third grass band's top strip
    static constexpr float SCROLL_SPEED = 800.0f;      // points per second
    static constexpr float HOP = 85.0f;                // points, one lane
    static constexpr int START_GRASS_BANDS = 3;
    static constexpr int MAX_LANES = 6;
    static constexpr float SQUASH_TIME = 0.1f;         // seconds
    static constexpr float SQUASH_Y = 0.6f;
    static constexpr float BLINK_TIME = 1.0f;          // seconds
    static constexpr int BLINKS = 4;
    static constexpr float PLATE_SCALE = 1.5f;
    static constexpr const char* PLATE_IMAGE = "numberbg.png";
    static constexpr const char* DIGITS = "num_blue.png";
    static constexpr int GLYPH_WIDTH = 17;
    static constexpr int GLYPH_HEIGHT = 25;
    static constexpr int FIRST_CHAR = '-';
    static constexpr const char* UPDATE_KEY = "updateOne";
    static constexpr const char* GAME_OVER_KEY = "onGameOver";

    static engine::Scene* createPhysicsScene();
    CREATE_FUNC(CrossingScene)
    CrossingScene();
    ~CrossingScene() override;

    virtual engine::PhysicsWorld* getWord() const { return m_world; }
    virtual void setWord(engine::PhysicsWorld* world) { m_world = world; }

    void onEnter() override;
    void onExit() override;
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void initView();
    void initListener();
    void addRoads();
    // Null when the road cannot be made.
    CrossingRoad* addNextOneRoad(int lanes);
    void updateOne(float dt);
    void onJumped();
    void gameOver();
    void onGameOver(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    bool onContactBegin(engine::PhysicsContact& contact);

    int getScore() const { return m_score; }
    bool isOver() const { return m_isGameOver; }
    float getPendingScroll() const { return m_pendingScroll; }
    int getRoadLimit() const { return m_roadLimit; }
    engine::Sprite* getBall() const { return m_ball; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    const engine::RefVector<CrossingRoad*>& getRoads() const { return m_roads; }

private:
    engine::PhysicsWorld* m_world = nullptr;  // the scene's; the scene owns it
    OneTapListeners m_listeners;              // the touch, contact and key listeners, while on the stage
    int m_roadLimit = 0;                  // the road list is topped up to this many
    engine::RefVector<CrossingRoad*> m_roads; // the lowest road first
    int m_score = 0;
    engine::Label* m_scoreLabel = nullptr; // a child of the plate; null without its digits
    engine::Sprite* m_ball = nullptr;      // a child
    bool m_isGameOver = false;
    float m_pendingScroll = 0.0f;          // points the ground still has to move down
};
