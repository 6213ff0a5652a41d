#pragma once

#include <functional>

#include "arcade/ArcadeResults.h"

namespace engine {
class Label;
class Node;
class Scene;
class Sprite;
}

// Steps the arcade scenes take alike; each scene keeps its own places, layers and timings.

// The white score digits, "0" to begin with, centred at `heightFraction` of the screen height on
// layer 1 of `scene`; null where the digit image does not load.
engine::Label* addArcadeScoreLabel(engine::Node* scene, float heightFraction);

// A black sheet over the whole screen on layer `zOrder` of `scene`, for darkening the field.
engine::Sprite* addDarkSheet(engine::Node* scene, int zOrder);

// After the interstitial, `scene` gives way to the results of `result()` (asked for only then);
// `beforeLeaving` runs between the two.
void leaveForArcadeResults(engine::Scene* scene, std::function<ArcadeResults::Result()> result,
                           std::function<void()> beforeLeaving = {});
