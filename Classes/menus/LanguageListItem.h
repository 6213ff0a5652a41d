#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class Label;
class Ref;
class Touch;
}

// One row of the language list: the language's own name in that language's font, and a mark
// on the row of the language in use. A tap switches the interface to the row's language.
class LanguageListItem : public engine::Sprite {
public:
    static constexpr const char* kBackground = "language/item_bg.png";
    static constexpr const char* kSelected = "language/item_selected.png";
    static constexpr float kDragCancelDistance = 5.0f;

    static LanguageListItem* create(int language, std::string& displayName);

    LanguageListItem();
    ~LanguageListItem() override;
    bool init() override;

    void initView();
    void updateView(int language, std::string& displayName);
    void onLanguageNotified(engine::Ref* sender);

    virtual int getLanguageType() const { return m_LanguageType; }
    virtual void setLanguageType(int language) { m_LanguageType = language; }
    virtual const std::string& getLanguageDisplayName() const { return m_LanguageDisplayName; }
    virtual void setLanguageDisplayName(const std::string& name) { m_LanguageDisplayName = name; }

    engine::Label* getNameLabel() const { return m_nameLabel; }
    engine::Sprite* getSelectedMark() const { return m_selectedMark; }

private:
    bool isInside(const engine::Vec2& point) const;
    void updateSelectedMark();

    int m_LanguageType = 0;              // the row's language number
    std::string m_LanguageDisplayName;   // the name the row shows
    engine::Label* m_nameLabel = nullptr;     // child
    engine::Sprite* m_selectedMark = nullptr; // child
};
