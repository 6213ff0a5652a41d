#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Node;
}

// Plain placeholders that the stand-ins draw over the running scene in place of the phone's
// ad views and toasts. Engine thread only.
class ToolkitOverlay {
public:
    static constexpr int kZOrder = 100000;

    enum class Place { Full, Top, Bottom, Middle };

    // Shows a coloured panel, named `name`, over the running scene; a tap on it runs `onTap`
    // when one is given (and the panel swallows every touch while it shows). Null when no
    // scene runs.
    static engine::Node* show(const std::string& name, Place place, const engine::Color4B& color,
                              std::function<void()> onTap = nullptr);
    // A panel with a line of text in its middle (alerts, leaderboards).
    static engine::Node* showText(const std::string& name, Place place, const engine::Color4B& color,
                                  const std::string& text, std::function<void()> onTap = nullptr);
    // Removes the panel of that name from the running scene, when there is one.
    static void hide(const std::string& name);
    static engine::Node* find(const std::string& name);
};
