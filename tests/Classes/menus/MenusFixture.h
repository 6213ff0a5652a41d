#pragma once

#include "common/BackButton.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableView.h"
#include "gui/zemUITableView.h"
#include "tests/support/AppTest.h"

namespace menustest {

// The real application booted headless on the shipped resources, with the desktop's Java
// stand-ins and a fresh writable folder that a test may keep across a reboot to check what was
// saved.
class MenusTest : public enginetest::AppTest {
protected:
    MenusTest() : AppTest(enginetest::AppOptions().withDesktopStandIns()) {}

    // Drags the list up as a player would until it stops moving: its last row is in view.
    void dragToEnd(zemUITableView* table) { dragUntilStill(table, 1.0f); }
    // Drags it down the same way: its first row is in view.
    void dragToStart(zemUITableView* table) { dragUntilStill(table, -1.0f); }
    void dragUntilStill(zemUITableView* table, float up)
    {
        engine::TableView* view = table->getTableView();
        const engine::Size& size = view->getViewSize();
        const float startShare = up > 0 ? 0.25f : 0.75f;
        const engine::Vec2 from = view->convertToWorldSpace(engine::Vec2(size.width / 2, size.height * startShare));
        for (int i = 0; i < 10; ++i) {
            const float before = view->getContentOffset().y;
            dragUp(from, up * size.height / 2);
            if (view->getContentOffset().y == before)
                break;
        }
    }
    // The height of the back bar's top edge above the bottom of the window.
    float backBarTop() const
    {
        BackButton* back = find<BackButton>(harness->getRunningScene());
        return back == nullptr ? 0.0f : back->convertToWorldSpace(engine::Vec2(0, back->getContentSize().height)).y;
    }
    static float bottomOf(engine::Node* node) { return node->convertToWorldSpace(engine::Vec2::ZERO).y; }
};

} // namespace menustest
