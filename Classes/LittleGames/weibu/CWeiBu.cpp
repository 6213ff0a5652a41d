/*
 * Plays a swiping game on a grid while obstacles cross it. TouchMoved turns a swipe into a step of
 * one cell, and onBallMoveEnd checks at the end of the step whether the crystal was reached. Two
 * scheduled methods, started by the first touch, run beside this: createBall sends obstacles over
 * the board and checkCllosion tests them against the ball. m_isMoving shuts out swipes during a
 * step and m_isOver shuts them out after a crash. The crash stops both scheduled methods and
 * leads, after a delay, to onGameOver, which clears the obstacles and hands the score over.
 */
#include "LittleGames/weibu/CWeiBu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/handoff/ChallengeHandOff.h"
#include "app/GameConfig.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUILabel.h"
#include "gui/zemUtils.h"
#include "myad/CPlatformDelegate.h"

using namespace engine;

namespace {
const char* const kDigits = "img/number/challenge_score_num_1.png";
const char* const kBoard = "img/challenge/move/board.png";
const char* const kCrystal = "img/challenge/move/crystal.png";
const char* const kCrystalShadow = "img/challenge/move/crystal_shadow.png";
const char* const kBall = "img/challenge/move/ball.png";
const char* const kBallShadow = "img/challenge/move/ball_shadow.png";
const char* const kObstacle = "img/challenge/move/obstacle.png";
const char* const kObstacleShadow = "img/challenge/move/obstacle_shadow.png";
constexpr int kShakeMilliseconds = 100;
constexpr float kTipScale = 1.5f;
constexpr float kTipGap = 16;  // between the board and the tip
// Shadows lie behind their pieces.
constexpr int kShadowZOrder = -1;

Size winSize()
{
    return SceneManager::getInstance()->getWinSize();
}

Sprite* withShadow(const char* picture, const char* shadowPicture)
{
    Sprite* sprite = zem_CreateSprite(picture);
    Sprite* shadow = zem_CreateSprite(shadowPicture);
    // The position is in the picture's own space and the shadow is its child, so it follows each
    // move, scale and hide of the piece without further code.
    shadow->setPosition(perVec(0.5f, 0.4f, sprite));
    sprite->addChild(shadow, kShadowZOrder);
    return sprite;
}
} // namespace

CWeiBu* CWeiBu::create()
{
    return engine::createAutoreleased<CWeiBu>();
}

CWeiBu::CWeiBu()
{
    srand48(static_cast<long>(std::time(nullptr)));
    setEnableTouch(true);
    setSceneBgColor(Color4B(255, 255, 255, 255));
    const Size win = winSize();

    m_scoreLabel = zemUILabel::create(kDigits, 49, 80, '0');
    m_scoreLabel->setString("0");
    m_scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_scoreLabel->setPosition(win.width / 2, win.height * 0.93f);
    addChild(m_scoreLabel, 10);

    m_board = zem_CreateSprite(kBoard);
    zem_ToNodeCenter(m_board, nullptr);
    addChild(m_board, 0);

    // The tip stands above the board, clear of its top row: at 0.7 of the height it hid the
    // crystal whenever the crystal started there.
    m_tipBg = zem_CreateSprite("ts_bg_1.png");
    m_tipBg->setScale(kTipScale);
    const float boardTop = m_board->getPositionY() + m_board->getContentSize().height / 2;
    const float tipHalf = m_tipBg->getContentSize().height * kTipScale / 2;
    m_tipBg->setPosition(win.width / 2, std::max(win.height * 0.7f, boardTop + kTipGap + tipHalf));
    addChild(m_tipBg, 100);
    m_tipText = zem_CreateSprite("tsn_t_9.png");
    m_tipText->setPosition(m_tipBg->getContentSize().width / 2, m_tipBg->getContentSize().height / 2);
    m_tipBg->addChild(m_tipText);
    // Cut to whole pixels. Ball, crystal and obstacle lanes are all laid out with these two sizes,
    // so they stay in line with each other even where the board picture does not divide evenly.
    m_cellWidth = static_cast<int>(m_board->getContentSize().width / kCells);
    m_cellHeight = static_cast<int>(m_board->getContentSize().height / kCells);

    m_crystal = withShadow(kCrystal, kCrystalShadow);
    addChild(m_crystal, 0);
    m_ball = withShadow(kBall, kBallShadow);
    addChild(m_ball, 0);
}

CWeiBu::~CWeiBu() = default;

Vec2 CWeiBu::cellCentre(int column, int row) const
{
    // Cells count from 0, and cell (1, 1) is the board's own position. With cells 100 wide and the
    // board at x 320, columns 0, 1 and 2 lie at 220, 320 and 420.
    return Vec2(m_board->getPositionX() + (column - 1) * m_cellWidth, m_board->getPositionY() + (row - 1) * m_cellHeight);
}

