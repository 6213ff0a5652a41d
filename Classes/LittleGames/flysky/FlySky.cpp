/*
 * Runs one round of a tap-to-jump ball game on a physics world. A tap sets the ball's upward
 * speed, and update then places obstacles ahead, scores those passed, scrolls the world layer down
 * and lowers the ground. Contacts end the run in two stages: gameOver stages the fall after an
 * obstacle or the floor is touched, and gameOver_callBack, on touching the ground, schedules the
 * results. Obstacles come from a pool shared through a singleton, so it is emptied on the way out,
 * and update does nothing from then on.
 */
#include "LittleGames/flysky/FlySky.h"

#include <algorithm>
#include <cmath>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Obstacle.h"
#include "LittleGames/ObstacleManaer.h"
#include "LittleGames/PhysicsShapeCache.h"
#include "app/GameConfig.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/KeyCode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "LittleGames/handoff/ChallengeHandOff.h"

using namespace engine;

namespace {

constexpr const char* kShapeFile = "img/physical/rotateShape.plist";
constexpr const char* kScoreDigits = "img/number/challenge_score_num_1.png";
constexpr const char* kGroundImage = "lunhui_hero.png";
constexpr const char* kBallImage = "flysky/ball.png";
constexpr const char* kBallShadowImage = "flysky/ball_shadow.png";
constexpr float kGroundHeightShare = 0.3f;
constexpr float kEdgeBorder = 3.0f;
constexpr float kFloorLeft = -20.0f;
constexpr uint32_t kBallCategory = 1;
constexpr uint32_t kBallCollision = 1;
constexpr uint32_t kBallContact = 3;
// Every bit of the low sixteen but the second, so the ball's category 1 is included and the ground
// stops the ball.
constexpr uint32_t kGroundCollision = 0xfffd;
// The two lowest bits are clear, so category 1 is left out: the floor reports the ball through its
// contact mask but lets it fall through.
constexpr uint32_t kFloorCollision = 0xfffc;
constexpr uint32_t kEdgeContact = 1;
constexpr float kBobHeight = 25.0f;

Size winSize()
{
    return SceneManager::getInstance()->getWinSize();
}

ObstacleManaer* obstaclePool()
{
    return CSingleton<ObstacleManaer>::getInstance();
}

} // namespace

Scene* FlySky::createPhysicsScene()
{
    Scene* scene = Scene::createWithPhysics();
    if (scene == nullptr)
        return nullptr;
    FlySky* layer = FlySky::create(scene->getPhysicsWorld());
    if (layer == nullptr)
        return nullptr;
    scene->addChild(layer);
    return scene;
}

