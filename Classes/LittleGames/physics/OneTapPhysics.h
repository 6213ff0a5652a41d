#pragma once

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
class Label;
class Node;
class PhysicsBody;
class PhysicsContact;
class Scale9Sprite;
}

// What the four one-tap physics games share: the body tags and masks by which a contact is
// told apart from the sum of the two tags, the slab pieces, the score label, the obstacle
// colours of the run and the hand-off to the challenge results.
class OneTapPhysics {
public:
    // Body tags; each pair of kinds sums to a number of its own.
    static constexpr int TAG_GROUND_BLOCK = 1;
    static constexpr int TAG_BALL = 2;
    static constexpr int TAG_OBSTACLE = 4;
    static constexpr int TAG_GROUND_LINE = 8;
    static constexpr int TAG_SENSOR = 16;

    static constexpr int SUM_BALL_GROUND_BLOCK = TAG_BALL + TAG_GROUND_BLOCK;  // 3
    static constexpr int SUM_BALL_OBSTACLE = TAG_BALL + TAG_OBSTACLE;          // 6
    static constexpr int SUM_TWO_OBSTACLES = TAG_OBSTACLE + TAG_OBSTACLE;      // 8
    static constexpr int SUM_BALL_GROUND_LINE = TAG_BALL + TAG_GROUND_LINE;    // 10
    static constexpr int SUM_BALL_SENSOR = TAG_BALL + TAG_SENSOR;              // 18

    // Masks: the ball collides with the ground block only; obstacles and sensors meet the
    // ball (reported, not collided) and each other, never the ground.
    static constexpr uint32_t BALL_CATEGORY = 0x1;
    static constexpr uint32_t BALL_COLLISION = 0x1;
    static constexpr uint32_t BALL_CONTACT = 0x3;
    static constexpr uint32_t OBSTACLE_CATEGORY = 0x2;
    static constexpr uint32_t OBSTACLE_COLLISION = 0xFFFE;
    static constexpr uint32_t OBSTACLE_CONTACT = 0x3;
    static constexpr uint32_t GROUND_BLOCK_COLLISION = 0xFFFD;
    static constexpr uint32_t GROUND_LINE_COLLISION = 0xFFFC;
    static constexpr uint32_t GROUND_CONTACT = 0x1;
    static constexpr float EDGE_BORDER = 3.0f;   // points
    static constexpr float GROUND_LINE_START_X = -20.0f;

    static constexpr float GRAVITY_Y = -2000.0f;     // points per second squared
    static constexpr float HAND_OFF_DELAY = 1.0f;    // seconds from the end of a run to the results
    static constexpr int OBSTACLE_LIST_CAPACITY = 10;
    static constexpr int SCORE_Z_ORDER = 10;

    static constexpr const char* BALL_IMAGE = "flysky/ball.png";
    static constexpr const char* ARROW_IMAGE = "flysky/ball_arrow.png";
    static constexpr const char* BALL_SHADOW_IMAGE = "flysky/ball_shadow.png";
    static constexpr const char* SLAB_IMAGE = "lunhui_hero.png";
    static constexpr const char* SCORE_DIGITS = "img/number/challenge_score_num_3.png";
    static constexpr int SCORE_GLYPH_WIDTH = 49;
    static constexpr int SCORE_GLYPH_HEIGHT = 80;
    static constexpr int SCORE_FIRST_CHAR = '.';
    static constexpr const char* BONUS_SOUND = "audio/bonus_diamond.mp3";
    static constexpr const char* DROP_SOUND = "audio/tileDrop.mp3";
    static const engine::Color4B BACKGROUND;

    // A scene with a physics world holding a new game layer that keeps the world; null, with
    // a log line, when either cannot be made.
    template <class GameLayer>
    static engine::Scene* createPhysicsScene()
    {
        loadFrames();
        engine::Scene* scene = engine::Scene::createWithPhysics();
        GameLayer* layer = GameLayer::create();
        if (scene == nullptr || layer == nullptr) {
            engine::log::error(LOG_TAG, "the game's scene could not be made");
            return nullptr;
        }
        layer->setWord(scene->getPhysicsWorld());
        scene->addChild(layer);
        return scene;
    }

    // The frames that the road crossing's ball and the swing's arrows are made from; the games
    // take them from the frame cache only.
    static void loadFrames();

    // The ball's circle (half the node's width), dynamic, without gravity until the run starts.
    static engine::PhysicsBody* createBallBody(const engine::Node* ball);
    // Obstacle parts and pass sensors follow the nodes that carry them, so they are kinematic:
    // the game moves them, and two of them never push each other.
    static engine::PhysicsBody* createObstacleCircle(float radius);
    static engine::PhysicsBody* createObstacleBox(const engine::Size& size);
    static engine::PhysicsBody* createSensorBox(const engine::Size& size);
    static engine::PhysicsBody* createGroundBlockBody(const engine::Size& size);
    // From x = -20 to x = width along the node's y.
    static engine::PhysicsBody* createGroundLineBody(float width);

    // The tinted slab: the whole of the slab image stretched to `size`, its 1-point rim kept.
    static engine::Scale9Sprite* createSlab(const engine::Size& size);
    // The character-map score label, showing "0"; null with a log line without its digits.
    static engine::Label* createScoreLabel();
    // "%d", or a slash and the magnitude for a negative score: the strip's slash is the minus.
    static std::string scoreText(int score);
    static void showScore(engine::Label* label, int score);

    static int tagSum(const engine::PhysicsContact& contact);
    // The node that owns the contact's sensor (the parent of the sensor body's node), or null.
    static engine::Node* sensorOwner(const engine::PhysicsContact& contact);

    // A new obstacle colour for the run, and the current one.
    static void resetObstacleColor();
    static engine::Color4B getObstacleColor();

    // The end of a run: the paced interstitial, then the challenge results with the score in
    // place of the running scene.
    static void handOff(int score);
    // Tests put their own results scene in place of the challenge results; null restores them.
    using ResultsFactory = std::function<engine::Scene*(int score)>;
    static void setResultsFactory(ResultsFactory factory);

    static constexpr const char* LOG_TAG = "onetap";
};