void CWeiBu::placeCrystal(int column, int row)
{
    m_crystal->setPosition(cellCentre(column, row));
}

void CWeiBu::onEnter()
{
    CSceneEx::onEnter();
    m_score = 0;
    m_scoreLabel->setString("0");
    m_tipBg->setVisible(true);
    m_isMoving = false;
    m_isOver = false;
    // Starting on the centre cell makes the loop run at least once. It draws again whenever it
    // gets the centre, where the ball begins, so the crystal is not under the ball at the start.
    int column = 1, row = 1;
    while (column == 1 && row == 1) {
        column = static_cast<int>(lrand48() % kCells);
        row = static_cast<int>(lrand48() % kCells);
    }
    placeCrystal(column, row);
    m_ball->setVisible(true);
    // The cell numbers and the position on screen are kept apart and must be set together; (1, 1)
    // matches the board's position used below.
    m_ballColumn = 1;
    m_ballRow = 1;
    m_ball->setPosition(m_board->getPosition());
    LittleGames_GameData::getInstance()->addPlayTimesOnce(kPlayKind);
}

void CWeiBu::onExit()
{
    CSceneEx::onExit();
}

bool CWeiBu::TouchBegin(Touch*, Event*)
{
    if (m_tipBg->isVisible()) {
        // The first touch only starts the run; the player swipes with the next one.
        m_tipBg->setVisible(false);
        // Scheduled here and not in onEnter, so nothing flies while the tip is up. The tip's
        // visibility is also what marks the run as not yet begun.
        schedule(schedule_selector(CWeiBu::createBall), kSpawnInterval);
        schedule(schedule_selector(CWeiBu::checkCllosion));
        return false;
    }
    return !m_isMoving && !m_isOver;
}

void CWeiBu::TouchMoved(Touch* touch, Event*)
{
    // Tested here as well as in TouchBegin, because one touch brings many moves: the first may
    // start a step, and those that follow must wait until it is over.
    if (m_isMoving || m_isOver)
        return;
    // This is the distance since the last move event, not since the finger came down, so a slow
    // drag stays under the threshold however far it goes.
    const Vec2 d = touch->getLocation() - touch->getPreviousLocation();
    if (std::fabs(d.x) <= kSwipeStep && std::fabs(d.y) <= kSwipeStep)
        return;
    int column = m_ballColumn;
    int row = m_ballRow;
    // Ties count as vertical.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        if (d.x > 0 && column < kCells - 1)
            ++column;
        else if (d.x < 0 && column > 0)
            --column;
    } else {
        if (d.y > 0 && row < kCells - 1)
            ++row;
        else if (d.y < 0 && row > 0)
            --row;
    }
    // A swipe against the edge of the board changes no cell and stops here, before the sound and
    // before m_isMoving is set.
    if (column == m_ballColumn && row == m_ballRow)
        return;
    // The cell changes as the step begins, so during the move it names the target and not the
    // place where the ball is seen.
    m_ballColumn = column;
    m_ballRow = row;
    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);
    m_isMoving = true;
    m_ball->runAction(Sequence::create(MoveTo::create(kStepTime, cellCentre(column, row)),
                                       CallFunc::create([this]() { onBallMoveEnd(); })));
}

void CWeiBu::burst(const Vec2& at, const Color3B* color)
{
    ParticleSystemQuad* particles = ParticleSystemQuad::create(kBurst);
    if (particles == nullptr)
        return;
    // The effect removes itself when it has run out; no pointer to it is kept.
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition(at);
    // Without a colour the effect keeps the ones it was created with, as for a collected crystal.
    if (color != nullptr) {
        particles->setStartColor(Color4F(*color));
        particles->setEndColor(Color4F(*color));
    }
    addChild(particles, kBurstZOrder);
}

void CWeiBu::onBallMoveEnd()
{
    m_isMoving = false;
    // A crash does not stop the ball's own move, so a step may end after the run is over; it must
    // not score then.
    if (m_isOver || !m_ball->getBoundingBox().intersectsRect(m_crystal->getBoundingBox()))
        return;
    ++m_score;
    m_scoreLabel->setString(std::to_string(m_score));
    burst(m_crystal->getPosition(), nullptr);
    int column = static_cast<int>(lrand48() % kCells);
    const int row = static_cast<int>(lrand48() % kCells);
    // If the draw hits the ball's own cell, the crystal goes one column to the right, or to the
    // left when the ball is in the last column. That keeps it on the board and off the ball
    // without a second draw.
    if (column == m_ballColumn && row == m_ballRow)
        column = m_ballColumn < kCells - 1 ? column + 1 : column - 1;
    placeCrystal(column, row);
    m_crystal->runAction(Sequence::create(ScaleTo::create(0, 0.001f), DelayTime::create(0.1f), ScaleTo::create(0.2f, 1.0f)));
}

