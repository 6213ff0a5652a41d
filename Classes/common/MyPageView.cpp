/*
 * Adapts the engine's page view so that setting a drag threshold also turns its use on, and offers
 * factories that return autoreleased views, with or without a given size.
 */
#include "common/MyPageView.h"

#include "engine/base/Log.h"

using namespace engine;

MyPageView* MyPageView::create(const Size& viewSize)
{
    auto* view = new MyPageView();
    if (!view->initWithViewSize(viewSize)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

MyPageView* MyPageView::create()
{
    return createAutoreleased<MyPageView>();
}

void MyPageView::setCustomScrollThreshold(float threshold)
{
    ENGINE_ASSERT(threshold > 0, "Invalid threshold!");
    PageView::setCustomScrollThreshold(threshold);
    setUsingCustomScrollThreshold(true);
}
