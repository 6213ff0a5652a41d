#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Image;
class Sprite;
class Texture;

// A texture that nodes are drawn into, shown by its own sprite (a child, so the render
// texture draws like a sprite of its size). Pixels are points; y goes up from the bottom.
//
//     rt->begin();            // or beginWithClear
//     rt->renderNode(node);   // the node at its own position in the texture
//     rt->end();
class RenderTexture : public Node {
public:
    using SaveCallback = std::function<void(RenderTexture*, const std::string& path)>;

    // Made on the current renderer; null with a log line when there is none or the size is bad.
    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);
    ~RenderTexture() override;

    // Drawing goes into the texture until end(). Calls nest like the renderer's targets.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Fills the texture (outside begin/end too).
    void clear(float r, float g, float b, float a);
    // Visits `node` (and its subtree) into the texture; call between begin and end.
    void renderNode(Node* node);
    // Design points of the texture (y up) to its pixels: the transform renderNode uses.
    AffineTransform getVisitTransform() const;
    Renderer* getRenderer() const { return _renderer; }

    Texture* getTexture() const { return _texture; }
    Sprite* getSprite() const { return _sprite; }

    // The pixels now in the texture, colours straight (not premultiplied); null on failure.
    Image* newImage() const;
    // Writes a PNG with alpha and then calls `callback` with the path written. False with a
    // log line when the pixels cannot be read or the file cannot be written.
    bool saveToFile(const std::string& path, const SaveCallback& callback = nullptr);

    RenderTexture() = default;

private:
    Renderer* _renderer = nullptr;   // the renderer the texture lives on
    Texture* _texture = nullptr;     // retained
    Sprite* _sprite = nullptr;       // a child
    int _depth = 0;                  // open begin() calls
};

} // namespace engine
