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
    // The sibling game's store identifier is the deployment's: without one there is no game to
    // promote, and no banner.
    static constexpr const char* kStoreIdSetting = "LUMBRASTEL_SIBLING_STORE_ID";
    static constexpr const char* kKeyInvitation = "over_sibling_banner";
    static constexpr float kGapBelowPanel = 20.0f;

    // Adds the banner to `scene`, scaled to the panel's width and placed under it. Null (and
    // nothing added) without a panel, the banner image or a sibling game to promote.
    static MySprite* show(engine::Node* scene, engine::Sprite* panel);
};
