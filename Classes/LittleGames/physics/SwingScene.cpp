/*
 * Runs a game in which taps choose the side the ball speeds up toward while rows scroll down past
 * it. initView() builds the ball, ground and opening rows, but nothing scrolls until the first
 * onSwing() schedules updateOne(). Contacts arrive in onContactBegin(), which scores a row through
 * onSensorReached() and passObstacle(), or ends the run through gameOver(). From then on m_over
 * stops taps, steps and scoring, while actions and gravity play out the ending.
 */
#include "LittleGames/physics/SwingScene.h"

#include <cmath>

#include "LittleGames/physics/OneTapPhysics.h"
#include "LittleGames/physics/SwingObstacleNode.h"
#include "app/GameConfig.h"
#include "common/CStrinCfg.h"
#include "data/SongManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "language/MultiLanguageManager.h"

using namespace engine;

Scene* SwingScene::createPhysicsScene()
{
    return OneTapPhysics::createPhysicsScene<SwingScene>();
}

SwingScene::SwingScene()
{
    m_horizontalSpeed = 0.0f;
    OneTapPhysics::resetObstacleColor();
}

void SwingScene::initView()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    addBackground();
    addScoreLabel();
    addBall(Vec2(win.width * 0.5f, win.height * BALL_Y), 1);
    if (m_world != nullptr)
        m_world->setGravity(Vec2(0, OneTapPhysics::GRAVITY_Y));
    // The arrows are positioned against the ball and become its children, so the ball must exist
    // by now.
    addArrows();
    addGuideLabel();
    addGroundBlock(GROUND_HEIGHT);
    m_groundBlock->setOpacity(OneTapPhysics::getObstacleColor().a);
    addGroundLine();
    m_obstacles.reserve(OneTapPhysics::OBSTACLE_LIST_CAPACITY);
    // Rows are placed upward from here: in a window 1000 points high the six opening rows sit at
    // 750, 1150, 1550 and so on up to 2750.
    m_nextRowY = win.height * FIRST_ROW_Y;
    addObstacles();
}

void SwingScene::addArrows()
{
    auto arrow = []() {
        Sprite* sprite = Sprite::createWithSpriteFrameName(ARROW_FRAME);
        // An empty sprite replaces a missing frame, because showDriftArrow() and gameOver() use
        // both arrows without a null check.
        return sprite != nullptr ? sprite : Sprite::create();
    };
    m_leftArrow = arrow();
    m_leftArrow->setPosition(perVec(-0.6f, 0.5f, m_ball));
    m_ball->addChild(m_leftArrow);
    m_rightArrow = arrow();
    m_rightArrow->setFlippedX(true);
    m_rightArrow->setPosition(perVec(1.6f, 0.5f, m_ball));
    m_ball->addChild(m_rightArrow);
}

void SwingScene::addGuideLabel()
{
    m_guideLabel = Label::createWithTTF(getLocalString(GUIDE_KEY), MultiLanguageManager::getInstance()->getLanguageFont(),
                                        GUIDE_FONT_SIZE, Size::ZERO, TextHAlignment::CENTER);
    if (m_guideLabel == nullptr)
        return;
    m_guideLabel->setColor(Color3B(0, 0, 255));
    m_guideLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_guideLabel->setPosition(perVec2(0.5f, 0.48f));
    addChild(m_guideLabel, 10);
}

void SwingScene::addObstacles()
{
    while (m_obstacles.size() < static_cast<size_t>(ROWS_KEPT))
        addOneObstacle();
}

void SwingScene::addOneObstacle()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    SwingObstacleNode* row = SwingObstacleNode::create(m_nextRowIndex);
    if (row == nullptr)
        return;
    row->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    row->setPosition(0, m_nextRowY);
    row->setIsPassed(false);
    m_obstacles.pushBack(row);
    addChild(row, ROW_Z_ORDER);
    m_nextRowY += win.height * ROW_SPACING;
    ++m_nextRowIndex;
}

// The first tap only starts the run and leaves the drift side as it is; later taps flip it. The
// speed is kept through a flip: at 300 points per second to the right, the ball needs 30 steps of
// 10 to stop before it moves left.
void SwingScene::onSwing()
{
    if (m_over)
        return;
    SongManager::getInstance()->playChallengeSound();
    if (!m_started) {
        m_started = true;
        if (m_guideLabel != nullptr)
            m_guideLabel->setVisible(false);
        schedule([this](float dt) { updateOne(dt); }, UPDATE_KEY);
    } else {
        m_isDirectLeft = !m_isDirectLeft;
    }
    showDriftArrow();
    // Ends a squash still running from a quick earlier tap. Both scales are absolute, so the ball
    // still comes back to 1.
    m_ball->stopAllActions();
    m_ball->runAction(Sequence::create(ScaleTo::create(SQUASH_TIME, SQUASH), ScaleTo::create(SQUASH_TIME, 1.0f)));
}

