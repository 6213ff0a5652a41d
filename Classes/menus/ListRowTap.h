#pragma once

#include <functional>

#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

// The tap of a row in a scrolling list, as the instrument and language rows take it: a touch
// that begins on the row, stays on it and moves no more than `dragCancelDistance` up or down ends
// in `onTap`; a drag scrolls the list instead. The touch is never swallowed. `inside` tells
// whether a point in the row's own coordinates is on the row.
void addListRowTap(engine::Node* row, float dragCancelDistance, std::function<bool(const engine::Vec2&)> inside,
                   std::function<void()> onTap);
