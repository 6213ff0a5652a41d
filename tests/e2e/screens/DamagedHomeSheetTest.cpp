// Boots the game from a resource root whose home sheet picture is not a picture: the folder
// below is searched ahead of the game's own and holds only the files each case damages.
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/SpriteFrameCache.h"
#include "menus/PersonLayer.h"
#include "tests/support/AppTest.h"
#include "tests/support/OverlayRoot.h"

namespace {

class DamagedHomeSheetTest : protected enginetest::OverlayRoot, public enginetest::AppTest {
protected:
    DamagedHomeSheetTest() : AppTest(enginetest::AppOptions().size(540, 960).searchPath(overlay.path())) {}
    void SetUp() override
    {
        overlay.write("img/home.png", "this is not a picture\n");
        damage();
        AppTest::SetUp();
    }
    virtual void damage() {}

    // A screen that failed to build shows nothing but its clear colour.
    bool drewSomething()
    {
        const engine::Color4B first = harness->pixelAt(engine::Vec2(270, 480));
        for (int y = 20; y < 960; y += 67)
            for (int x = 10; x < 540; x += 41) {
                const engine::Color4B p = harness->pixelAt(engine::Vec2(float(x), float(y)));
                if (p.r != first.r || p.g != first.g || p.b != first.b)
                    return true;
            }
        return false;
    }
};

// The sheet's property list names another copy of the picture, which does load.
class HomeSheetReadByItsListTest : public DamagedHomeSheetTest {
protected:
    void damage() override
    {
        std::string list = shipped("img/home.plist");
        const std::string named = "<string>home.png</string>";
        for (size_t at = list.find(named); at != std::string::npos; at = list.find(named))
            list.replace(at, named.size(), "<string>home-copy.png</string>");
        overlay.write("img/home.plist", list);
        overlay.write("img/home-copy.png", shipped("img/home.png"));
    }
};

TEST_F(DamagedHomeSheetTest, BootsToADrawnHomeScreenWithEmptySprites)
{
    // The settings page's sound switch is made from a frame of the lost sheet.
    ASSERT_NE(home()->getPersonLayer(), nullptr);
    harness->step(30);
    EXPECT_TRUE(drewSomething());
    for (int tab : {1, 2, 0}) {
        openTab(tab);
        EXPECT_NE(home(), nullptr) << "tab " << tab;
        EXPECT_TRUE(drewSomething()) << "tab " << tab;
    }
}

TEST_F(HomeSheetReadByItsListTest, TheHomeSheetIsReadByItsPropertyListWhenItsTextureFailed)
{
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("top/play.png"), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("person/switch_bg_enable.png"), nullptr);
    harness->step(30);
    EXPECT_TRUE(drewSomething());
}

} // namespace
