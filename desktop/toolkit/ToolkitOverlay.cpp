#include "desktop/toolkit/ToolkitOverlay.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr float kTextSize = 28.0f;
constexpr float kTextMargin = 24.0f;

// Heights of the strips, as parts of the window's height.
constexpr float kStripShare = 0.08f;
constexpr float kToastShare = 0.12f;

} // namespace

engine::Node* ToolkitOverlay::show(const std::string& name, Place place, const engine::Color4B& color,
                                   std::function<void()> onTap)
{
    engine::Scene* scene = engine::SceneManager::getInstance()->getRunningScene();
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
    scene->addChild(panel, kZOrder, name);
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
    engine::Scene* scene = engine::SceneManager::getInstance()->getRunningScene();
    return scene ? scene->getChildByName(name) : nullptr;
}

void ToolkitOverlay::hide(const std::string& name)
{
    if (engine::Node* panel = find(name))
        panel->removeFromParent();
}

engine::Node* ToolkitOverlay::showText(const std::string& name, Place place, const engine::Color4B& color,
                                       const std::string& text, std::function<void()> onTap)
{
    engine::Node* panel = show(name, place, color, std::move(onTap));
    if (!panel || text.empty())
        return panel;
    const engine::Size size = panel->getContentSize();
    engine::Label* label =
        engine::Label::createWithSystemFont(text, "", kTextSize, engine::Size(size.width - 2 * kTextMargin, 0.0f),
                                            engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    if (label) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        panel->addChild(label);
    }
    return panel;
}
