#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class CallFunc;
class ControlButton;
class Label;
class Sprite;
}

// The engine's control button wrapped with the toolkit's touch sound and an end-touch call
// action run when a touch is released inside. The normal and pressed images are the control's
// title nodes for its normal and highlighted states.
class zemUIButton : public engine::Node {
public:
    // Image names; a null pressed name uses the normal one. The title images are centred on
    // their images.
    static zemUIButton* create(const char* normal, const char* pressed, const char* normalTitle = nullptr,
                               const char* pressedTitle = nullptr);
    static zemUIButton* create(engine::Node* normal, engine::Node* pressed, engine::Node* disabled);
    // A label of the title in the global font colour centred on each image.
    static zemUIButton* create(engine::Node* normal, engine::Node* pressed, const char* title);
    static zemUIButton* createWithFntTitle(const char* normal, const char* pressed, const char* title,
                                           const char* fontFile);
    // Two colour layers of the size.
    static zemUIButton* create(const engine::Color4B& normalColor, const engine::Color4B& pressedColor,
                               const engine::Size& size, const char* title);

    zemUIButton();
    ~zemUIButton() override;

    using engine::Node::init;
    bool init(engine::Node* normal, engine::Node* pressed, engine::Node* disabled);
    bool init(const char* normal, const char* pressed, const char* normalTitle, const char* pressedTitle);

    // Leaving the scene drops the highlight and the zoom.
    void onExit() override;
    virtual engine::CallFunc* getEndTouchCallback() { return m_endTouchCallback.get(); }
    virtual void setEndTouchCallback(engine::CallFunc* callback);
    void setTouchEndCallback(engine::CallFunc* callback) { setEndTouchCallback(callback); }

    void eventCallback(engine::Ref* sender);
    void setEnable(bool enable);
    void setZoomOnTouchDown(bool zoom);
    engine::Sprite* getNormalTitle() const;
    engine::Sprite* getDownTitle() const;
    engine::Label* getNormalTitleLabel() const;
    engine::Label* getDownTitleLabel() const;
    void setNormalTitlePosition(const engine::Vec2& position);
    void setDownTitlePosition(const engine::Vec2& position);
    void setSpriteEx(engine::Node*, engine::Node*) {}
    engine::ControlButton* getControlButton() const { return m_controlButton; }

    static void setTouchMusic(const std::string& name) { m_touchMusic = name; }

private:
    static void reportMissingImage(int line);
    static zemUIButton* make(engine::Node* normal, engine::Node* pressed, engine::Node* disabled);

    engine::Node* m_callbackTarget = nullptr;     // the button itself
    engine::RefPtr<engine::CallFunc> m_endTouchCallback; // run on a release inside
    bool m_isTouchMusic = true;                   // touch sound on
    engine::Node* m_normalTitle = nullptr;        // a child of the normal image, or none
    engine::Node* m_downTitle = nullptr;          // a child of the pressed image, or none
    engine::ControlButton* m_controlButton = nullptr; // a child

    static std::string m_touchMusic;
};
