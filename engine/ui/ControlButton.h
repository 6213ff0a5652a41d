#pragma once

#include <map>

#include "engine/ui/Control.h"
#include "engine/ui/Tween.h"

namespace engine {

// A push button: a title node and a background node per state, shown centred on each other.
// States without their own node show the normal one. A finger that goes down on it
// highlights it (and zooms it, when asked) until it leaves or lifts.
class ControlButton : public Control {
public:
    // The scale a zooming button grows to while held, and the time the zoom takes.
    static constexpr float ZOOM_SCALE_RATIO = 1.1f;
    static constexpr float ZOOM_DURATION = 0.05f;

    static ControlButton* create();
    // Either node may be null.
    static ControlButton* create(Node* title, Node* backgroundSprite);
    static ControlButton* create(Node* backgroundSprite);
    bool init() override;
    virtual bool initWithTitleAndBackground(Node* title, Node* backgroundSprite);

    ~ControlButton() override;

    void setTitleLabelForState(Node* title, State state);
    // The node for the state, else the normal one, else null.
    Node* getTitleLabelForState(State state) const;
    void setBackgroundSpriteForState(Node* sprite, State state);
    Node* getBackgroundSpriteForState(State state) const;
    // The node shown now.
    Node* getTitleLabel() const { return getTitleLabelForState(_state); }
    Node* getBackgroundSprite() const { return getBackgroundSpriteForState(_state); }

    // A preferred size, when not zero, sizes the backgrounds and the button.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    void setZoomOnTouchDown(bool zoom) { _zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
    void setScaleRatio(float ratio) { _scaleRatio = ratio; }
    float getScaleRatio() const { return _scaleRatio; }
    bool isPushed() const { return _isPushed; }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    // A finger held while the button leaves the stage never reports its end: forget it.
    void onExit() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    ControlButton();

protected:
    void needsLayout() override;

private:
    void setNodeForState(std::map<State, Node*>& nodes, Node* node, State state, int z);
    Node* nodeForState(const std::map<State, Node*>& nodes, State state) const;
    void zoomTo(float scale);
    void stepZoom(float dt);
    void registerTouchListener();

    std::map<State, Node*> _titles;       // children; retained
    std::map<State, Node*> _backgrounds;  // children; retained
    Size _preferredSize;
    bool _zoomOnTouchDown = true;
    float _scaleRatio = ZOOM_SCALE_RATIO;
    bool _isPushed = false;               // a finger went down on it and has not lifted
    int _touchId = -1;                    // that finger
    bool _layingOut = false;              // guards against layout re-entering itself

    Tween<float> _zoom;                   // valid while its timer is scheduled
};

} // namespace engine
