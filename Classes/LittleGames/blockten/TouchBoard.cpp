/*
 * Runs the piece tray: it deals pieces into slots, lets one be lifted and dragged, and hands it to
 * the board on release. An accepted piece leaves its slot empty; a refused one glides back. The
 * slot index is kept as the piece's tag, which ties the sprite to its entry in m_nextCells.
 * Touches are held off by three things: the board settling, a deal sliding in, and a piece that is
 * selected or still moving. A full deal happens once the slots are all empty, and the board is
 * asked whether the new pieces fit.
 */
#include "LittleGames/blockten/TouchBoard.h"

#include <cstdio>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/blockten/BlockTenGameLayer.h"
#include "LittleGames/blockten/Cell.h"
#include "LittleGames/blockten/GameBoard.h"
#include "app/GameConfig.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Random.h"

using namespace engine;

namespace {

constexpr const char* kReturnSound = "audio/blockten/put1.mp3";
constexpr const char* kDealSound = "audio/blockten/appear.mp3";
// These three shape the entrance of a piece made by createNextCell; a full deal slides in sideways
// with its own constants.
constexpr float kRiseDistance = 100.0f; // px below its slot a single new piece starts
constexpr float kRiseDuration = 0.15f;
constexpr float kRiseEaseRate = 2.0f;
constexpr int kSmallPieceScoreLimit = 100;
constexpr const char* kGuideName = "rotateGuide";
constexpr const char* kGuideAnimation = "rotate_guide_ani";
constexpr int kGuideFrames = 8;
constexpr float kGuideFrameDelay = 0.2f;

} // namespace

TouchBoard* TouchBoard::create(const Size& size)
{
    TouchBoard* tray = new TouchBoard();
    if (tray->init(size)) {
        tray->autorelease();
        return tray;
    }
    delete tray;
    return nullptr;
}

// The data step must precede the view step, which reads the content size and the slot count to lay
// out the slots.
bool TouchBoard::init(const Size& size)
{
    if (!Node::init())
        return false;
    initListener();
    initData(size);
    initView();
    return true;
}

void TouchBoard::initListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    // A cancelled touch counts as a drop. Otherwise the piece would stay selected and onTouchBegan
    // would refuse each later touch.
    listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void TouchBoard::initData(const Size& size)
{
    setContentSize(size);
    m_slotCount = kSlotCount;
    m_isSelSellMoving = false;
    m_isNewCellsMoving = false;
    // The lift is a share of the tray's height, so it scales with the tray.
    m_liftOffset = Vec2(0, kLiftHeight * size.height);
}

void TouchBoard::initView()
{
    const Size size = getContentSize();
    // The outer slots sit one margin in from each edge and the rest are spread evenly between
    // them, so at least two slots are needed.
    const float spacing = (size.width - 2 * kSlotMargin * size.width) / (m_slotCount - 1);
    for (int i = 0; i < m_slotCount; ++i) {
        PosInfo slot;
        slot.position = Vec2(kSlotMargin * size.width + i * spacing, kSlotHeight * size.height);
        // A slot's band ends halfway to the next centre. With centres at 100, 300 and 500 the
        // limits are 200, 400 and 600, so a touch at x 250 picks slot 1.
        slot.limitX = slot.position.x + spacing / 2;
        m_slotInfos[i] = slot;

        // The first tray has no large-piece rule and no fit test: the board is empty.
        const int kind = static_cast<int>(Random::random0To1() * kFirstTrayKinds);
        Cell* piece = Cell::create(kind, false);
        piece->setPosition(slot.position);
        piece->setScale(kRestScale);
        piece->setTag(i);
        addChild(piece);
        m_nextCells.push_back(piece);
        m_nextCellKinds.push_back(kind);
    }
}

// Null while the tray has no parent or hangs under another kind of node; callers check for it.
BlockTenGameLayer* TouchBoard::gameLayer() const
{
    return dynamic_cast<BlockTenGameLayer*>(getParent());
}

