#pragma once

#include <functional>
#include <sys/types.h>

#include "engine/base/RefVector.h"
#include "engine/ui/ScrollView.h"

namespace engine {

// Pages side by side, one view wide each, scrolled horizontally a page at a time. A drag that
// moves the content further than the scroll threshold turns to the next or previous page;
// a shorter one falls back to the page it started on.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using PageViewCallback = std::function<void(Ref* sender, EventType event)>;

    // The time a page takes to slide into place.
    static constexpr float PAGE_SCROLL_DURATION = 0.3f;

    static PageView* create(const Size& viewSize);
    static PageView* create();
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    // A page without a size of its own gets the view's.
    void addPage(Node* page);
    void insertPage(Node* page, ssize_t idx);
    void removePage(Node* page);
    void removePageAtIndex(ssize_t idx);
    void removeAllPages();
    const RefVector<Node*>& getPages() const { return _pages; }
    Node* getPage(ssize_t idx) const;

    ssize_t getCurrentPageIndex() const { return _currentPageIndex; }
    // Shows the page at once; out-of-range indices are brought into range.
    void setCurrentPageIndex(ssize_t idx);
    // Slides to the page.
    void scrollToPage(ssize_t idx);

    // The drag distance, in points, that turns a page. Without a custom one it is half the
    // view's width.
    void setCustomScrollThreshold(float threshold) { _customScrollThreshold = threshold; }
    float getCustomScrollThreshold() const { return _customScrollThreshold; }
    void setUsingCustomScrollThreshold(bool use) { _usingCustomScrollThreshold = use; }
    bool isUsingCustomScrollThreshold() const { return _usingCustomScrollThreshold; }
    float getScrollThreshold() const;

    // Called when a drag has turned the page; the current index is already the new one.
    void addEventListener(PageViewCallback callback) { _eventCallback = std::move(callback); }

    void onTouchCancelled(Touch* touch, Event* event) override;

    PageView() = default;

protected:
    void onDragEnded() override;

private:
    void layoutPages();
    ssize_t clampIndex(ssize_t idx) const;
    Vec2 offsetForPage(ssize_t idx) const;

    RefVector<Node*> _pages;             // children of the container, in page order
    ssize_t _currentPageIndex = -1;      // -1 while there are no pages
    float _customScrollThreshold = 0.0f; // points
    bool _usingCustomScrollThreshold = false;
    PageViewCallback _eventCallback;
};

} // namespace engine
