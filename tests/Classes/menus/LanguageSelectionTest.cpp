/*
 * Drives the language screen through the settings tab and checks the marked row, the texts on the
 * screens and the saved choice. An observer added in SetUp counts the language notifications in
 * posts, which tells a real change from a tap or drag that must do nothing. Rows are found by
 * walking the scene, and visibleRow scrolls the list first so that a tap lands on the row and not
 * on the back bar. One test switches language, boots again and switches back, comparing texts
 * taken before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/BackButton.h"
#include "common/CStrinCfg.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableView.h"
#include "gui/zemUITableView.h"
#include "language/MultiLanguageManager.h"
#include "menus/LanguageListItem.h"
#include "menus/LanguageSetScene.h"
#include "menus/PersonLayer.h"
#include "menus/SettingItem.h"
#include "tests/Classes/menus/MenusFixture.h"

using namespace engine;

namespace {

class LanguageSelectionTest : public menustest::MenusTest {
protected:
    // The base boots the application first; the observer is added afterwards, so posts made during
    // that boot are not counted.
    void SetUp() override
    {
        MenusTest::SetUp();
        NotificationCenter::getInstance()->addObserver(this, [this](Ref*) { ++posts; },
                                                       MultiLanguageManager::NOTIFY_LANGUAGE);
    }
    // Undoes SetUp in reverse. The observer's lambda holds this fixture, so it has to go before
    // the fixture does.
    void TearDown() override
    {
        NotificationCenter::getInstance()->removeAllObservers(this);
        MenusTest::TearDown();
    }
    // The settings tab must be opened first, as the language item is tapped at its place on the
    // screen. Returns null if another scene is running afterwards.
    LanguageSetScene* openLanguages()
    {
        openTab(HomeScene::kTabSettings);
        harness->tap(centreOf(home()->getPersonLayer()->getLanguageItem()));
        harness->step(10);
        return dynamic_cast<LanguageSetScene*>(harness->getRunningScene());
    }
    // Depth first, and limited to rows now in the tree; a language that is scrolled away may have
    // no row to visit.
    static void forEachRow(Node* node, const std::function<void(LanguageListItem*)>& visit)
    {
        for (Node* child : node->getChildren()) {
            if (auto* row = dynamic_cast<LanguageListItem*>(child))
                visit(row);
            forEachRow(child, visit);
        }
    }
    // Scrolls the list until the row of the language lies fully above the back bar.
    LanguageListItem* visibleRow(LanguageSetScene* scene, int language)
    {
        TableView* table = scene->getTableView()->getTableView();
        const float H = SceneManager::getInstance()->getVisibleSize().height;
        const float top = scene->getTableView()->getPositionY();
        // Tries the two ends of the list and nothing between, so a row that is fully in view at
        // neither end gives null.
        for (const Vec2& offset : {table->maxContainerOffset(), table->minContainerOffset()}) {
            table->setContentOffset(offset);
            // Gives the table time to lay out its cells for the new offset before they are
            // searched.
            harness->step(2);
            LanguageListItem* found = nullptr;
            forEachRow(scene, [&](LanguageListItem* row) {
                const float y = centreOf(row).y;
                // The centre must lie above the lowest fifth of the window and the row's upper
                // edge below the list's position. With H = 1000 and top = 900, a row 100 high
                // passes at 840, as 890 < 900, but not at 850, nor at 200.
                if (row->getLanguageType() == language && y > 0.2f * H && y + row->getContentSize().height / 2 < top)
                    found = row;
            });
            // The list stays at this offset, so the caller can tap the row's centre straight away.
            if (found != nullptr)
                return found;
        }
        return nullptr;
    }
    // Writes to marked only when a mark is found, so the caller's -1 survives if there is none.
    // With several marks the last one visited is kept, so the value means something only when the
    // count is 1.
    int markedRows(LanguageSetScene* scene, int* marked)
    {
        int count = 0;
        forEachRow(scene, [&](LanguageListItem* row) {
            if (row->getSelectedMark()->isVisible()) {
                ++count;
                *marked = row->getLanguageType();
            }
        });
        return count;
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test runs on and
    // its next checks fail as well.
    void chooseLanguage(LanguageSetScene* scene, int language)
    {
        LanguageListItem* row = visibleRow(scene, language);
        ASSERT_NE(row, nullptr) << "no row for language " << language;
        harness->tap(centreOf(row));
        harness->step(3);
    }

    // Starts at zero for each test, as gtest builds a new fixture object for every one.
    int posts = 0;
};

TEST_F(LanguageSelectionTest, OneRowPerOfferedLanguageAndOnlyTheCurrentOneMarked)
{
    LanguageSetScene* scene = openLanguages();
    ASSERT_NE(scene, nullptr);
    // And the spacer below the last row.
    EXPECT_EQ(scene->getTableView()->getNumberOfCells(),
              unsigned(MultiLanguageManager::getInstance()->getSupportLanguageCount() + 1));
    int marked = -1;
    EXPECT_EQ(markedRows(scene, &marked), 1);
    EXPECT_EQ(marked, MultiLanguageManager::getInstance()->getCurLanguageType());
    harness->saveScreenshot("build/menus-languages-en.png");
}

TEST_F(LanguageSelectionTest, ChoosingArabicThenJapaneseRelabelsEveryScreenAndSurvivesARestart)
{
    LanguageSetScene* scene = openLanguages();
    ASSERT_NE(scene, nullptr);
    // Taken before the first change, to show later that the text differs in Arabic and is the same
    // again after the return to English.
    const std::string englishBack = getLocalString("back");

    chooseLanguage(scene, LANGUAGE_ARABIC);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), LANGUAGE_ARABIC);
    int marked = -1;
    EXPECT_EQ(markedRows(scene, &marked), 1);
    EXPECT_EQ(marked, LANGUAGE_ARABIC);
    BackButton* back = nullptr;
    for (Node* child : scene->getChildren())
        if (auto* b = dynamic_cast<BackButton*>(child))
            back = b;
    ASSERT_NE(back, nullptr);
    // Both checks are needed: the next one alone would also pass if the lookup still gave the
    // English text.
    EXPECT_NE(back->getLabel()->getString(), englishBack);
    EXPECT_EQ(back->getLabel()->getString(), getLocalString("back"));
    harness->saveScreenshot("build/menus-languages-ar.png");

    // The settings tab under the language screen re-texted itself too.
    harness->pressBack();
    harness->step(3);
    ASSERT_NE(home(), nullptr);
    SettingItem* language = home()->getPersonLayer()->getLanguageItem();
    EXPECT_EQ(language->getTitleTTF()->getString(), getLocalString("language"));
    harness->saveScreenshot("build/menus-settings-ar.png");

    scene = openLanguages();
    ASSERT_NE(scene, nullptr);
    chooseLanguage(scene, LANGUAGE_JAPANESE);
    EXPECT_EQ(posts, 2);
    harness->saveScreenshot("build/menus-languages-ja.png");
    harness->pressBack();
    harness->step(3);
    harness->saveScreenshot("build/menus-settings-ja.png");

    // After this boot the language can only come from what was saved, and the screen has to be
    // opened anew.
    boot();
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), LANGUAGE_JAPANESE);
    scene = openLanguages();
    ASSERT_NE(scene, nullptr);
    chooseLanguage(scene, LANGUAGE_ENGLISH);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), LANGUAGE_ENGLISH);
    EXPECT_EQ(getLocalString("back"), englishBack);
}

TEST_F(LanguageSelectionTest, TappingTheCurrentLanguagePostsNothingAndADragChoosesNothing)
{
    LanguageSetScene* scene = openLanguages();
    ASSERT_NE(scene, nullptr);
    const int current = MultiLanguageManager::getInstance()->getCurLanguageType();
    // A real tap, not a skipped one: the helper reports a failure if the row is not found, so zero
    // posts means that the tap was ignored.
    chooseLanguage(scene, current);
    EXPECT_EQ(posts, 0);

    // Picks a language other than the current one, since a drag on the current row would prove
    // nothing.
    LanguageListItem* other = visibleRow(scene, current == LANGUAGE_FRENCH ? LANGUAGE_GERMAN : LANGUAGE_FRENCH);
    ASSERT_NE(other, nullptr);
    const Vec2 start = centreOf(other);
    harness->touchBegan(0, start);
    harness->step();
    // The finger moves 30 points before it lifts, which must count as scrolling and not as a
    // choice.
    harness->touchMoved(0, start + Vec2(0, 30));
    harness->step();
    harness->touchEnded(0, start + Vec2(0, 30));
    harness->step(3);
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), current);
}

TEST_F(LanguageSelectionTest, ARowReusedForAnotherLanguageShowsItsNameAndMark)
{
    LanguageSetScene* scene = openLanguages();
    ASSERT_NE(scene, nullptr);
    LanguageListItem* row = nullptr;
    forEachRow(scene, [&](LanguageListItem* r) {
        if (r->getLanguageType() == LANGUAGE_ENGLISH)
            row = r;
    });
    ASSERT_NE(row, nullptr);
    std::string name = "Tiếng Việt";
    // Called directly, as happens when a cell is handed to another language, without scrolling to
    // force it.
    row->updateView(LANGUAGE_VIETNAMESE, name);
    EXPECT_EQ(row->getNameLabel()->getString(), name);
    // Compared with the language in use and not with a fixed false, so the check holds whatever
    // language the test runs in.
    EXPECT_EQ(row->getSelectedMark()->isVisible(),
              MultiLanguageManager::getInstance()->getCurLanguageType() == LANGUAGE_VIETNAMESE);
}

TEST_F(LanguageSelectionTest, TheLastLanguageEndsAboveTheBackBarAndATapChoosesIt)
{
    LanguageSetScene* scene = openLanguages();
    ASSERT_NE(scene, nullptr);
    dragToEnd(scene->getTableView());
    harness->saveScreenshot("build/menus-languages-end.png");

    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    // The last language sits at count - 1; the spacer cell below it is no language and has no
    // entry here.
    const LanguageDisplayName last = languages->getDisplayNameList()[languages->getSupportLanguageCount() - 1];
    LanguageListItem* row = nullptr;
    forEachRow(scene, [&](LanguageListItem* r) {
        if (r->getLanguageType() == last.type)
            row = r;
    });
    ASSERT_NE(row, nullptr);
    EXPECT_GE(bottomOf(row), backBarTop() - 0.5f);
    harness->tap(centreOf(row));
    harness->step(3);
    // Choosing must leave the language screen open; only the back button closes it.
    EXPECT_EQ(harness->getRunningScene(), scene);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurLanguageType(), last.type);
}

TEST_F(LanguageSelectionTest, TheFloatingParticlesDrawUnderTheRows)
{
    LanguageSetScene* scene = openLanguages();
    ASSERT_NE(scene, nullptr);
    harness->step(120);  // the hearts have risen over the lower rows by now
    // Puts the children into drawing order, so that their place in the list tells what is drawn
    // over what.
    scene->sortAllChildren();
    int particles = 0;
    // Turns true once the loop reaches the table; a particle system met after that would be drawn
    // later and so on top.
    bool tableSeen = false;
    for (Node* child : scene->getChildren()) {
        if (child == scene->getTableView())
            tableSeen = true;
        if (dynamic_cast<ParticleSystemQuad*>(child) != nullptr) {
            ++particles;
            EXPECT_FALSE(tableSeen) << "a particle system draws over the rows";
        }
    }
    // Without this count the loop would also pass with no particle system at all.
    EXPECT_EQ(particles, 2);
    harness->saveScreenshot("build/menus-languages-hearts.png");
}

} // namespace