// Takes a point in the tray's own coordinates; the edges count as inside.
bool TouchBoard::insideTray(const Vec2& point) const
{
    const Size size = getContentSize();
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

// Without a game layer or a board there is nothing to wait for, so the answer is false.
bool TouchBoard::boardIsSettling() const
{
    BlockTenGameLayer* layer = gameLayer();
    return layer != nullptr && layer->getGameBoard() != nullptr && layer->getGameBoard()->getIsPopingFlash();
}

bool TouchBoard::onTouchBegan(Touch* touch)
{
    if (boardIsSettling())
        return false;
    // One piece at a time: a new touch waits until a deal has arrived, the held piece is dropped
    // and its glide has ended.
    if (m_isNewCellsMoving || m_selectedCell != nullptr || m_isSelSellMoving)
        return false;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (!insideTray(point))
        return false;
    // The touch is claimed even if the slot is empty, so that onTouchMoved can still pick up a
    // piece the finger slides onto.
    setSelectCell(point);
    return true;
}

void TouchBoard::onTouchMoved(Touch* touch)
{
    if (m_selectedCell != nullptr) {
        // Moving by the finger's step, not to its position, keeps the gap between finger and
        // lifted piece.
        m_selectedCell->setPosition(m_selectedCell->getPosition() + touch->getLocation() -
                                    touch->getPreviousLocation());
        return;
    }
    // A touch that began on an empty slot lifts the piece whose band it moves into, but not
    // while the board settles: that finger may be a second one, still down from before.
    if (boardIsSettling())
        return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    if (insideTray(point))
        setSelectCell(point);
}

void TouchBoard::onTouchEnded(Touch* touch)
{
    if (m_selectedCell != nullptr)
        placeCell(convertToNodeSpace(touch->getLocation()));
}

// Picks the piece whose slot band holds the point and starts lifting it. An empty slot, or a point
// past the last limit, leaves nothing selected.
void TouchBoard::setSelectCell(const Vec2& point)
{
    m_selectedCell = nullptr;
    for (int i = 0; i < m_slotCount; ++i)
        if (m_slotInfos[i].limitX > point.x) {
            m_selectedCell = m_nextCells[i];
            break;
        }
    if (m_selectedCell == nullptr)
        return;
    m_selectedCell->setLocalZOrder(kLiftedZOrder);
    // Half the piece's height is added to the lift, so a taller piece is raised further above the
    // finger.
    const Vec2 target = point + m_liftOffset + Vec2(0, m_selectedCell->getGirdsHeight() / 2);
    m_selectedCell->runAction(Sequence::create(MoveTo::create(kLiftDuration, target),
                                               CallFuncN::create([this](Node* node) { selMoveEnd_callBack(node); })));
    m_selectedCell->runAction(ScaleTo::create(kLiftDuration, kLiftScale));
    // Stays set until the move's callback, a return to the slot or an accepted drop settles it;
    // onTouchBegan refuses touches meanwhile.
    m_isSelSellMoving = true;
}

void TouchBoard::selMoveEnd_callBack(Node* /*node*/)
{
    m_isSelSellMoving = false;
}

// Ends a drag. The finger's point is not used: the board gets the piece itself and decides.
// Without a board the piece goes back to its slot.
void TouchBoard::placeCell(const Vec2& /*point*/)
{
    Cell* piece = m_selectedCell;
    if (piece == nullptr)
        return;
    BlockTenGameLayer* layer = gameLayer();
    GameBoard* board = layer != nullptr ? layer->getGameBoard() : nullptr;
    const int slot = piece->getTag();
    // A second drop before the board has settled would take over the squares the first one's
    // clearing reads, so it is refused like a misplaced one.
    if (board != nullptr && !board->getIsPopingFlash() && board->addCell(piece)) {
        m_selectedCell = nullptr;
        if (slot >= 0 && slot < m_slotCount)
            m_nextCells[slot] = nullptr;
        // Cleared by hand, because the piece may be dropped before its lift has ended and it takes
        // the pending callback with it.
        m_isSelSellMoving = false;
        piece->removeFromParent();
        return;
    }
    // The lift must stop first, or it would pull against the return and its callback would clear
    // the moving flag too early.
    piece->stopAllActions();
    returnToSlot(piece);
    piece->setLocalZOrder(0);
    m_selectedCell = nullptr;
    m_isSelSellMoving = true;
    CSingleton<CMusicManager>::getInstance()->playEffect(kReturnSound);
}

void TouchBoard::returnToSlot(Cell* piece)
{
    const int slot = piece->getTag();
    // The count check keeps a tag without a slot from adding an empty entry to the map; such a
    // piece stays where it is.
    const Vec2 home = m_slotInfos.count(slot) != 0 ? m_slotInfos[slot].position : piece->getPosition();
    piece->runAction(Sequence::create(MoveTo::create(kLiftDuration, home),
                                      CallFuncN::create([this](Node* node) { selMoveEnd_callBack(node); })));
    piece->runAction(ScaleTo::create(kLiftDuration, kRestScale));
}

// Weighted draw: kinds 0 to 13 share 90 percent, kinds 14 to 17 about 7.4 percent, and kind 18
// gets 1 in 38. For example, 0.98 gives 18, while 0.95 followed by a second draw of 0.5 gives 14 +
// 2 = 16.
int TouchBoard::getNextCellKind() const
{
    const double r = Random::random0To1();
    if (r > 1.0 - 1.0 / 38)
        return 18;
    if (r > 0.9)
        return 14 + static_cast<int>(4 * Random::random0To1());
    return static_cast<int>(14 * Random::random0To1());
}

bool TouchBoard::isLargeKind(int kind)
{
    // Kind 23 counts as large although getNextCellKind does not draw it.
    return (kind >= 14 && kind <= 18) || kind == 23;
}

// Adds the large kinds recorded for the last full deal to the large pieces now in the slots. One
// piece can count twice, which does no harm as the caller only compares with zero.
int TouchBoard::getLShapeNums() const
{
    int large = 0;
    for (int kind : m_nextCellKinds)
        large += isLargeKind(kind) ? 1 : 0;
    for (Cell* piece : m_nextCells)
        large += (piece != nullptr && isLargeKind(piece->getType())) ? 1 : 0;
    return large;
}

// Allows a large piece only if neither the recorded deal nor the current slots hold one. If the
// last deal had a 16, each large draw in the next deal is rejected.
bool TouchBoard::canCreateThisCell(int kind) const
{
    return !isLargeKind(kind) || getLShapeNums() == 0;
}

// Deals a full tray, but only when each slot is empty. With force, the first slot gets kind 0 and
// the deal is kept even if nothing fits, which limits the redeal below to one round.
void TouchBoard::createNextCells(bool force)
{
    for (Cell* piece : m_nextCells)
        if (piece != nullptr)
            return;
    CSingleton<CMusicManager>::getInstance()->playEffect(kDealSound);

    const float width = getContentSize().width;
    for (int j = 0; j < m_slotCount; ++j) {
        int kind = getNextCellKind();
        if (j == 0 && force)
            kind = 0;
        // This ends because kinds 0 to 13 always pass, and they make up most draws.
        while (!canCreateThisCell(kind))
            kind = getNextCellKind();
        Cell* piece = Cell::create(kind, false);
        addChild(piece);
        const Vec2 home = m_slotInfos[j].position;
        // The piece starts one tray width to the right of its slot and slides in.
        piece->setPosition(home + Vec2(width, 0));
        piece->runAction(EaseOut::create(MoveTo::create(kDealDuration, home), kDealEaseRate));
        piece->setScale(kRestScale);
        piece->setTag(j);
        m_nextCells[j] = piece;
    }

    BlockTenGameLayer* layer = gameLayer();
    GameBoard* board = layer != nullptr ? layer->getGameBoard() : nullptr;
    if (board != nullptr) {
        // The slots must be filled before this point, since the board's tests look at the pieces
        // in the tray.
        if (!board->testHasLoactionToPlayCells() && !force) {
            // None of them fits: deal once more, led by a single square.
            for (Cell*& piece : m_nextCells) {
                // Each slot has to be emptied here, or the nested call would find a piece and
                // return without dealing.
                piece->removeFromParent();
                piece = nullptr;
            }
            createNextCells(true);
            return;
        }
        if (!board->testCanAllCellsPlaced())
            layer->warnCannotPlace();
    }
    // Recorded only for a deal that is kept. A discarded one returns earlier, so its redeal is
    // still checked against the tray before it.
    for (int j = 0; j < m_slotCount; ++j)
        m_nextCellKinds[j] = m_nextCells[j]->getType();
    m_isNewCellsMoving = true;
    // The delay equals the slide's duration, so touches are accepted again when the pieces arrive.
    scheduleOnce([this](float dt) { moveEnd_callBack(dt); }, kDealDuration, "moveEnd_callBack");
}

void TouchBoard::moveEnd_callBack(float /*dt*/)
{
    m_isNewCellsMoving = false;
}

// Fills the first empty slot with one piece that rises from below; a full tray is left alone.
void TouchBoard::createNextCell()
{
    int slot = -1;
    for (int i = 0; i < m_slotCount && slot < 0; ++i)
        if (m_nextCells[i] == nullptr)
            slot = i;
    if (slot < 0)
        return;
    int kind = getNextCellKind();
    while (!canCreateThisCell(kind))
        kind = getNextCellKind();
    BlockTenGameLayer* layer = gameLayer();
    // Below 100 points, a kind 0 piece is given when none of the pieces already in the tray fits.
    // The new piece is not in its slot yet, so it has no part in the test.
    if (layer != nullptr && layer->getScore() < kSmallPieceScoreLimit && layer->getGameBoard() != nullptr &&
        !layer->getGameBoard()->testHasLoactionToPlayCells())
        kind = 0;
    Cell* piece = Cell::create(kind, false);
    const Vec2 home = m_slotInfos[slot].position;
    piece->setPosition(home - Vec2(0, kRiseDistance));
    piece->runAction(EaseOut::create(MoveTo::create(kRiseDuration, home), kRiseEaseRate));
    piece->setScale(kRestScale);
    piece->setTag(slot);
    addChild(piece);
    m_nextCells[slot] = piece;
}

// Swaps the held piece for a kind 0 piece with the same file number, which then glides to the slot
// and ends the drag.
void TouchBoard::processedCell()
{
    Cell* piece = m_selectedCell;
    if (piece == nullptr)
        return;
    Cell* square = Cell::create(0, piece->getFileNum());
    // Position, tag, scale and z-order are copied while the old piece is still in the tray, so the
    // new one takes over in place and shrinks smoothly on its way back.
    square->setPosition(piece->getPosition());
    square->setTag(piece->getTag());
    square->setScale(piece->getScale());
    addChild(square, piece->getLocalZOrder());
    const int slot = piece->getTag();
    if (slot >= 0 && slot < m_slotCount)
        m_nextCells[slot] = square;
    piece->removeFromParent();
    returnToSlot(square);
    square->setLocalZOrder(0);
    m_selectedCell = nullptr;
    m_isSelSellMoving = true;
    CSingleton<CMusicManager>::getInstance()->playEffect(kReturnSound);
}

// Current positions of the pieces present, which differ from the slot centres during a slide or a
// drag; empty slots are skipped.
std::vector<Vec2> TouchBoard::getNextCellsPos() const
{
    std::vector<Vec2> positions;
    for (Cell* piece : m_nextCells)
        if (piece != nullptr)
            positions.push_back(piece->getPosition());
    return positions;
}

// Resting centres of the slots, whether or not they hold a piece.
std::vector<Vec2> TouchBoard::getNextCellsVecPos() const
{
    std::vector<Vec2> positions;
    for (const auto& slot : m_slotInfos)
        positions.push_back(slot.second.position);
    return positions;
}

// Covers the window with a dark shade and a looping hand animation, until the next touch removes
// both.
void TouchBoard::showRotateGuide(float /*dt*/)
{
    Node* parent = getParent();
    if (parent == nullptr)
        return;
    const Vec2 window = perVec2(1, 1);
    LayerColor* guide = LayerColor::create(Color4B(0, 0, 0, 150), window.x, window.y);
    guide->setName(kGuideName);
    parent->addChild(guide, kGuideZOrder);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [guide](Touch*, Event*) {
        guide->removeFromParent();
        // The touch only dismisses the guide; returning false means no move or end events are
        // wanted for it.
        return false;
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, guide);

    Sprite* hand = Sprite::createWithSpriteFrameName("rotate_guide_1.png");
    // Without the hand's frame the shade stays up alone and still goes away on a touch.
    if (hand == nullptr)
        return;
    const Size size = getContentSize();
    hand->setPosition(0.5f * size.width, 0.4f * size.height);
    hand->setAnchorPoint(Vec2(0.5f, 0.5f));
    guide->addChild(hand);
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(kGuideAnimation);
    if (animation == nullptr) {
        animation = Animation::create();
        for (int i = 1; i <= kGuideFrames; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "rotate_guide_%d.png", i);
            if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
                animation->addSpriteFrame(frame);
        }
        animation->setDelayPerUnit(kGuideFrameDelay);
        cache->addAnimation(animation, kGuideAnimation);
    }
    if (Animate* animate = Animate::create(animation))
        hand->runAction(RepeatForever::create(animate));
}
