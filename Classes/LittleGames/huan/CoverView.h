#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Layer;
class ScrollView;
class Touch;
}

// A vertical card carousel on a scroll view: cards stacked at a fixed spacing shrink and sink
// the farther they are from the middle line, and a drag's end snaps the nearest card there.
class CoverView : public engine::Node, public engine::ScrollViewDelegate {
public:
    static constexpr float kSnapTime = 0.2f;      // seconds
    static constexpr float kTapDistance = 5.0f;   // px: a touch that moved less is a tap
    static constexpr int kTopZOrder = 1000;       // the z order of the card at the middle
    static constexpr float kZPerPixel = 0.1f;

    static CoverView* create(const engine::Rect& box, const engine::Size& layerSize, float spacing,
                             float scaleStep);

    CoverView() = default;
    ~CoverView() override;

    using engine::Node::init;
    virtual bool init(const engine::Rect& box, const engine::Size& layerSize, float spacing, float scaleStep);
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    virtual engine::Vec2 getSwPosition();
    virtual void setSwPosition(const engine::Vec2& position);
    virtual engine::Size getSwSize();
    virtual void setSwSize(const engine::Size& size);
    virtual engine::Size getSlSize();
    virtual void setSlSize(const engine::Size& size);
    virtual float getDisDistance();
    virtual void setDisDistance(float spacing);
    virtual float getDisScale();
    virtual void setDisScale(float scaleStep);
    virtual engine::Rect getSwBox();
    virtual void setSwBox(const engine::Rect& box);
    virtual engine::Layer* getscrollLayer();
    virtual void setscrollLayer(engine::Layer* layer);
    virtual int getCardNum();
    virtual void setCardNum(int count);
    virtual engine::Vec2 getSlayerPosition();
    virtual void setSlayerPosition(const engine::Vec2& position);
    virtual bool getIsMove();
    virtual void setIsMove(bool moved);

    void onEnter() override;
    void onExit() override;

    void addCard(engine::Node* card);
    void addCard(engine::Node* card, int zOrder);
    void addCard(engine::Node* card, int zOrder, int tag);
    engine::Vec2 getOffsetPosition() const { return m_offsetPosition; }
    void setOffsetPosition(const engine::Vec2& position);
    void startMiddleIndex(int index);
    engine::Node* getCardByIndex(int index);
    int getCurCardIndex();
    engine::ScrollView* getScrollView() const { return m_scrollView.get(); }
    void setCardSelectedCallback(const std::function<void(int)>& callback) { m_cardSelected = callback; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void adjustScrollView(const engine::Vec2& delta);
    void adjustCardScale(const engine::Vec2& delta);
    void adjusetEndScrollView();
    void cardViewEnd_callBack();

private:
    void initData();
    float scaleAtDistance(int distance) const;
    void touchFinished();

    engine::Vec2 m_swPosition;        // the view box's origin
    engine::Size m_swSize;            // the view box's size; the middle line is at height / 2
    engine::Size m_slSize;            // the scroll layer's content size
    float m_disDistance = 0.0f;       // design pixels between neighbouring cards
    float m_disScale = 0.0f;          // scale lost per card spacing from the middle
    engine::Rect m_swBox;             // drags are followed only inside it
    // Held: leaving the stage removes the carousel's children, and the setters may be given
    // a layer before it is anyone's child.
    engine::RefPtr<engine::Layer> m_scrollLayer; // the scrolled container of the cards
    int m_cardNum = 0;                // cards placed
    engine::Vec2 m_slayerPosition;    // the scroll layer's position when the last snap ended
    bool m_isMove = true;             // false from a tap's end until its snap ends
    std::function<void(int)> m_cardSelected; // told the middle card's index after a snap
    engine::Vec2 m_offsetPosition;    // card 0's place in the scroll layer
    engine::Size m_winSize;
    engine::RefVector<engine::Node*> m_cards; // in order of addition
    engine::RefPtr<engine::ScrollView> m_scrollView; // child at z 1 until the first exit
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_touchListener; // while on the stage
};
