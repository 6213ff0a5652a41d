#pragma once

namespace engine {

class ScrollView;

// Told when a scroll view's content moves. Both handlers default to nothing.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed: by a drag, by inertia, by an animation or by code.
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

} // namespace engine
