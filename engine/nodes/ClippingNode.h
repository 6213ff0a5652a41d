#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Texture;

// Shows its children only where its stencil draws (or, inverted, only where it does not).
// The stencil is any node, placed in the clipping node's space; it is drawn only as a mask.
//
// SDL_Renderer has no stencil buffer, so two ways are used:
// - a stencil that is a plain axis-aligned rectangle (a colour layer, or a draw node holding
//   one solid rectangle, under no rotation or skew) becomes a clip rectangle: no extra cost;
// - anything else renders the children and the stencil into two off-screen targets, keeps the
//   children's pixels where the stencil's alpha passes the threshold, and draws the result.
//   That reads pixels back, so it costs a full-screen copy or two per frame.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    // A stencil pixel counts where its alpha is above threshold × 255. At 1 (the default,
    // "no alpha test") every pixel the stencil draws counts, however faint.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    // Whether the last visit took the clip-rectangle path (for tests and profiling).
    bool lastVisitWasRectangle() const { return _lastWasRectangle; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) override;

    ClippingNode() = default;

private:
    bool stencilRectangle(const AffineTransform& transform, Rect& pixels) const;
    void visitChildren(Renderer* renderer, const AffineTransform& transform, bool dirty);
    void visitMasked(Renderer* renderer, const AffineTransform& transform, bool dirty);
    Texture* target(Texture*& slot, Renderer* renderer, const Size& size);

    Node* _stencil = nullptr;  // retained
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
    bool _lastWasRectangle = false;
    Texture* _contentTarget = nullptr;  // retained, reused while the output size holds
    Texture* _maskTarget = nullptr;     // retained
    Renderer* _targetOwner = nullptr;
};

} // namespace engine
