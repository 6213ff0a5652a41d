#pragma once

namespace engine {
class Node;
}

// The shared nine-slice background of the home list's items: anchored at the item's top
// centre, it reaches 36 points below the item.
void addHomeItemBackground(engine::Node* item, float width, float height);
