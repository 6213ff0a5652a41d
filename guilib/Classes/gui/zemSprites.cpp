/*
 * Turns names into sprites, frames, labels and animations, falling back to empty objects where a
 * picture is missing so that callers can go on without a null check. Names are looked up in the
 * sprite frame cache first and then, except in the plist animations, as image files. The numbered
 * animations build on this: they collect frames until one is missing and keep the result in the
 * animation cache, where a later call finds it. Labels take their look from the global UI settings
 * at the moment they are made.
 */
#include "gui/zemSprites.h"

#include "engine/base/RefPtr.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemUiGlobalData.h"

using namespace engine;


Sprite* zem_CreateSprite(const std::string& name)
{
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setName(name);
        return sprite;
    }
    if (name.empty())
        return Sprite::create();
    if (Sprite* sprite = Sprite::create(name)) {
        sprite->setName(name);
        return sprite;
    }
    // A picture that does not load leaves an empty, unnamed sprite rather than a null.
    return Sprite::create();
}

// The result is never null. A caller that must know whether the picture was found compares the
// pointer with zem_EmptySpriteFrame(), as zem_CreateAni does.
SpriteFrame* zem_GetSpriteFrame(const std::string& name)
{
    if (!name.empty()) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            return frame;
        // The sprite serves only to load the file and supply a frame for it.
        if (Sprite* sprite = Sprite::create(name))
            if (SpriteFrame* frame = sprite->getSpriteFrame())
                return frame;
    }
    return zem_EmptySpriteFrame();
}

SpriteFrame* zem_EmptySpriteFrame()
{
    // A frame with no texture: a sprite showing it draws nothing and has no size. Kept for
    // the whole process, like the frame cache's own frames.
    static SpriteFrame* empty = new SpriteFrame();
    return empty;
}

Scale9Sprite* zem_CreateScale9Sprite(const std::string& name, const Size& size)
{
    Scale9Sprite* sprite = nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        sprite = Scale9Sprite::createWithSpriteFrame(frame);
    else if (!name.empty())
        sprite = Scale9Sprite::create(name);
    if (sprite == nullptr)
        sprite = Scale9Sprite::create(); // an empty one, as for an empty name
    // With a side of zero or less the sprite keeps the size it was created with.
    if (size.width > 0 && size.height > 0)
        sprite->setPreferredSize(size);
    return sprite;
}

// Both halves sit at the pair's origin and differ in their anchors, so the edges they share meet
// there. A 100x40 image mirrored horizontally covers x from -100 to 100 and gives a pair of
// 200x40. The tags 1 and 2 belong to children of the inner pair, not of the returned wrapper.
Sprite* zem_CreateFlipSprite(const std::string& name, bool horizontal)
{
    Sprite* first = zem_CreateSprite(name);
    Sprite* second = zem_CreateSprite(name);
    first->setTag(1);
    second->setTag(2);
    const Size size = first->getContentSize();
    Node* pair = Node::create();
    if (horizontal) {
        first->setAnchorPoint(Vec2(1.0f, 0.5f));
        second->setAnchorPoint(Vec2(0.0f, 0.5f));
        second->setFlippedX(true);
        pair->setContentSize(Size(size.width * 2, size.height));
    } else {
        // The first copy stands on the origin and the flipped one hangs below it.
        first->setAnchorPoint(Vec2(0.5f, 0.0f));
        second->setAnchorPoint(Vec2(0.5f, 1.0f));
        second->setFlippedY(true);
        pair->setContentSize(Size(size.width, size.height * 2));
    }
    pair->addChild(first);
    pair->addChild(second);
    Sprite* wrapper = Sprite::create();
    wrapper->setContentSize(pair->getContentSize());
    wrapper->addChild(pair);
    return wrapper;
}

void zem_ToWinSize(Node* node)
{
    if (node == nullptr)
        return;
    const Size win = SceneManager::getInstance()->getWinSizeInPixels();
    const Size& size = node->getContentSize();
    // A node without area cannot be stretched to anything.
    if (size.width <= 0 || size.height <= 0)
        return;
    // The axes are scaled separately, so the proportions can change: a 960x640 node in a 1920x1080
    // window gets 2.0 across and 1.6875 up.
    node->setScale(win.width / size.width, win.height / size.height);
}

void zem_RemoveTexture(const std::string& key, bool frameToo)
{
    if (frameToo)
        SpriteFrameCache::getInstance()->removeSpriteFrameByName(key);
    TextureCache* cache = TextureCache::getInstance();
    // Kept alive across the removal, since the cache may hold its last reference.
    RefPtr<Texture> keep(cache->getTextureForKey(key));
    cache->removeTextureForKey(key);
}

