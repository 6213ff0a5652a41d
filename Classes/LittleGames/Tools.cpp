/*
 * Free helpers for scene nodes: creating sprites and cached animations, walking node trees to
 * pause, resume or search, working out positions, and greying images. The walks recurse through
 * the children and accept a null node. Greying comes in two forms: graySp swaps the texture in
 * place and parks the coloured one in the sprite's user object for removeGray to put back, while
 * graySp2 renders a separate grey sprite and leaves its source alone.
 */
#include "LittleGames/Tools.h"

#include <cstdio>
#include <memory>

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/base/RefVector.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

constexpr const char* kTag = "Tools";

// What graySp keeps beside a greyed sprite: its coloured texture, to put back.
class GreyOriginal : public Ref {
public:
    // The sprite stops using the coloured texture once greyed, so this reference keeps it alive
    // until removeGray.
    explicit GreyOriginal(Texture* texture) : _texture(texture) { _texture->retain(); }
    ~GreyOriginal() override { _texture->release(); }
    Texture* getTexture() const { return _texture; }

private:
    Texture* _texture;
};

// A button's normal image, else the node itself when it is a sprite.
Sprite* graySpTarget(Node* node)
{
    if (auto* button = dynamic_cast<Button*>(node))
        return button->getRendererNormal();
    return dynamic_cast<Sprite*>(node);
}

} // namespace

// A leading # selects a sprite frame: "#hero.png" asks for the frame "hero.png", other names are
// opened as image files. A name under two characters gives an empty sprite, which also covers a
// lone # with no frame name behind it.
Sprite* createSp(const std::string& name)
{
    if (name.size() < 2)
        return Sprite::create();
    if (name[0] == '#')
        return Sprite::createWithSpriteFrameName(name.substr(1));
    return Sprite::create(name);
}

void operateAllSchedulerAndActions(Node* node, int flag)
{
    // A node that is not running ends the walk for its whole subtree.
    if (node == nullptr || !node->isRunning())
        return;
    if (flag == OPERATE_PAUSE)
        node->pause();
    else if (flag == OPERATE_RESUME)
        node->resume();
    // A copy: a callback run by resume may change the children.
    RefVector<Node*> children = node->getChildren();
    for (Node* child : children)
        operateAllSchedulerAndActions(child, flag);
}

// Depth first, and the root itself counts: among equal names, a match deep under the first child
// wins over the second child.
Node* seekNodeByName(Node* root, const std::string& name)
{
    if (root == nullptr)
        return nullptr;
    if (root->getName() == name)
        return root;
    for (Node* child : root->getChildren())
        if (Node* found = seekNodeByName(child, name))
            return found;
    return nullptr;
}

// Adds up positions and parent anchor offsets to the top of the tree; scale and rotation do not
// enter. A node at (10, 20) in a top-level parent of size 100 by 60, anchored at (0.5, 0.5) and
// placed at (200, 100), gives (160, 90).
Vec2 getLocationInWindow(Node* node)
{
    if (node == nullptr)
        return Vec2(0, 0);
    Node* parent = node->getParent();
    if (parent == nullptr)
        return node->getPosition();
    const Vec2& anchor = parent->getAnchorPoint();
    const Size& size = parent->getContentSize();
    Vec2 location = node->getPosition();
    location.x -= anchor.x * size.width;
    location.y -= anchor.y * size.height;
    return location + getLocationInWindow(parent);
}

// Shared edges count as inside, so a rectangle contains itself.
bool isContainsRect(const Rect& outer, const Rect& inner)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

Animation* createAnimation(const std::string& prefix, int count, int first, float delayPerUnit,
                           const std::string& name, bool restoreOriginalFrame)
{
    AnimationCache* cache = AnimationCache::getInstance();
    // A cache hit ignores all the other arguments, so each name should stand for one set of frames
    // and timing. Names under two characters are never looked up and build a new animation each
    // time.
    if (name.size() >= 2)
        if (Animation* cached = cache->getAnimation(name))
            return cached;

    Animation* animation = Animation::create();
    // The prefix becomes part of the format string. With prefix "run_", first 1 and count 3 the
    // frames are run_1.png to run_3.png.
    const std::string pattern = prefix + "%d.png";
    for (int number = first; number < first + count; ++number) {
        char frameName[512];
        std::snprintf(frameName, sizeof frameName, pattern.c_str(), number);
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        if (frame == nullptr) {
            log::warn(kTag, "animation \"%s\": no sprite frame \"%s\" in the cache, left out", name.c_str(), frameName);
            continue;
        }
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setRestoreOriginalFrame(restoreOriginalFrame);
    cache->addAnimation(animation, name);
    return animation;
}

void graySp(Node* node)
{
    Sprite* target = graySpTarget(node);
    if (target == nullptr || target->getTexture() == nullptr)
        return;
    // Greying again would save the grey texture as the original and lose the colours.
    if (dynamic_cast<GreyOriginal*>(target->getUserObject()) != nullptr)
        return;  // already grey
    if (target->getUserObject() != nullptr) {
        log::warn(kTag, "graySp: \"%s\" carries a user object, so it is left in colour", target->getName().c_str());
        return;
    }
    Texture* grey = target->getTexture()->createGreyCopy();
    if (grey == nullptr)
        return;
    // Must be made before setTexture below, so that the coloured texture is retained when the
    // sprite lets go of it.
    auto* original = new GreyOriginal(target->getTexture());
    target->setUserObject(original);
    original->release();
    target->setTexture(grey, false);
}

void removeGray(Node* node)
{
    Sprite* target = graySpTarget(node);
    if (target == nullptr)
        return;
    auto* original = dynamic_cast<GreyOriginal*>(target->getUserObject());
    if (original == nullptr)
        return;
    // Put back before the user object is cleared, because that object may hold the last reference
    // to the texture.
    target->setTexture(original->getTexture(), false);
    target->setUserObject(nullptr);
}

Sprite* graySp2(Sprite* sprite)
{
    if (sprite == nullptr)
        return nullptr;
    Sprite* copy = Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
    if (copy == nullptr)
        return nullptr;
    const Size size = copy->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    if (width <= 0 || height <= 0)
        return nullptr;
    // Half the size places a centre-anchored sprite exactly over the render target, whose origin
    // is a corner.
    copy->setPosition(size.width / 2, size.height / 2);

    RenderTexture* target = RenderTexture::create(width, height);
    if (target == nullptr)
        return nullptr;
    target->beginWithClear(0, 0, 0, 0);
    target->renderNode(copy);
    target->end();
    std::unique_ptr<Image> image(target->newImage());
    if (image == nullptr || image->getSurface() == nullptr)
        return nullptr;

    SDL_Surface* surface = image->getSurface();
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, since a surface row may be padded beyond four bytes per
        // pixel.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            uint8_t* pixel = row + 4 * x;
            // The weights add up to 1, so the result stays within a byte: channels 50, 100 and 200
            // give 5 + 60 + 60 = 125. The fourth byte is left as it is.
            const auto grey = static_cast<uint8_t>(0.1f * pixel[0] + 0.6f * pixel[1] + 0.3f * pixel[2]);
            pixel[0] = pixel[1] = pixel[2] = grey;
        }
    }
    SDL_UnlockSurface(surface);

    Texture* texture = Texture::createWithImage(image.get());
    if (texture == nullptr)
        return nullptr;
    return Sprite::createWithTexture(texture);
}