// The world is handed over before init because initView sets the gravity on it.
FlySky* FlySky::create(PhysicsWorld* world)
{
    auto* layer = new FlySky();
    setInstance(layer);
    layer->setWord(world);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool FlySky::init()
{
    if (!Layer::init())
        return false;
    initData();
    initListener();
    initView();
    return true;
}

void FlySky::initData()
{
    // The lengths scale with the window: at a height of 1000 the ball starts at 350, the first
    // obstacle stands at 700 and the others follow 600 apart. initBall reads the start height, so
    // this runs before initView.
    const Size size = winSize();
    m_obstacleSpacing = 0.6f * size.height;
    m_firstObstacleHeight = 0.7f * size.height;
    m_ballStartHeight = 0.35f * size.height;
    m_isGameOver = false;
    m_isGameOverCallBack = false;
    m_score = 0;
    m_obstacleCount = 0;
    m_lastObstacle = nullptr;

    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [this](KeyCode code, Event* event) { onKeyReleased(static_cast<int>(code), event); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(keyboard, this);

    PhysicsShapeCache::getInstance()->addShapesWithFile(kShapeFile);
}

void FlySky::initListener()
{
    auto* touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(touch, this);

    auto* contact = EventListenerPhysicsContact::create();
    contact->onContactBegin = [this](PhysicsContact& c) { return onContactBegin(c); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(contact, this);
}

void FlySky::initView()
{
    const Size size = winSize();
    addChild(LayerColor::create(Color4B(250, 250, 250, 255)), -1);

    m_scoreLabel = Label::createWithCharMap("0", kScoreDigits, 49, 80, '0');
    if (m_scoreLabel != nullptr) {
        m_scoreLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_scoreLabel->setPosition(size.width / 2, size.height * 0.93f);
        addChild(m_scoreLabel, 10);
    }

    // The obstacle layer joins the world layer before the ball does, so the ball is drawn over the
    // obstacles. Both layers sit at the origin, which lets ball and obstacle heights be compared
    // directly during play.
    m_worldLayer = Layer::create();
    m_worldLayer->setPosition(0, 0);
    addChild(m_worldLayer);
    m_obstacleLayer = Layer::create();
    m_obstacleLayer->setPosition(0, 0);
    m_worldLayer->addChild(m_obstacleLayer);

    initGround();
    initBall();
    if (m_world != nullptr)
        m_world->setGravity(Vec2(0, GRAVITY_Y));
    // Comes last because update uses the ball, the ground and both layers without null checks.
    scheduleUpdate();
}

void FlySky::initGround()
{
    const Size size = winSize();
    m_ground = Scale9Sprite::create(kGroundImage, Rect(0, 0, 20, 20), Rect(1, 1, 18, 18));
    // An empty sprite stands in when the image fails, so the rest of the code can use m_ground
    // unchecked.
    if (m_ground == nullptr)
        m_ground = Scale9Sprite::create();
    m_ground->setContentSize(Size(size.width, kGroundHeightShare * size.height));
    const Color4B colour = obstaclePool()->getCreateObsColor();
    m_ground->setColor(Color3B(colour.r, colour.g, colour.b));
    m_ground->setOpacity(colour.a);
    // The box takes its size from the sprite, so the content size has to be set first.
    m_groundBody = PhysicsBody::createEdgeBox(m_ground->getContentSize(), PHYSICSBODY_MATERIAL_DEFAULT, kEdgeBorder);
    if (m_groundBody != nullptr) {
        m_groundBody->setTag(TAG_GROUND);
        m_groundBody->setCollisionBitmask(kGroundCollision);
        m_groundBody->setContactTestBitmask(kEdgeContact);
        m_ground->setPhysicsBody(m_groundBody);
    }
    // The ground is a child of this layer, not of the world layer, so scrolling leaves it alone
    // and only update and gameOver move it.
    m_ground->setPosition(size.width / 2, 0);
    addChild(m_ground);

    Node* floor = Node::create();
    PhysicsBody* floorBody =
        PhysicsBody::createEdgeSegment(Vec2(kFloorLeft, 0), Vec2(size.width, 0), PHYSICSBODY_MATERIAL_DEFAULT, kEdgeBorder);
    if (floorBody != nullptr) {
        floorBody->setTag(TAG_FLOOR);
        floorBody->setCollisionBitmask(kFloorCollision);
        floorBody->setContactTestBitmask(kEdgeContact);
        floor->setPhysicsBody(floorBody);
    }
    addChild(floor);
}

void FlySky::initBall()
{
    const Size size = winSize();
    m_ball = zem_CreateSprite(kBallImage);
    m_ball->setPosition(size.width * 0.5f, m_ballStartHeight);
    m_worldLayer->addChild(m_ball);
    Sprite* shadow = zem_CreateSprite(kBallShadowImage);
    shadow->setPosition(perVec(0.5f, 0.4f, m_ball));
    m_ball->addChild(shadow);

    const float radius = m_ball->getContentSize().width / 2;
    // An image without size gives no body, which is why the other methods check the ball's body
    // for null.
    if (radius > 0) {
        PhysicsBody* body = PhysicsBody::createCircle(radius);
        if (body != nullptr) {
            body->setTag(TAG_BALL);
            body->setCategoryBitmask(kBallCategory);
            body->setCollisionBitmask(kBallCollision);
            body->setContactTestBitmask(kBallContact);
            // Without gravity the ball hovers through its bobbing. The first tap switches gravity
            // on, and update takes that as the sign that play has begun.
            body->setGravityEnable(false);
            m_ball->setPhysicsBody(body);
        }
    }
    // Bobs in place until the first tap.
    m_ball->runAction(RepeatForever::create(Sequence::create(EaseOut::create(MoveBy::create(0.25f, Vec2(0, kBobHeight)), 1.1f),
                                                             EaseIn::create(MoveBy::create(0.25f, Vec2(0, -kBobHeight)), 1.2f),
                                                             DelayTime::create(0.05f))));
}

void FlySky::onEnter()
{
    Layer::onEnter();
    if (!m_isGameOver) {
        LittleGames_GameData::getInstance()->addPlayTimesOnce(CHALLENGE_KIND);
        return;
    }
    // Back on the stage after its run ended: a new game takes its place.
    Scene* fresh = createPhysicsScene();
    // The new scene is built before the pop. If building failed, only the pop happens, so the
    // finished run does not stay on the stage.
    SceneManager* scenes = SceneManager::getInstance();
    scenes->popScene();
    if (fresh != nullptr)
        scenes->pushScene(fresh);
}

void FlySky::onExit()
{
    Layer::onExit();
}

bool FlySky::onTouchBegan(Touch*, Event*)
{
    if (m_isGameOver)
        return false;
    // Ends the bobbing, and also a squeeze still running from the last tap. The scales below are
    // absolute, so a squeeze cut short at 0.8 still ends at 1.0.
    m_ball->stopAllActions();
    if (PhysicsBody* body = m_ball->getPhysicsBody()) {
        body->setGravityEnable(true);
        // Setting the speed instead of adding to it makes each tap equally strong however fast the
        // ball falls. At 750 against a gravity of 900, a free rise is about 750 * 750 / 1800 = 312
        // points.
        body->setVelocity(Vec2(0, JUMP_SPEED));
    }
    m_ball->runAction(Sequence::create(ScaleTo::create(0.1f, 0.7f), ScaleTo::create(0.1f, 1.0f)));
    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);
    return true;
}

bool FlySky::onContactBegin(PhysicsContact& contact)
{
    PhysicsBody* a = contact.getShapeA() ? contact.getShapeA()->getBody() : nullptr;
    PhysicsBody* b = contact.getShapeB() ? contact.getShapeB()->getBody() : nullptr;
    if (a == nullptr || b == nullptr)
        return true;
    // The sum makes the order of the two shapes irrelevant. Ball 2 and ground 1 give 3, ball and
    // floor 8 give 10; an obstacle counts 4, so it gives 6 with the ball and 8 with another
    // obstacle.
    switch (a->getTag() + b->getTag()) {
    case CONTACT_BALL_GROUND:
        if (PhysicsBody* ball = m_ball->getPhysicsBody())
            if (std::fabs(ball->getVelocity().y) > LANDING_SPEED)
                ball->setVelocity(Vec2(0, LANDING_SPEED));
        // The upward speed of 100 gives a hop of about 5 points, and the next landing is too slow
        // to be changed again.
        gameOver_callBack();
        return true;
    case CONTACT_BALL_OBSTACLE:
        gameOver(false);
        return true;
    // Returning false drops the contact, so obstacles move through one another.
    case CONTACT_OBSTACLES:
        return false;
    case CONTACT_BALL_FLOOR:
        gameOver(true);
        return true;
    default:
        return true;
    }
}

void FlySky::update(float)
{
    // The game is leaving: the emptied pool belongs to the next run.
    if (m_poolReleased)
        return;
    if (needNextObstacle())
        createNextObstacle();
    // Scoring comes before recycling, so the ball is tested against the obstacles before the pool
    // takes any back.
    passObs();
    obstaclePool()->reCycleObstacle();
    // The steps above go on after the end of the run, but the following stops: the ground test
    // below would push the ground down again while gameOver raises it.
    if (m_isGameOver)
        return;

    // The view follows the ball, which never shows above the middle of the window.
    const Size size = winSize();
    // The layer only ever moves down here. With a window height of 1000, a ball showing at 540
    // lowers it by 40; a falling ball leaves it in place and so nears the floor at the window's
    // bottom.
    const float ballInWindow = m_worldLayer->convertToWorldSpace(m_ball->getPosition()).y;
    if (ballInWindow > size.height / 2)
        m_worldLayer->setPositionY(m_worldLayer->getPositionY() - (ballInWindow - size.height / 2));

    // The ground sinks as far as the ball has climbed above its start, down to its own height,
    // and never rises during play.
    PhysicsBody* ball = m_ball->getPhysicsBody();
    // The gravity test keeps the bobbing from lowering the ground. With a window height of 1000
    // and a start at 350, a ball at 500 gives a target of -150, and one at 700 gives -350, held at
    // -300.
    if (ball != nullptr && ball->isGravityEnabled()) {
        const float groundHeight = kGroundHeightShare * size.height;
        const float target = std::min(std::max(-groundHeight, m_ballStartHeight - m_ball->getPositionY()), 0.0f);
        if (m_ground->getPositionY() > target)
            m_ground->setPositionY(target);
    }
}

// Measured in window coordinates, so scrolling brings the answer back to true. At a height of
// 1000, obstacles at 700 and 1300 suffice until the view has climbed more than 100.
bool FlySky::needNextObstacle()
{
    if (m_lastObstacle == nullptr)
        return true;
    Node* parent = m_lastObstacle->getParent();
    const Vec2 origin = parent ? parent->convertToWorldSpace(m_lastObstacle->getPosition()) : m_lastObstacle->getPosition();
    return origin.y < 1.2f * winSize().height;
}

void FlySky::createNextObstacle()
{
    const Obstacle_Type type = static_cast<Obstacle_Type>(getCreteObstacleType());
    Obstacle* obstacle = obstaclePool()->getOrCreateObstacle(type);
    // Nothing has changed yet at this point, so the next frame simply tries again.
    if (obstacle == nullptr)
        return;
    const float height =
        m_lastObstacle == nullptr ? m_firstObstacleHeight : m_lastObstacle->getPositionY() + m_obstacleSpacing;
    obstacle->setPosition(winSize().width / 2, height);
    // A reused obstacle may still hang in the layer; only one without a parent is added.
    if (obstacle->getParent() == nullptr)
        m_obstacleLayer->addChild(obstacle);
    m_lastObstacle = obstacle;
    ++m_obstacleCount;
}

// Difficulty grows with the obstacles placed: the first four are walls, the next three are drawn
// from walls up to bars, later ones from walls up to arms. The draws depend on the order of the
// enum's values.
int FlySky::getCreteObstacleType()
{
    if (m_obstacleCount < 4)
        return OBSTACLE_WALLS;
    if (m_obstacleCount < 7)
        return Random::randomInt(OBSTACLE_WALLS, OBSTACLE_BARS);
    return Random::randomInt(OBSTACLE_WALLS, OBSTACLE_ARMS);
}

void FlySky::passObs()
{
    const float ballHeight = m_ball->getPositionY();
    for (const auto& kind : obstaclePool()->getObstacleMap()) {
        for (Obstacle* obstacle : kind.second) {
            if (obstacle->getActive() && !obstacle->getHadPassed() &&
                obstacle->getPositionY() + obstacle->getObsHeight() < ballHeight) {
                ++m_score;
                updateLabel();
                // The mark keeps an obstacle from scoring again on the next frame. A second one
                // passed in the same frame is counted a frame later.
                obstacle->setHadPassed(true);
                return;  // one a frame
            }
        }
    }
}

void FlySky::updateLabel()
{
    if (m_scoreLabel == nullptr)
        return;
    m_scoreLabel->setString(std::to_string(m_score));
    m_scoreLabel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f)));
}