void SwingScene::showDriftArrow()
{
    m_leftArrow->setVisible(m_isDirectLeft);
    m_rightArrow->setVisible(!m_isDirectLeft);
}

void SwingScene::updateOne(float dt)
{
    if (m_over || !m_started)
        return;
    const Size win = SceneManager::getInstance()->getWinSize();
    const float sideways = m_horizontalSpeed * dt;
    const float fall = m_verticalMoveSpeed * dt;
    m_horizontalSpeed += m_isDirectLeft ? -DRIFT_STEP : DRIFT_STEP;

    // Goes from the last row to the first so that erase(i) shifts only rows already handled. The
    // index is unsigned, hence the test before the decrement.
    for (size_t i = m_obstacles.size(); i-- > 0;) {
        auto* row = static_cast<SwingObstacleNode*>(m_obstacles.at(i));
        row->setPositionY(row->getPositionY() - fall);
        if (row->getPositionY() < -row->getContentSize().height) {
            row->removeFromParent();
            m_obstacles.erase(i);
        } else {
            row->updateOne(dt);
        }
    }
    // The place of the next row scrolls with the rows; otherwise the spacing would grow by the
    // distance fallen.
    m_nextRowY -= fall;
    addObstacles();

    const float half = m_ball->getContentSize().width / 2;
    const float x = m_ball->getPositionX() + sideways;
    // At either edge the ball is held half its width inside the window, and the speed is zeroed so
    // that it does not build up against the edge and delay the next swing.
    if (x < half) {
        m_ball->setPositionX(half);
        m_horizontalSpeed = 0;
    } else if (x > win.width - half) {
        m_ball->setPositionX(win.width - half);
        m_horizontalSpeed = 0;
    } else {
        m_ball->setPositionX(x);
    }

    if (!m_groundGone) {
        m_groundBlock->setPositionY(m_groundBlock->getPositionY() - fall);
        m_groundGone = m_groundBlock->getPositionY() < -m_groundBlock->getContentSize().height;
    }
}

// Unlike the other games the landing is handled after the run has ended: the ball only meets
// the ground once gameOver() has given it gravity, and the results wait for that landing.
bool SwingScene::onContactBegin(PhysicsContact& contact)
{
    switch (OneTapPhysics::tagSum(contact)) {
    case OneTapPhysics::SUM_TWO_OBSTACLES:
        return false;
    case OneTapPhysics::SUM_BALL_OBSTACLE:
        gameOver();
        break;
    case OneTapPhysics::SUM_BALL_GROUND_BLOCK:
        if (PhysicsBody* body = m_ball->getPhysicsBody())
            if (std::fabs(body->getVelocity().y) > LANDING_SPEED)
                body->setVelocity(Vec2(0, LANDING_SPEED));
        scheduleHandOffOnce();
        break;
    case OneTapPhysics::SUM_BALL_GROUND_LINE:
        scheduleHandOffOnce();
        break;
    case OneTapPhysics::SUM_BALL_SENSOR:
        // A row that rises through the falling ball after the run has ended scores nothing:
        // the score of a run is settled when it ends.
        if (!m_over)
            if (Node* row = OneTapPhysics::sensorOwner(contact))
                onSensorReached(row);
        break;
    default:
        break;
    }
    return true;
}

void SwingScene::onSensorReached(Node* obstacle)
{
    auto* row = dynamic_cast<SwingObstacleNode*>(obstacle);
    // The passed flag lets a row score once, however often the ball touches its sensor.
    if (row != nullptr && !row->getIsPassed())
        passObstacle(row, true);
}

void SwingScene::passObstacle(SwingObstacleNode* row, bool bonus)
{
    if (row != nullptr)
        row->setIsPassed(true);
    if (bonus) {
        m_score += 1;
        SongManager::getInstance()->playEffect(OneTapPhysics::BONUS_SOUND);
    }
    showScore();
}

// Further bar hits return early, so the ground's return, the lift and the spin start once per run.
void SwingScene::gameOver()
{
    if (m_over)
        return;
    const Size win = SceneManager::getInstance()->getWinSize();
    SongManager::getInstance()->playErrorEffect();
    m_over = true;
    if (PhysicsBody* body = m_ball->getPhysicsBody()) {
        body->setVelocity(Vec2::ZERO);
        body->setGravityEnable(true);
    }
    m_groundBlock->runAction(MoveTo::create(GROUND_RETURN_TIME, Vec2(win.width * 0.5f, 0)));
    // A row level with the ball rises to the window's top edge: with the window 1000 high and the
    // ball at 350, the rows are lifted by 650.
    const Vec2 lift(0, win.height - m_ball->getPositionY());
    for (Node* row : m_obstacles)
        row->runAction(MoveBy::create(ROWS_LIFT_TIME, lift));
    m_ball->runAction(RotateBy::create(SPIN_TIME, 360));
    m_leftArrow->setVisible(false);
    m_rightArrow->setVisible(false);
}
