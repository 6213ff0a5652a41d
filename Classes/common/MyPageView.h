#pragma once

#include "engine/ui/PageView.h"

// The engine's paged scroll view with a custom drag distance that turns the page.
class MyPageView : public engine::PageView {
public:
    static MyPageView* create(const engine::Size& viewSize);
    static MyPageView* create();

    // Stores the threshold and switches to it; a threshold that is not above 0 is reported
    // as a failed assertion and still stored.
    void setCustomScrollThreshold(float threshold);

    MyPageView() = default;
};