// Works in the obstacle layer's coordinates, which match the ball's only while that layer is at
// its origin, so gameOver calls this before starting the layer's move.
void FlySky::putBallAtWindowCentre()
{
    const Size size = winSize();
    const Vec2 centre = m_obstacleLayer->convertToNodeSpace(Vec2(size.width / 2, size.height / 2));
    m_ball->setPositionY(centre.y);
}

void FlySky::gameOver(bool toFloor)
{
    // The falling ball can touch more obstacles or the floor; without this it would be put back at
    // the centre each time.
    if (m_isGameOver)
        return;
    m_isGameOver = true;
    const Size size = winSize();
    PhysicsBody* ball = m_ball->getPhysicsBody();
    if (!toFloor) {
        const float vy = ball != nullptr ? ball->getVelocity().y : 0.0f;
        if (vy <= 0) {
            if (ball != nullptr)
                ball->setVelocity(Vec2(0, 0));
            putBallAtWindowCentre();
        } else {
            // Stopped in mid-rise: the column shakes and the ball spins, then it drops.
            if (ball != nullptr) {
                ball->setGravityEnable(false);
                ball->setVelocity(Vec2(0, 0));
            }
            // The four moves add up to zero (0.07 - 0.09 + 0.05 - 0.03) and take 0.16 seconds,
            // after which gravity returns and the ball drops.
            m_obstacleLayer->runAction(Sequence::create(
                MoveBy::create(0.05f, Vec2(0, 0.07f * size.width)), MoveBy::create(0.07f, Vec2(0, -0.09f * size.width)),
                MoveBy::create(0.03f, Vec2(0, 0.05f * size.width)), MoveBy::create(0.01f, Vec2(0, -0.03f * size.width)),
                CallFunc::create([this] {
                    if (PhysicsBody* body = m_ball->getPhysicsBody())
                        body->setGravityEnable(true);
                })));
            m_ball->runAction(RotateBy::create(0.35f, 360));
        }
    } else {
        putBallAtWindowCentre();
    }
    // The column moves up by half a window while the ground returns to its starting height, where
    // the ball can land on it and trigger gameOver_callBack.
    m_obstacleLayer->runAction(MoveBy::create(0.5f, Vec2(0, size.height / 2)));
    m_ground->runAction(MoveTo::create(0.15f, Vec2(size.width / 2, 0)));
}

