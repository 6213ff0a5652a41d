/*
 * Three sprites for the normal, pressed and disabled looks lie centred on one another, and the
 * state hooks make one of them visible. Loading an image records whether it worked, then refits
 * the button and reapplies its look, since that flag decides whether a state has its own sprite or
 * borrows the normal one. State changes also set or animate a scale that the sprites and the title
 * share. Title setters store their value first, so they can be called in any order.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
const char* const kTag = "ui";
const char* const kZoomKey = "Button.zoom";
constexpr int kRendererZ = -2;
constexpr int kTitleZ = -1;
} // namespace

Button* Button::create()
{
    return createAutoreleased<Button>();
}

// Until autorelease the new button belongs to this function, so a failed init deletes it and the
// caller gets null. An image that does not load is no such failure: the button is still returned.
Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType)
{
    auto* button = new Button();
    if (button->init(normalImage, selectedImage, disableImage, texType)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

Button::Button() = default;

Button::~Button() = default;

bool Button::init()
{
    return init("", "", "", TextureResType::LOCAL);
}

bool Button::init(const std::string& normalImage, const std::string& selectedImage,
                  const std::string& disableImage, TextureResType texType)
{
    // The normal sprite doubles as the mark that init has run; a second pass would add three more
    // children and lose the pointers to the first.
    if (_buttonNormalRenderer) {
        log::error(kTag, "Button: initialised twice; the second call is ignored");
        return false;
    }
    // Made before Widget::init, so that a state hook run from there would find all three.
    _buttonNormalRenderer = createImageRenderer();
    _buttonClickedRenderer = createImageRenderer();
    _buttonDisabledRenderer = createImageRenderer();
    addChild(_buttonNormalRenderer, kRendererZ);
    addChild(_buttonClickedRenderer, kRendererZ);
    addChild(_buttonDisabledRenderer, kRendererZ);
    if (!Widget::init())
        return false;
    loadTextures(normalImage, selectedImage, disableImage, texType);
    setTouchEnabled(true);
    return true;
}

// ---- images ----

Sprite* Button::createImageRenderer()
{
    return Sprite::create();
}

// Returns true only when the sprite was given the named image. PLIST names are looked up among the
// cached sprite frames; any other type is treated as an image file. An empty name and a failed
// load both clear the sprite, so a replaced image does not linger.
bool Button::loadImage(Sprite* renderer, const std::string& name, TextureResType texType)
{
    if (name.empty()) {
        // No image for this state: the sprite shows nothing and the normal one stands in.
        renderer->setTexture(nullptr);
        return false;
    }
    if (texType == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame) {
            renderer->setSpriteFrame(frame);
            return true;
        }
        log::error(kTag, "Button: no sprite frame named '%s'; that image stays empty", name.c_str());
    } else {
        Texture* texture = TextureCache::getInstance()->addImage(name);
        if (texture) {
            renderer->setTexture(texture);
            return true;
        }
        log::error(kTag, "Button: the image '%s' does not load; that image stays empty", name.c_str());
    }
    renderer->setTexture(nullptr);
    return false;
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType texType)
{
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

bool Button::loadTextureNormal(const std::string& normal, TextureResType texType)
{
    // The flag has to be set before updateContentSize, which reads it to decide on the size and,
    // through the state hooks, on the sprite to show.
    _normalTextureLoaded = loadImage(_buttonNormalRenderer, normal, texType);
    updateContentSize();
    return _normalTextureLoaded;
}

bool Button::loadTexturePressed(const std::string& selected, TextureResType texType)
{
    _pressedTextureLoaded = loadImage(_buttonClickedRenderer, selected, texType);
    updateContentSize();
    return _pressedTextureLoaded;
}

bool Button::loadTextureDisabled(const std::string& disabled, TextureResType texType)
{
    _disabledTextureLoaded = loadImage(_buttonDisabledRenderer, disabled, texType);
    updateContentSize();
    return _disabledTextureLoaded;
}

Size Button::getVirtualRendererSize() const
{
    return _normalTextureLoaded ? _buttonNormalRenderer->getContentSize() : Size::ZERO;
}

void Button::updateContentSize()
{
    // Without a normal image the size stays whatever was set on the button.
    if (_normalTextureLoaded)
        setContentSize(_buttonNormalRenderer->getContentSize());
    Vec2 centre(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
    for (Sprite* renderer : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer})
        renderer->setPosition(centre);
    if (_titleRenderer)
        _titleRenderer->setPosition(centre);
    // A load can change which sprite stands for the current state: when a button that is not
    // bright was showing the normal sprite and gets its disabled image, this switches to it at
    // once.
    if (isBright())
        onPressStateChangedToNormal();
    else
        onPressStateChangedToDisabled();
}

// ---- states ----

void Button::show(Sprite* renderer)
{
    _buttonNormalRenderer->setVisible(renderer == _buttonNormalRenderer);
    _buttonClickedRenderer->setVisible(renderer == _buttonClickedRenderer);
    _buttonDisabledRenderer->setVisible(renderer == _buttonDisabledRenderer);
}

void Button::onPressStateChangedToNormal()
{
    if (!_buttonNormalRenderer)
        return;
    show(_buttonNormalRenderer);
    if (_pressedActionEnabled)
        zoomTo(1.0f);
    else
        applyZoom(1.0f);
}

void Button::onPressStateChangedToPressed()
{
    if (!_buttonNormalRenderer)
        return;
    show(_pressedTextureLoaded ? _buttonClickedRenderer : _buttonNormalRenderer);
    // With the default zoom scale of 0.1 the target is 1.1, reached over 0.05 seconds. With the
    // action off, the scale is left alone.
    if (_pressedActionEnabled)
        zoomTo(1.0f + _zoomScale);
}

void Button::onPressStateChangedToDisabled()
{
    if (!_buttonNormalRenderer)
        return;
    show(_disabledTextureLoaded ? _buttonDisabledRenderer : _buttonNormalRenderer);
    // A zoom still running would overwrite the scale of 1 at its next step, so its timer is
    // stopped first.
    unschedule(kZoomKey);
    applyZoom(1.0f);
}

// Starts from the current scale rather than from 1, so a release partway through the growth, say
// at 1.05, shrinks from 1.05 without a jump. The three sprites share one scale, so the normal one
// speaks for all.
void Button::zoomTo(float scale)
{
    _zoom.start(_buttonNormalRenderer->getScaleX(), scale, ZOOM_ACTION_TIME_STEP);
    schedule([this](float dt) { stepZoom(dt); }, kZoomKey);
}

void Button::stepZoom(float dt)
{
    // Applied before the end test, so the final step's value reaches the sprites before the timer
    // goes.
    applyZoom(_zoom.step(dt));
    if (_zoom.isDone())
        unschedule(kZoomKey);
}

void Button::applyZoom(float scale)
{
    // The images and the title grow; the button itself, and so the area it takes touches
    // in, keeps its size.
    for (Sprite* renderer : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer})
        renderer->setScale(scale);
    if (_titleRenderer)
        _titleRenderer->setScale(scale);
}

// ---- title ----

void Button::setTitleText(const std::string& text)
{
    _titleText = text;
    updateTitle();
}

void Button::setTitleFontName(const std::string& fontName)
{
    _titleFontName = fontName;
    updateTitle();
}

void Button::setTitleFontSize(float size)
{
    _titleFontSize = size;
    updateTitle();
}

void Button::setTitleColor(const Color3B& color)
{
    _titleColor = color;
    updateTitle();
}

// Font, size and colour set before there is text are just stored, and the label picks them up when
// it is made. Once made, the label stays: an empty text later empties it instead of removing it.
void Button::updateTitle()
{
    if (!_titleRenderer) {
        if (_titleText.empty())
            return;  // no label until there is something to say
        // A font file path or a system font name; unknown names fall back to the default font.
        _titleRenderer = Label::createWithSystemFont(_titleText, _titleFontName, _titleFontSize, Size::ZERO,
                                                     TextHAlignment::CENTER, TextVAlignment::CENTER);
        if (!_titleRenderer) {
            log::error(kTag, "Button: the title \"%s\" cannot be made", _titleText.c_str());
            return;
        }
        _titleRenderer->setTextColor(Color4B(_titleColor, 255));
        _titleRenderer->setPosition(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
        // A title made in the middle of a zoom joins at the scale the images have now.
        _titleRenderer->setScale(_buttonNormalRenderer->getScaleX());
        addChild(_titleRenderer, kTitleZ);
        return;
    }
    _titleRenderer->setSystemFontName(_titleFontName);
    _titleRenderer->setSystemFontSize(_titleFontSize);
    _titleRenderer->setTextColor(Color4B(_titleColor, 255));
    _titleRenderer->setString(_titleText);
}

} // namespace engine
