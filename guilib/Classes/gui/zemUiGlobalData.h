#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Size.h"

// The toolkit's global UI settings: the default label font, size and colour, the sound-file
// extension, and the stored music switch, which its construction applies to both volumes.
class zemUiGlobalData {
public:
    static constexpr const char* kPreferredFont = "fonts/jianti.ttf";
    static constexpr const char* kSystemFont = "DengXian";
    static constexpr float kDefaultFontSize = 30.0f;
    static constexpr const char* kDefaultSoundExtension = ".wav";
    static constexpr const char* kEnableMusicKey = "enableMusic";

    // Made on first use, from any thread.
    static zemUiGlobalData* getInstance();

    std::string getFontName() const { return m_fontName; }
    void setFontName(const std::string& name) { m_fontName = name; }
    float getFontSize() const { return m_fontSize; }
    void setFontSize(float size) { m_fontSize = size; }
    engine::Color3B getFontColor() const { return m_fontColor; }
    void setFontColor(const engine::Color3B& color) { m_fontColor = color; }
    float getDefaultFntSize() const { return m_defaultFntSize; }
    std::string getCurMusicType() const { return m_musicType; }
    // The stored switch, true when never set.
    bool getEnableMusic() const;
    // Stores the switch and sets the music and effects volumes to 1.0 or 0.0.
    void setEnableMusic(bool enable);

    zemUiGlobalData();

private:
    std::string m_fontName;               // label font of zem_CreateLabel
    float m_fontSize = kDefaultFontSize;  // label size
    engine::Color3B m_fontColor{0, 0, 0}; // label colour
    float m_defaultFntSize = 0.0f;        // divisor of the bitmap-font scale; nothing sets it
    std::string m_musicType = kDefaultSoundExtension;  // appended to sound names without a dot
    std::string m_musicType2 = kDefaultSoundExtension; // not read
    std::string m_musicType3 = kDefaultSoundExtension; // not read
    float m_layoutFactor = 0.0f;          // (177 - height / width x 100) x 0.4; not read
    [[maybe_unused]] float m_scale1 = 1.0f;                // not read
    [[maybe_unused]] float m_scale2 = 1.0f;                // not read
    engine::Size m_winSize1;              // the window size at construction; not read
    engine::Size m_winSize2;              // the window size at construction; not read
    [[maybe_unused]] float m_scaleFactor = 1.0f;           // not read
};