Label* zem_CreateLabel(const std::string& text)
{
    zemUiGlobalData* ui = zemUiGlobalData::getInstance();
    const std::string font = ui->getFontName();
    // The font name alone picks the kind of label. The bitmap branch applies the font size as a
    // node scale and the colour as the node colour, while the system branch hands the size to the
    // label and sets a text colour.
    if (font.find(".fnt") != std::string::npos) {
        Label* label = Label::createWithBMFont(font, text, TextHAlignment::LEFT, 0);
        if (label == nullptr)
            return nullptr;
        // Nothing sets the default bitmap-font size; unset, the font shows at its own size.
        const float base = ui->getDefaultFntSize();
        // A font size of 30 over a default size of 20 gives a scale of 1.5.
        label->setScale(base > 0.0f ? ui->getFontSize() / base : 1.0f);
        label->setColor(ui->getFontColor());
        return label;
    }
    Label* label = Label::createWithSystemFont(text, font, ui->getFontSize(), Size::ZERO, TextHAlignment::LEFT,
                                               TextVAlignment::TOP);
    if (label != nullptr)
        label->setTextColor(Color4B(ui->getFontColor(), 255));
    return label;
}

void add_particle(const std::string& file, Node* parent, const Vec2& position, float scale)
{
    if (parent == nullptr)
        return;
    ParticleSystemQuad* particles = ParticleSystemQuad::create(file);
    if (particles == nullptr)
        return;
    particles->setPosition(position);
    particles->setScale(scale);
    parent->addChild(particles, 10000);
}

namespace {

std::string frameName(const std::string& prefix, int index)
{
    return prefix + std::to_string(index) + ".png";
}

} // namespace

// Without a start the numbering begins at 0, unlike the short plist form, which begins at 1.
Animate* zem_CreateAni(const std::string& prefix, int count, float delay, bool restore)
{
    return zem_CreateAni(prefix, 0, count, delay, restore);
}

Animate* zem_CreateAni(const std::string& prefix, int start, int count, float delay, bool restore)
{
    // For "walk" and start 1 the key is "walk1". The count is not part of it, so a later call with
    // another count still gets the frames collected by the first.
    const std::string key = prefix + std::to_string(start);
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(key);
    if (animation == nullptr) {
        animation = Animation::create();
        for (int i = start; i < start + count; ++i) {
            // The empty frame stands for a missing picture: the run of frames ends there.
            SpriteFrame* frame = zem_GetSpriteFrame(frameName(prefix, i));
            // Comparing pointers is enough because zem_EmptySpriteFrame() returns the same object
            // on each call. Without this stop the missing pictures would become blank frames up to
            // the full count.
            if (frame == zem_EmptySpriteFrame())
                break;
            animation->addSpriteFrame(frame);
        }
        animation->setDelayPerUnit(delay);
        animation->setRestoreOriginalFrame(restore);
        cache->addAnimation(animation, key);
    }
    return Animate::create(animation);
}

// Unlike in the numbered forms, a missing picture does not end the run here: it adds the empty
// frame, so the later names keep their place in time.
Animate* zem_CreateAni(const std::vector<std::string>& names, float delay, bool restore)
{
    Animation* animation = Animation::create();
    for (const std::string& name : names)
        animation->addSpriteFrame(zem_GetSpriteFrame(name));
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return Animate::create(animation);
}

// The animation is cached under the bare name. Once it is there, the sheet is not loaded again and
// the start, count and delay of the call are ignored.
Animate* zem_CreateAniFromPlist(const std::string& plist, const std::string& texture, const std::string& name,
                                int start, int count, float delay)
{
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(name);
    if (animation == nullptr) {
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile(plist, texture);
        animation = Animation::create();
        for (int i = start; i < start + count; ++i) {
            // This asks the frame cache directly, so a missing frame is a null here, not the empty
            // frame, and a loose image file of that name is not picked up.
            SpriteFrame* frame = frames->getSpriteFrameByName(frameName(name, i));
            if (frame == nullptr)
                break;
            animation->addSpriteFrame(frame);
        }
        animation->setDelayPerUnit(delay);
        cache->addAnimation(animation, name);
    }
    return Animate::create(animation);
}

Animate* zem_CreateAniFromPlist(const std::string& plist, const std::string& texture, const std::string& name,
                                float delay)
{
    // The 1000 is only an upper bound, as the run ends at the first gap: frames "run1.png" to
    // "run8.png" give eight.
    return zem_CreateAniFromPlist(plist, texture, name, 1, 1000, delay);
}
