#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vec2.h"

// A hand-made group of linked rings: each ring's radius step and offset from the anchor, and
// the links in order (the second ring of a pair follows the first). The last ring is the
// highest, and every branch leads to it.
class CircleFormation {
public:
    struct Ring {
        int radiusIndex;
        engine::Vec2 offset;
    };

    // Shapes 1 to 5; null for any other number.
    static const CircleFormation* get(int shape);

    int shape = 0;
    std::vector<Ring> rings;
    std::vector<std::pair<int, int>> links;  // zero-based ring indices
    // Table index of the ring that gets no items besides the last one; -1 when none.
    int unpopulated = -1;
};
