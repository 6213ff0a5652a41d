/*
 * A vertical carousel: a drag scrolls a column of cards, which shrink and sink in z-order with
 * their distance from the middle, and on release the nearest card glides to the middle. The touch
 * listener set up in onEnter drives the scroll view's content offset, from which scales and the
 * snap are computed. When the snap ends, cardViewEnd_callBack records the new resting place and
 * reports the card's index. The scroll layer is the scroll view's container, so its position
 * follows the content offset.
 */
#include "LittleGames/huan/CoverView.h"

#include <cmath>
#include <cstdlib>

#include "app/GameConfig.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

CoverView* CoverView::create(const engine::Rect& box, const engine::Size& layerSize, float spacing, float scaleStep)
{
    auto* view = new CoverView();
    if (!view->init(box, layerSize, spacing, scaleStep)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CoverView::~CoverView()
{
    // The scroll view may be held elsewhere and outlive this node, so it must not keep a dangling
    // delegate.
    if (m_scrollView && m_scrollView->getDelegate() == this)
        m_scrollView->setDelegate(nullptr);
}

bool CoverView::init(const engine::Rect& box, const engine::Size& layerSize, float spacing, float scaleStep)
{
    if (!engine::Node::init())
        return false;
    m_swBox = box;
    m_swPosition = box.origin;
    m_swSize = box.size;
    m_slSize = layerSize;
    m_disDistance = spacing;
    m_disScale = scaleStep;
    initData();
    return true;
}

void CoverView::initData()
{
    m_winSize = engine::Size(perVec2(1.0f, 1.0f).x, perVec2(1.0f, 1.0f).y);
    m_cards.clear();
    m_cardNum = 0;
    m_cardSelected = nullptr;
    m_offsetPosition = engine::Vec2(m_swSize.width / 2.0f, m_swSize.height / 2.0f);

    m_scrollLayer = engine::Layer::create();
    m_scrollLayer->setAnchorPoint(engine::Vec2::ZERO);
    m_scrollLayer->setPosition(engine::Vec2::ZERO);
    m_scrollLayer->setContentSize(m_slSize);
    m_slayerPosition = engine::Vec2::ZERO;
    m_isMove = true;

    m_scrollView = engine::ScrollView::create(m_swSize, m_scrollLayer.get());
    m_scrollView->setAnchorPoint(engine::Vec2::ZERO);
    m_scrollView->setContentOffset(engine::Vec2::ZERO, false);
    // The scroll view's own touch handling is off because the listener from onEnter moves the
    // content itself.
    m_scrollView->setTouchEnabled(false);
    m_scrollView->setDelegate(this);
    m_scrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    addChild(m_scrollView.get(), 1);
}

void CoverView::scrollViewDidScroll(engine::ScrollView*) {}
void CoverView::scrollViewDidZoom(engine::ScrollView*) {}

void CoverView::onEnter()
{
    engine::Node::onEnter();
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    m_touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
}

void CoverView::onExit()
{
    if (m_touchListener) {
        getEventDispatcher()->removeEventListener(m_touchListener.get());
        m_touchListener = nullptr;
    }
    removeAllChildren();
    engine::Node::onExit();
}

// Claims a touch wherever it lands; since the listener swallows, listeners behind do not get it.
// The box is checked while the finger moves.
bool CoverView::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void CoverView::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (!m_swBox.containsPoint(touch->getLocation()))
        return;
    const engine::Vec2 delta = touch->getLocation() - touch->getPreviousLocation();
    // The offset moves first, because adjustCardScale reads it back to measure the distances.
    adjustScrollView(delta);
    adjustCardScale(delta);
}

void CoverView::onTouchEnded(engine::Touch*, engine::Event*) { touchFinished(); }
void CoverView::onTouchCancelled(engine::Touch*, engine::Event*) { touchFinished(); }

void CoverView::touchFinished()
{
    adjusetEndScrollView();
    // The snap has been started but has not moved the layer yet, so this compares where the finger
    // left it with the last resting place. A short distance marks the touch as a tap by clearing
    // m_isMove, which lasts until the snap ends.
    if (m_scrollLayer->getPosition().distance(m_slayerPosition) < kTapDistance)
        m_isMove = false;
}

void CoverView::adjustScrollView(const engine::Vec2& delta)
{
    const engine::Vec2 offset = m_scrollView->getContentOffset() + engine::Vec2(0.0f, delta.y);
    // Stops any scrolling the scroll view has scheduled itself, which would pull against the
    // finger.
    m_scrollView->unscheduleAllCallbacks();
    m_scrollView->setContentOffset(offset, false);
}

float CoverView::scaleAtDistance(int distance) const
{
    // A carousel without spacing keeps every card at full size.
    if (m_disDistance == 0.0f)
        return 1.0f;
    // With spacing 200 and step 0.2, a card 100 px off the middle gets 0.9 and a neighbour at 200
    // px gets 0.8.
    return 1.0f - static_cast<float>(distance) / m_disDistance * m_disScale;
}

void CoverView::adjustCardScale(const engine::Vec2&)
{
    const float offsetY = m_scrollView->getContentOffset().y;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        engine::Node* card = m_cards.at(i);
        const float y = card->getPositionY() + offsetY;
        const int d = std::abs(static_cast<int>(m_swSize.height / 2.0f - y));
        card->setScale(scaleAtDistance(d));
        card->setLocalZOrder(static_cast<int>(kTopZOrder - d * kZPerPixel));
    }
}

