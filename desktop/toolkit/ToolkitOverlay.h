#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/text/TextStyle.h"

namespace engine {
class Label;
class Node;
}

// Plain placeholders that the stand-ins draw over the scene the player sees (the top of the
// scene stack, which is on the stage from the next frame on) in place of the phone's ad views
// and toasts. Engine thread only.
class ToolkitOverlay {
public:
    static constexpr int kZOrder = 100000;

    enum class Place { Full, Top, Bottom, Middle };

    // Shows a coloured panel, named `name`, over the top scene; a tap on it runs `onTap`
    // when one is given (and the panel swallows every touch while it shows). Null when the
    // stack holds no scene.
    static engine::Node* show(const std::string& name, Place place, const engine::Color4B& color,
                              std::function<void()> onTap = nullptr);
    // A panel with a line of text in its middle (alerts, leaderboards).
    static engine::Node* showText(const std::string& name, Place place, const engine::Color4B& color,
                                  const std::string& text, std::function<void()> onTap = nullptr);
    // A label in the current language's font, wrapped to `width` when that is positive.
    static engine::Label* makeLabel(const std::string& text, float size, float width = 0.0f,
                                    engine::TextHAlignment align = engine::TextHAlignment::CENTER, bool bold = false);
    // While `panel` shows, the back key runs `close` and reaches nothing behind the panel.
    static void closeOnBackKey(engine::Node* panel, std::function<void()> close);
    // Removes the panel of that name from the top scene and from the scene still running.
    static void hide(const std::string& name);
    static engine::Node* find(const std::string& name);
};
