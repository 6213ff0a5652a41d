#pragma once

#include <string>

#include "engine/scene/Node.h"

class zemUISpriteEx;
namespace engine {
class Sprite;
}

// A rate button that, from the fifth launch on, carries a blinking hint until the player has
// rated; it opens the rate dialog.
class CRateButton : public engine::Node {
public:
    static constexpr const char* kRunTimesKey = "RunTimes";
    static constexpr const char* kNoShowAgainKey = "noShowAgain";
    static constexpr int kHintFromRun = 5;  // the launch count from which the hint shows
    static constexpr float kBlinkSeconds = 1.0f;

    static void onAppRun();
    static CRateButton* create(const std::string& buttonImage, const std::string& hintImage);

    using engine::Node::init;
    bool init(const std::string& buttonImage, const std::string& hintImage);
    void onRateBtn();
    zemUISpriteEx* getRateBtn() const { return m_rateBtn; }
    engine::Sprite* getBtnAniImg() const { return m_btnAniImg; }

    static inline int m_appRunTimes = 1;        // the launch count read at this launch
    static inline bool m_isCallRate = false;    // the rate dialog was opened or used in this run

private:
    zemUISpriteEx* m_rateBtn = nullptr;    // a child
    engine::Sprite* m_btnAniImg = nullptr;  // the blinking hint, a child, or null
};
