#pragma once

#include "common/MySprite.h"
#include "engine/math/Color.h"

namespace engine {
class Label;
}

// One row of the settings list: an image button with an icon at its left edge, a title, an
// optional arrow at its right end, and room for a description after the title. It does not
// swallow touches, so the list under it can still be dragged.
class SettingItem : public MySprite {
public:
    static constexpr const char* kBackground = "img/setting_item_bg.png";
    static constexpr const char* kArrow = "person/item_arrow.png";
    static const engine::Color3B kTitleColor;

    static SettingItem* create(engine::Sprite* icon, const ClickCallback& callback, engine::Label* title,
                               bool hasArrow, const engine::Color3B& arrowColor);

    SettingItem();

    // Keeps the touch listener: it only pauses while the row is off the stage, and entering
    // again adds no second one.
    void onExit() override;

    void addDescription(engine::Sprite* description);
    // Needs a MultiLangLabelTTF title; any other title is left as it is.
    void updateTitleStringKey(const char* key);

    virtual engine::Sprite* getIcon() const { return m_Icon; }
    virtual void setIcon(engine::Sprite* icon) { m_Icon = icon; }
    virtual engine::Label* getTitleTTF() const { return m_TitleTTF; }
    virtual void setTitleTTF(engine::Label* title) { m_TitleTTF = title; }
    virtual bool getHasArraw() const { return m_HasArraw; }
    virtual void setHasArraw(bool hasArrow) { m_HasArraw = hasArrow; }
    virtual engine::Color3B getArrawColor() const { return m_ArrawColor; }
    virtual void setArrawColor(const engine::Color3B& color) { m_ArrawColor = color; }

private:
    bool initItem(const ClickCallback& callback);

    engine::Sprite* m_Icon = nullptr;      // child; null for none
    engine::Label* m_TitleTTF = nullptr;   // child; null for none
    bool m_HasArraw = false;               // an arrow at the right end
    engine::Color3B m_ArrawColor{0, 0, 0}; // the arrow's tint
};
