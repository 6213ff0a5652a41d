#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene;

// A scene's view onto its own design space. The camera's position is the design point shown
// at the centre of the window; it starts there, so an untouched camera changes nothing.
// Being a node, it can run actions (a screen shake moves it). Touches are mapped through the
// same offset, so hit tests agree with what is drawn.
class Camera : public Node {
public:
    static Camera* create();
    bool init() override;

    // The scene's camera, made and added to the scene on first use.
    static Camera* getDefaultCamera(Scene* scene);
    // The scene's camera if it has one; drawing and touch mapping never make one.
    static Camera* findCamera(const Scene* scene);
    // From the scene's design space to the window's design space.
    static AffineTransform getViewTransform(const Scene* scene);

    AffineTransform getViewTransform() const;
    // The position that shows the scene unmoved.
    const Vec2& getHomePosition() const { return _home; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, bool parentDirty) override;

    Camera() = default;

private:
    Vec2 _home;
};

} // namespace engine