void CWeiBu::createBall(float)
{
    const int kind = static_cast<int>(lrand48() % 4);
    // Gives -1, 0 or 1, an offset in cells from the middle of the board, which matches columns or
    // rows 0, 1 and 2 in cellCentre.
    const int lane = static_cast<int>(lrand48() % 3) - 1;
    const Size win = winSize();
    const Vec2 board = m_board->getPosition();
    Vec2 start, delta;
    switch (kind) {
    case 0:
        start = Vec2(-kOffScreen, board.y + lane * m_cellHeight);
        // The run-up cancels out: -kOffScreen + win.width + kOffScreen ends with the obstacle's
        // centre on the far edge. The other three sides work the same way.
        delta = Vec2(win.width + kOffScreen, 0);
        break;
    case 1:
        start = Vec2(win.width + kOffScreen, board.y + lane * m_cellHeight);
        delta = Vec2(-(win.width + kOffScreen), 0);
        break;
    case 2:
        start = Vec2(board.x + lane * m_cellWidth, -kOffScreen);
        delta = Vec2(0, win.height + kOffScreen);
        break;
    default:
        start = Vec2(board.x + lane * m_cellWidth, win.height + kOffScreen);
        delta = Vec2(0, -(win.height + kOffScreen));
        break;
    }
    Sprite* obstacle = withShadow(kObstacle, kObstacleShadow);
    obstacle->setPosition(start);
    // An obstacle that gets across without a crash takes itself out of the scene and the list at
    // the end of its move.
    obstacle->runAction(Sequence::create(MoveBy::create(kCrossTime, delta),
                                         CallFuncN::create([this](Node* node) { doRemoveBall(node); })));
    addChild(obstacle, kObstacleZOrder);
    m_obstacles.pushBack(obstacle);
}

void CWeiBu::doRemoveBall(Node* node)
{
    // Held because leaving the parent and the list may give up the last references, while the
    // pointer is still needed in between.
    node->retain();
    node->removeFromParent();
    m_obstacles.eraseObject(static_cast<Sprite*>(node));
    node->release();
}

void CWeiBu::checkCllosion(float)
{
    const Size size = m_ball->getContentSize();
    // A box centred on the ball and smaller by the inset on every side, so a light brush is
    // forgiven: a ball 80 wide with an inset of 10 would be tested as 60 wide, 30 to each side.
    const Rect ballBox(m_ball->getPositionX() - (size.width - 2 * kBallBoxInset) / 2,
                       m_ball->getPositionY() - (size.height - 2 * kBallBoxInset) / 2, size.width - 2 * kBallBoxInset,
                       size.height - 2 * kBallBoxInset);
    for (size_t i = 0; i < m_obstacles.size(); ++i) {
        Sprite* obstacle = m_obstacles.at(i);
        if (!obstacle->getBoundingBox().intersectsRect(ballBox))
            continue;
        m_isOver = true;
        // Stopping this check keeps a second obstacle from ending the same run again while
        // onGameOver is pending.
        unschedule(schedule_selector(CWeiBu::checkCllosion));
        unschedule(schedule_selector(CWeiBu::createBall));
        scheduleOnce(schedule_selector(CWeiBu::onGameOver), kGameOverDelay);
        CSingleton<CMusicManager>::getInstance()->doPlayError("");
        CPlatformDelegate::getInstance()->doShake(kShakeMilliseconds);
        // Both effects are placed before the obstacle is removed, as its position is read from the
        // sprite itself.
        burst(obstacle->getPosition(), &m_obstacleBurstColor);
        burst(m_ball->getPosition(), &m_ballBurstColor);
        // Hidden and not removed, because onEnter shows the same ball again.
        m_ball->setVisible(false);
        obstacle->removeFromParent();
        m_obstacles.erase(i);
        // The others freeze where they are and stay until the hand-off.
        for (Sprite* other : m_obstacles)
            other->stopAllActions();
        return;
    }
}

void CWeiBu::onGameOver(float)
{
    // Stopping the actions of these obstacles in checkCllosion also dropped their calls to
    // doRemoveBall, so they have to be taken out here.
    for (Sprite* obstacle : m_obstacles)
        obstacle->removeFromParent();
    m_obstacles.clear();
    ChallengeHandOff::toResults(m_score);
}
