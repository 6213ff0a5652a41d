#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;
class Sprite;

// The UI push button: a normal, a pressed and a disabled image (files or sprite frames) and
// an optional title. It takes touches from the start, swallows them, and clicks on a release
// inside. The pressed image shows while a finger holds it; with the pressed action on, the
// images and the title also grow by the zoom scale.
class Button : public Widget {
public:
    // The time the pressed zoom takes, either way.
    static constexpr float ZOOM_ACTION_TIME_STEP = 0.05f;
    // The pressed images grow to 1 + this by default.
    static constexpr float DEFAULT_ZOOM_SCALE = 0.1f;

    static Button* create();
    // Empty names leave that image out; a missing pressed or disabled image shows the normal one.
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "", TextureResType texType = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& normalImage, const std::string& selectedImage,
                      const std::string& disableImage, TextureResType texType = TextureResType::LOCAL);

    ~Button() override;

    // Each returns whether the image loaded; a failure leaves that image empty, with a log line.
    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                      TextureResType texType = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& normal, TextureResType texType = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& selected, TextureResType texType = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& disabled, TextureResType texType = TextureResType::LOCAL);
    Sprite* getRendererNormal() const { return _buttonNormalRenderer; }
    Sprite* getRendererClicked() const { return _buttonClickedRenderer; }
    Sprite* getRendererDisabled() const { return _buttonDisabledRenderer; }
    // The normal image's size, which is the button's content size.
    Size getVirtualRendererSize() const;

    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // ---- title ----
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return _titleColor; }
    // The title's label, or null while no title was set.
    Label* getTitleRenderer() const { return _titleRenderer; }

    Button();

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    Sprite* createImageRenderer();
    bool loadImage(Sprite* renderer, const std::string& name, TextureResType texType);
    void updateContentSize();
    void show(Sprite* renderer);
    void zoomTo(float scale);
    void stepZoom(float dt);
    void applyZoom(float scale);
    void updateTitle();

    Sprite* _buttonNormalRenderer = nullptr;    // child
    Sprite* _buttonClickedRenderer = nullptr;   // child
    Sprite* _buttonDisabledRenderer = nullptr;  // child
    bool _normalTextureLoaded = false;
    bool _pressedTextureLoaded = false;
    bool _disabledTextureLoaded = false;

    bool _pressedActionEnabled = false;
    float _zoomScale = DEFAULT_ZOOM_SCALE;    // the pressed images grow by this fraction
    Tween<float> _zoom;                       // valid while its timer is scheduled

    std::string _titleText;
    std::string _titleFontName;               // a font file or a system font name
    float _titleFontSize = 14.0f;             // points
    Color3B _titleColor = Color3B::WHITE;
    Label* _titleRenderer = nullptr;          // child, or null without a title
};

} // namespace engine