void FlySky::gameOver_callBack()
{
    // The small hop after a landing brings further ground contacts, which must not schedule the
    // results twice.
    if (m_isGameOverCallBack)
        return;
    m_isGameOverCallBack = true;
    CSingleton<CMusicManager>::getInstance()->doPlayError("");
    runAction(Sequence::create(DelayTime::create(RESULTS_DELAY), CallFunc::create([this] { showResults(); })));
}

void FlySky::showResults()
{
    // The popped game stays alive until this callback returns: the release pool drains at the
    // frame's end.
    retain();
    // The hand-off may pop this scene before it returns, and releaseObstacles still writes to a
    // member, hence the retain around both calls.
    ChallengeHandOff::toResults(m_score);
    releaseObstacles();
    release();
}

// m_lastObstacle is not reset here, so the flag must be set with the release: it stops update from
// reading that pointer or refilling the shared pool.
void FlySky::releaseObstacles()
{
    obstaclePool()->releaseObstaclePool();
    m_poolReleased = true;
}

void FlySky::onKeyReleased(int keyCode, Event*)
{
    if (keyCode != static_cast<int>(KeyCode::KEY_BACK))
        return;
    // Leaving with the back key skips the results, so the pool has to be emptied here as well.
    releaseObstacles();
    SceneManager::getInstance()->popScene();
}
