#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "screens/home/STabBtnData.h"

namespace engine {
class Ref;
class Sprite;
}

// A bar of one button per tab: keeps one page visible and moves a highlight under the active
// tab's button.
class TabUiControl : public engine::Node {
public:
    using ActiveCallback = std::function<void(int)>;

    // Takes ownership of the data array (freed as an array). The tab background's width sets
    // the bar's scale; one without a picture is left out. Null without tabs.
    static TabUiControl* create(STabBtnData* data, int count, float width, float height, engine::Sprite* tabBg,
                                engine::Sprite* highlight);

    TabUiControl(STabBtnData* data, int count);
    ~TabUiControl() override;

    virtual int getActiveIndex() const { return m_activeIndex; }
    virtual void setActiveIndex(int index) { m_activeIndex = index; }
    virtual engine::Sprite* getTabBg() const { return m_tabBg; }
    virtual void setTabBg(engine::Sprite* tabBg) { m_tabBg = tabBg; }
    virtual engine::Sprite* getTabHighlight() const { return m_highlight; }
    virtual void setTabHighlight(engine::Sprite* highlight) { m_highlight = highlight; }

    bool init() override;

    void SetActiveCallback(const ActiveCallback& callback) { m_activeCallback = callback; }
    // An index outside the tabs is stored and changes nothing else.
    void ActiveTab(int index, bool animated);
    void onTabClickCallback(engine::Ref* sender);

    int getTabCount() const { return m_tabCount; }
    float getTabWidth() const { return m_tabWidth; }

private:
    bool initView();

    int m_activeIndex = 0;
    engine::Sprite* m_tabBg = nullptr;
    engine::Sprite* m_highlight = nullptr;
    int m_tabCount = 0;
    float m_tabWidth = 0.0f;
    STabBtnData* m_tabData = nullptr;
    ActiveCallback m_activeCallback;
};
