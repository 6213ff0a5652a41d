#pragma once

#include "common/BaseDialog.h"

namespace engine {
class Button;
}

// The prompt to rate the game: five stars, a text, and a yes and a no button on the dialog
// base. Yes marks rating done for good; no and the close button count a refusal.
class RateUsDialog : public BaseDialog {
public:
    static constexpr const char* BACKGROUND = "img/dialog_bg.png";
    static constexpr const char* TOP_IMAGE = "img/dialog_rateus_top.png";
    static constexpr const char* YES_IMAGE = "img/button/rateus_yes.png";
    static constexpr const char* YES_PRESSED_IMAGE = "img/button/rateus_yes_pressed.png";
    static constexpr const char* NO_IMAGE = "img/button/rateus_no.png";
    static constexpr const char* NO_PRESSED_IMAGE = "img/button/rateus_no_pressed.png";
    static constexpr const char* STARS_IMAGE = "rate/five_stars.png";
    static constexpr float DESCRIPTION_FONT_SIZE = 49;
    static constexpr float BUTTON_FONT_SIZE = 28;
    // After this many refusals the prompt never returns.
    static constexpr int MAX_IGNORE_TIMES = 3;
    // Results of a day before the prompt may show; the day's first result counts 0.
    static constexpr int SONGS_BEFORE_PROMPT = 5;

    CREATE_FUNC(RateUsDialog)

    RateUsDialog();

    // Not rated, refused fewer than three times, five songs counted today and not shown today.
    static bool shouldShow();

    bool init() override;
    void onEnter() override;
    void onCancelClick(engine::Ref* sender) override;
    void onConfirmClick(engine::Ref* sender) override;

    engine::Button* getNoButton() const { return m_noButton; }

private:
    // The rate-us content on the base view.
    void initView();

    engine::Button* m_noButton = nullptr; // made by the view; a child of the background
};
