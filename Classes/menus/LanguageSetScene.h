#pragma once

#include "menus/BaseScene.h"

// The language screen: one row per offered language; a tap changes the language at once and
// the screen stays open.
class LanguageSetScene : public BaseScene {
public:
    static LanguageSetScene* create();

    void onEnter() override;
    void initView();
    void _cellProcess(zemUITableView* tableView) override;
};