// Finds the nearest card's signed distance to the middle, then animates to the state after that
// shift. With the middle at 300, spacing 200, step 0.2 and offset -120, cards at 300 and 500 are
// 120 and -80 away; best is -80, the layer ends at -200, and the scales at 0.8 and 1.
void CoverView::adjusetEndScrollView()
{
    float best = m_winSize.height;
    const float half = m_swSize.height / 2.0f;
    const float offsetY = m_scrollView->getContentOffset().y;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        const float diff = half - (m_cards.at(i)->getPositionY() + offsetY);
        // Only a strictly nearer card wins, so on a tie the earlier card stays.
        if (std::abs(static_cast<int>(diff)) < std::abs(static_cast<int>(best)))
            best = diff;
    }
    for (size_t i = 0; i < m_cards.size(); ++i) {
        engine::Node* card = m_cards.at(i);
        const int d = std::abs(static_cast<int>(half - card->getPositionY() - offsetY - best));
        card->runAction(engine::ScaleTo::create(kSnapTime, scaleAtDistance(d)));
        card->setLocalZOrder(static_cast<int>(kTopZOrder - d * kZPerPixel));
    }
    m_scrollView->getContainer()->runAction(
        engine::Sequence::create(engine::MoveBy::create(kSnapTime, engine::Vec2(0.0f, best)),
                                 engine::CallFunc::create([this]() { cardViewEnd_callBack(); })));
}

// m_cardSelected is called after each completed snap, even when the same card stays in the middle.
void CoverView::cardViewEnd_callBack()
{
    m_slayerPosition = m_scrollLayer->getPosition();
    m_isMove = true;
    if (m_cardSelected)
        m_cardSelected(getCurCardIndex());
}

int CoverView::getCurCardIndex()
{
    if (m_disDistance == 0.0f)
        return 0;
    // The 5 px absorb the rounding left after a snap.
    return static_cast<int>((m_swSize.height / 2.0f - m_offsetPosition.y - m_scrollLayer->getPositionY() + 5.0f) /
                            m_disDistance);
}

void CoverView::addCard(engine::Node* card) { addCard(card, kTopZOrder - m_cardNum, 0); }
void CoverView::addCard(engine::Node* card, int zOrder) { addCard(card, zOrder, 0); }

void CoverView::addCard(engine::Node* card, int zOrder, int tag)
{
    if (!card)
        return;
    // Card n is placed for a column whose first card is in the middle: at spacing 200 and step
    // 0.2, n = 2 sits 400 higher at scale 0.6.
    card->setPosition(m_offsetPosition.x, m_offsetPosition.y + m_disDistance * m_cardNum);
    card->setScale(1.0f - m_disScale * m_cardNum);
    m_cards.pushBack(card);
    m_scrollLayer->addChild(card, zOrder, tag);
    ++m_cardNum;
}

void CoverView::setOffsetPosition(const engine::Vec2& position)
{
    m_offsetPosition = position;
    m_cardNum = 0;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        m_cards.at(i)->setPosition(m_offsetPosition.x, m_offsetPosition.y + m_disDistance * m_cardNum);
        ++m_cardNum;
    }
    adjustCardScale(engine::Vec2::ZERO);
}

// Shifts the cards, not the scroll layer, starting from the current offset position: with spacing
// 200, index 2 lowers it by 400. The cards must be added first, as the index is checked against
// the list.
void CoverView::startMiddleIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(m_cards.size()))
        return;
    setOffsetPosition(m_offsetPosition + engine::Vec2(0.0f, -m_disDistance * index));
}

engine::Node* CoverView::getCardByIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(m_cards.size()))
        return nullptr;
    return m_cards.at(index);
}

// These accessors just read or store the member. A new size or layer does not reach the scroll
// view made in initData, and a new spacing or scale step shows when the cards are next placed or
// scaled.
engine::Vec2 CoverView::getSwPosition() { return m_swPosition; }
void CoverView::setSwPosition(const engine::Vec2& position) { m_swPosition = position; }
engine::Size CoverView::getSwSize() { return m_swSize; }
void CoverView::setSwSize(const engine::Size& size) { m_swSize = size; }
engine::Size CoverView::getSlSize() { return m_slSize; }
void CoverView::setSlSize(const engine::Size& size) { m_slSize = size; }
float CoverView::getDisDistance() { return m_disDistance; }
void CoverView::setDisDistance(float spacing) { m_disDistance = spacing; }
float CoverView::getDisScale() { return m_disScale; }
void CoverView::setDisScale(float scaleStep) { m_disScale = scaleStep; }
engine::Rect CoverView::getSwBox() { return m_swBox; }
void CoverView::setSwBox(const engine::Rect& box) { m_swBox = box; }
engine::Layer* CoverView::getscrollLayer() { return m_scrollLayer.get(); }
void CoverView::setscrollLayer(engine::Layer* layer) { m_scrollLayer = layer; }
int CoverView::getCardNum() { return m_cardNum; }
void CoverView::setCardNum(int count) { m_cardNum = count; }
engine::Vec2 CoverView::getSlayerPosition() { return m_slayerPosition; }
void CoverView::setSlayerPosition(const engine::Vec2& position) { m_slayerPosition = position; }
bool CoverView::getIsMove() { return m_isMove; }
void CoverView::setIsMove(bool moved) { m_isMove = moved; }
