#pragma once

#include <functional>

#include "engine/nodes/Sprite.h"

namespace engine {
class Touch;
}

// 0 off, 1 on.
typedef int SWITCHER_STATUS;

// The on/off slide switch: a tap inside slides the dot to the other end over 0.2 s; only when
// the slide ends do the status, the background and the callback change. Taps that begin during
// the slide are ignored.
class Switcher : public engine::Sprite {
public:
    using ChangedCallback = std::function<void(bool)>;

    static constexpr const char* kBgEnable = "person/switch_bg_enable.png";
    static constexpr const char* kBgDisable = "person/switch_bg_disable.png";
    static constexpr const char* kDot = "person/switch_dot.png";
    static constexpr float kSwitchDuration = 0.2f;

    static Switcher* create(SWITCHER_STATUS status);

    Switcher();
    bool init() override;

    void initListener();
    void initView();
    void startSwitch();
    void onAfterSwitched(engine::Node* dot);

    virtual SWITCHER_STATUS getStatus() const { return m_Status; }
    // After initialisation this changes neither the image nor the dot.
    virtual void setStatus(SWITCHER_STATUS status) { m_Status = status; }
    virtual ChangedCallback getChangedCallback() const { return m_ChangedCallback; }
    virtual void setChangedCallback(const ChangedCallback& callback) { m_ChangedCallback = callback; }

    engine::Sprite* getDot() const { return m_dot; }
    bool isSwitching() const { return m_switching; }

private:
    bool containsLocal(engine::Touch* touch) const;

    SWITCHER_STATUS m_Status = 1;      // 0 off, 1 on
    ChangedCallback m_ChangedCallback; // told the new state after each completed slide
    float m_onX = 0.0f;                // the dot's x when on: 0.75 of the width
    float m_offX = 0.0f;               // the dot's x when off: 0.25 of the width
    engine::Sprite* m_dot = nullptr;   // child
    bool m_touchCancelled = false;     // the finger left the switch
    bool m_switching = false;          // the dot is sliding
};
