#pragma once

namespace engine {
class Node;
class Sprite;
}
class MySprite;

// The animated banner for the makers' sibling game that both results screens show under their
// panel when no rewarded video is offered; a click opens the sibling game's store page.
class SiblingBanner {
public:
    static constexpr const char* kStoreId = "cn.quendrix.tilesiblings";
    static constexpr float kGapBelowPanel = 20.0f;

    // Adds the banner to `scene`, scaled to the panel's width and placed under it. Null (and
    // nothing added) without a panel or the banner image.
    static MySprite* show(engine::Node* scene, engine::Sprite* panel);
};
