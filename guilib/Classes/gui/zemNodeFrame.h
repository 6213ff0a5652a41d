#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Scale9Sprite;
}

// A nine-patch frame image stretched to a size, optionally with a second one over it; both
// centred on the node's origin.
class zemNodeFrame : public engine::Node {
public:
    static constexpr int kFrameZOrder = -10;
    static constexpr int kCoverZOrder = 100;

    // A null cover image gives no cover.
    static zemNodeFrame* create(const engine::Size& size, const char* frameImage, const char* coverImage);

    using engine::Node::addChild;
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;

    engine::Scale9Sprite* getFrameImage() const { return m_frame; }
    engine::Scale9Sprite* getCoverImage() const { return m_cover; }

private:
    engine::Scale9Sprite* m_frame = nullptr; // a child at z-order -10
    engine::Scale9Sprite* m_cover = nullptr; // a child at z-order 100, or none
};
