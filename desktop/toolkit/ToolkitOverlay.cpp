#include "desktop/toolkit/ToolkitOverlay.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "language/MultiLanguageManager.h"

namespace {

constexpr float kTextSize = 28.0f;
constexpr float kTextMargin = 24.0f;

// Heights of the strips, as parts of the window's height.
constexpr float kStripShare = 0.08f;
constexpr float kToastShare = 0.12f;

// The scene at the top of the stack: a callback that has just popped and pushed scenes (a game
// giving way to its results) has the player looking at the new one from the next frame on,
// while the one still running is about to leave and would take the panel with it.
engine::Scene* targetScene() { return engine::SceneManager::getInstance()->getTopScene(); }

} // namespace

engine::Node* ToolkitOverlay::show(const std::string& name, Place place, const engine::Color4B& color,
                                   std::function<void()> onTap)
{
    engine::Scene* scene = targetScene();
    if (!scene)
        return nullptr;
    hide(name);
    const engine::Size win = engine::SceneManager::getInstance()->getWinSize();
    float height = win.height;
    float y = 0.0f;
    switch (place) {
    case Place::Full:
        break;
    case Place::Top:
        height = win.height * kStripShare;
        y = win.height - height;
        break;
    case Place::Bottom:
        height = win.height * kStripShare;
        break;
    case Place::Middle:
        height = win.height * kToastShare;
        y = (win.height - height) / 2.0f;
        break;
    }
    engine::LayerColor* panel = engine::LayerColor::create(color, win.width, height);
    if (!panel)
        return nullptr;
    panel->setPosition(engine::Vec2(0.0f, y));
    // A full-window panel covers the strips too, as the phone's full-screen ads cover its banner.
    scene->addChild(panel, place == Place::Full ? kZOrder + 1 : kZOrder, name);
    if (place == Place::Full) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        listener->onTouchEnded = [onTap](engine::Touch*, engine::Event*) {
            if (onTap)
                onTap();
        };
        engine::SceneManager::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                          panel);
    }
    return panel;
}

engine::Node* ToolkitOverlay::find(const std::string& name)
{
    engine::Scene* scene = targetScene();
    return scene ? scene->getChildByName(name) : nullptr;
}

void ToolkitOverlay::hide(const std::string& name)
{
    if (engine::Node* panel = find(name))
        panel->removeFromParent();
    // Shown before a scene change of this frame, the panel is still on the scene that leaves.
    if (engine::Scene* running = engine::SceneManager::getInstance()->getRunningScene())
        if (engine::Node* panel = running->getChildByName(name))
            panel->removeFromParent();
}

engine::Node* ToolkitOverlay::showText(const std::string& name, Place place, const engine::Color4B& color,
                                       const std::string& text, std::function<void()> onTap)
{
    engine::Node* panel = show(name, place, color, std::move(onTap));
    if (!panel || text.empty())
        return panel;
    const engine::Size size = panel->getContentSize();
    if (engine::Label* label = makeLabel(text, kTextSize, size.width - 2 * kTextMargin)) {
        label->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        panel->addChild(label);
    }
    return panel;
}

engine::Label* ToolkitOverlay::makeLabel(const std::string& text, float size, float width,
                                         engine::TextHAlignment align, bool bold)
{
    // The language's own font, so that Arabic and CJK texts need no fallback to read.
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    const std::string font = bold ? languages->getLanguageBoldFont() : std::string(languages->getLanguageFont());
    engine::Label* label = engine::Label::createWithSystemFont(text, font, size, engine::Size(width > 0 ? width : 0, 0),
                                                               align, engine::TextVAlignment::CENTER);
    if (label)
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

void ToolkitOverlay::closeOnBackKey(engine::Node* panel, std::function<void()> close)
{
    if (!panel)
        return;
    auto* listener = engine::EventListenerKeyboard::create();
    // Bound to the panel, which lies over everything, so it hears the key first; the press is
    // kept from the scene too, as the screens act on the release.
    listener->onKeyPressed = [](engine::KeyCode code, engine::Event* event) {
        if (code == engine::KeyCode::KEY_BACK)
            event->stopPropagation();
    };
    listener->onKeyReleased = [close](engine::KeyCode code, engine::Event* event) {
        if (code != engine::KeyCode::KEY_BACK)
            return;
        event->stopPropagation();
        close();
    };
    engine::SceneManager::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, panel);
}
