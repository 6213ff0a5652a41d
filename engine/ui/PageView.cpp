/*
 * Lays pages in a row of slots one view wide and derives the container's resting offset from the
 * current page index. Adding or removing a page corrects the index first, then lays everything out
 * again. When a drag ends, onDragEnded() chooses the same page or a neighbour and slides there, in
 * place of the base class's inertia.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

PageView* PageView::create(const Size& viewSize)
{
    auto* view = new PageView();
    if (view->initWithViewSize(viewSize)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

PageView* PageView::create()
{
    return createAutoreleased<PageView>();
}

// ScrollView::init() calls this virtual method with a 200 by 200 size, so a view set up through
// init() becomes horizontal too.
bool PageView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!ScrollView::initWithViewSize(viewSize, container))
        return false;
    setDirection(Direction::HORIZONTAL);
    return true;
}

// ---- pages ----

void PageView::addPage(Node* page)
{
    insertPage(page, static_cast<ssize_t>(_pages.size()));
}

void PageView::insertPage(Node* page, ssize_t idx)
{
    if (!page) {
        log::error("ui", "PageView: a null page was given; nothing added");
        return;
    }
    if (_pages.contains(page)) {
        log::warn("ui", "PageView: the page is already in the view; nothing added");
        return;
    }
    // Out-of-range positions are brought in: -3 inserts at the front, a large index at the end.
    idx = std::min(std::max<ssize_t>(0, idx), static_cast<ssize_t>(_pages.size()));
    const Size& size = page->getContentSize();
    if (size.width <= 0.0f && size.height <= 0.0f)
        page->setContentSize(_viewSize);
    _pages.insert(static_cast<size_t>(idx), page);
    if (page->getParent())
        page->removeFromParentAndCleanup(false);
    _container->addChild(page);
    // The first page becomes current. With B on show in A, B, C, inserting at 1 moves B to 2 and
    // the index follows; inserting at 2 leaves it at 1.
    if (_currentPageIndex < 0)
        _currentPageIndex = 0;
    else if (idx <= _currentPageIndex && _pages.size() > 1)
        ++_currentPageIndex;  // the page on show stays on show
    layoutPages();
}

void PageView::removePage(Node* page)
{
    long idx = _pages.getIndex(page);
    if (idx < 0) {
        log::warn("ui", "PageView: removePage for a page that is not in the view");
        return;
    }
    removePageAtIndex(idx);
}

void PageView::removePageAtIndex(ssize_t idx)
{
    if (idx < 0 || idx >= static_cast<ssize_t>(_pages.size()))
        return;
    Node* page = _pages.at(static_cast<size_t>(idx));
    if (page->getParent() == _container)
        _container->removeChild(page, true);
    _pages.erase(static_cast<size_t>(idx));
    // Removing an earlier page shifts the one on show down by one. Removing the page on show keeps
    // the index, so the next page takes its place; if it was the last of three, index 2 is clamped
    // to 1.
    if (idx < _currentPageIndex)
        --_currentPageIndex;
    _currentPageIndex = clampIndex(_currentPageIndex);
    layoutPages();
}

void PageView::removeAllPages()
{
    for (Node* page : _pages)
        if (page->getParent() == _container)
            _container->removeChild(page, true);
    _pages.clear();
    _currentPageIndex = -1;
    layoutPages();
}

Node* PageView::getPage(ssize_t idx) const
{
    if (idx < 0 || idx >= static_cast<ssize_t>(_pages.size()))
        return nullptr;
    return _pages.at(static_cast<size_t>(idx));
}

void PageView::layoutPages()
{
    float width = _viewSize.width;
    for (size_t i = 0; i < _pages.size(); ++i) {
        Node* page = _pages.at(i);
        // The page's lower-left corner at the start of its slot, whatever its anchor.
        Vec2 corner(width * float(i), 0.0f);
        if (!page->isIgnoreAnchorPointForPosition()) {
            const Vec2& anchor = page->getAnchorPointInPoints();
            corner += Vec2(anchor.x * page->getScaleX(), anchor.y * page->getScaleY());
        }
        page->setPosition(corner);
    }
    setContentSize(Size(width * float(_pages.size()), _viewSize.height));
    // A slide under way is cut short, because its target was worked out for the old layout.
    stopScrolling();
    moveContainer(offsetForPage(_currentPageIndex));
}

ssize_t PageView::clampIndex(ssize_t idx) const
{
    if (_pages.empty())
        return -1;
    return std::min(std::max<ssize_t>(0, idx), static_cast<ssize_t>(_pages.size()) - 1);
}

Vec2 PageView::offsetForPage(ssize_t idx) const
{
    return Vec2(-_viewSize.width * float(std::max<ssize_t>(0, idx)), 0.0f);
}

void PageView::setCurrentPageIndex(ssize_t idx)
{
    _currentPageIndex = clampIndex(idx);
    setContentOffset(offsetForPage(_currentPageIndex));
}

void PageView::scrollToPage(ssize_t idx)
{
    // The index changes before the slide starts, so getCurrentPageIndex() names the target page
    // throughout.
    _currentPageIndex = clampIndex(idx);
    setContentOffsetInDuration(offsetForPage(_currentPageIndex), PAGE_SCROLL_DURATION);
}

float PageView::getScrollThreshold() const
{
    return _usingCustomScrollThreshold ? _customScrollThreshold : _viewSize.width * 0.5f;
}

// ---- touch ----

void PageView::onDragEnded()
{
    // Pages do not coast: the drag distance alone decides the page.
    if (_pages.empty())
        return;
    // Measured from the current page's resting offset, not from where the finger went down. In a
    // view 300 wide, page 1 rests at -300: an offset of -460 gives -160, past the default
    // threshold of 150, and turns to page 2, while -450 falls back.
    float dragged = getContentOffset().x - offsetForPage(_currentPageIndex).x;
    float threshold = getScrollThreshold();
    ssize_t target = _currentPageIndex;
    if (dragged < -threshold)
        target = _currentPageIndex + 1;
    else if (dragged > threshold)
        target = _currentPageIndex - 1;
    target = clampIndex(target);
    bool turned = target != _currentPageIndex;
    scrollToPage(target);
    if (turned && _eventCallback) {
        // The callback may drop the last other reference to the view; this one keeps it alive
        // until the call returns.
        retain();
        _eventCallback(this, EventType::TURNING);
        release();
    }
}

void PageView::onTouchCancelled(Touch* touch, Event* event)
{
    bool wasDragging = _dragging;
    ScrollView::onTouchCancelled(touch, event);
    // The cancel of some other touch leaves _dragging set and is ignored here. The base class only
    // brings the content within its ends, which can leave it between two pages.
    if (wasDragging && !_dragging && !_pages.empty())
        scrollToPage(_currentPageIndex);
}

} // namespace engine
