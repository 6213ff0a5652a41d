#pragma once

#include "gui/zemUIDialog.h"

class zemUISpriteEx;

// The rate-the-game dialog: one button that opens the store's rating page; a touch that ends
// anywhere on the dialog closes it without rating.
class CRateDialog : public zemUIDialog {
public:
    static constexpr const char* kBackgroundImage = "gave_1.png";
    static constexpr const char* kRateImage = "gave_2.png";
    static constexpr float kRateButtonHeightShare = 0.447f;  // of the background's height

    static CRateDialog* create();
    ~CRateDialog() override;

    bool init() override;
    zemUISpriteEx* getRateButton() const { return m_rateButton; }

private:
    void onRate();

    zemUISpriteEx* m_rateButton = nullptr;  // a child of the background
};
