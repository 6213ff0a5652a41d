#pragma once

#include "menus/BaseScene.h"

namespace engine {
class Ref;
}
class TopLayer;
class zemUITableView;

// The language screen: one row per offered language; a tap changes the language at once and
// the screen stays open.
class LanguageSetScene : public BaseScene {
public:
    static LanguageSetScene* create();

    void onEnter() override;
    void initView();
    void _cellProcess(zemUITableView* tableView);
    void onBackCallback(engine::Ref* sender);

    zemUITableView* getTableView() const { return m_tableView; }

private:
    zemUITableView* m_tableView = nullptr; // child
    TopLayer* m_topLayer = nullptr;        // child
};
