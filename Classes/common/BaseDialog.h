#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
}

class MySprite;

// The base of the game's modal dialogs: a dim layer, a background that pops in, an optional
// top picture and title, a close button and an optional confirm button. It claims every touch
// its own buttons do not, so nothing below it reacts, and removes itself when it closes.
class BaseDialog : public engine::Layer {
public:
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr uint8_t kDimOpacity = 150;
    static constexpr const char* kDefaultBackground = "img/dialog_bg.png";
    static constexpr const char* kCloseButton = "img/dialog_cancel.png";
    static constexpr float kBackgroundY = 0.54f;
    static constexpr float kPopScale = 1.05f;
    static constexpr float kPopDuration = 0.15f;
    static constexpr float kSettleDuration = 0.1f;

    BaseDialog();
    ~BaseDialog() override;

    CREATE_FUNC(BaseDialog)

    void onEnter() override;
    void initView();

    virtual std::string getBgPNG() { return m_bgPNG; }
    virtual void setBgPNG(const std::string& name) { m_bgPNG = name; }
    virtual std::string getTopBgPNG() { return m_topBgPNG; }
    virtual void setTopBgPNG(const std::string& name) { m_topBgPNG = name; }
    virtual engine::Sprite* getTitle() { return m_title.get(); }
    virtual void setTitle(engine::Sprite* title);
    virtual engine::Button* getConfirmBtn() { return m_confirmBtn.get(); }
    virtual void setConfirmBtn(engine::Button* button);
    // Runs the dismiss callback when one is set, then always closes.
    virtual void onCancelClick(engine::Ref* sender);
    // Runs the confirm callback and closes; without one it does nothing and the dialog stays.
    virtual void onConfirmClick(engine::Ref* sender);

    void setConfirmCallback(const Callback& callback) { m_confirmCallback = callback; }
    void setDismissCallback(const Callback& callback) { m_dismissCallback = callback; }

    engine::Sprite* getBackground() const { return m_background; }
    MySprite* getCloseButton() const { return m_closeButton; }

protected:
    std::string m_bgPNG;                       // background picture; empty means the default
    std::string m_topBgPNG;                    // picture hung from the background's top edge; empty means none
    // Both are retained from the setter on, so that a dialog added to the scene in a later
    // frame than the one that set them still finds them alive.
    engine::RefPtr<engine::Sprite> m_title;      // placed on the background
    engine::RefPtr<engine::Button> m_confirmBtn; // placed on the background
    engine::Sprite* m_background = nullptr;    // made by the view
    engine::Sprite* m_topBg = nullptr;         // made by the view when named
    engine::LayerColor* m_dimLayer = nullptr;  // made by the view
    Callback m_confirmCallback;                // run with the dialog by onConfirmClick
    Callback m_dismissCallback;                // run with the dialog by onCancelClick

private:
    void close();

    MySprite* m_closeButton = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
};
