/*
 * Checks the level bar's percentage arithmetic by itself, then the whole widget against a fake
 * player profile. The bar reads the profile through the shared PlayerLevelSource, so a test
 * changes the fake's fields and calls updateView to see label, percentage and fill follow. The
 * fixture also supplies the three frames and a digit atlas on disk, which must exist before a bar
 * is created.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <unistd.h>

#include "common/LevelProgressBar.h"
#include "common/PlayerLevelSource.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

struct FakeProfile : PlayerLevelSource {
    int level = 1, played = 0, need = 10;
    int getLevel() override { return level; }
    int getCurrentLevelPlayedTimes() override { return played; }
    int getLevelUpNeedTimes() override { return need; }
};

class LevelProgressBarTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        addFrame(LevelProgressBar::kBadgeFrame, 60, 40);
        addFrame(LevelProgressBar::kTrackFrame, 224, 28);
        addFrame(LevelProgressBar::kFillFrame, 150, 28);
        writeDigitAtlas();
        // The shared pointer refers to a member of this fixture, so TearDown clears it before the
        // member is destroyed.
        PlayerLevelSource::setInstance(&profile);
    }
    void TearDown() override
    {
        PlayerLevelSource::setInstance(nullptr);
        // The working folder belongs to the whole process; it is put back before the temporary
        // folder is removed.
        std::filesystem::current_path(previousFolder);
        FileUtils::destroyInstance();
        std::filesystem::remove_all(folder);
        WidgetTest::TearDown();
    }
    // The digit atlas is a file: a resource folder of the test's own, which is also the
    // working folder, since labels read their atlas image by the name as given.
    void writeDigitAtlas()
    {
        folder = std::filesystem::temp_directory_path() / ("levelbar-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "img" / "number");
        // A plain white, opaque image is enough, as the tests read the label's text and not its
        // pixels.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 180, 25, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
        IMG_SavePNG(surface, (folder / LevelProgressBar::kDigitAtlas).string().c_str());
        SDL_FreeSurface(surface);
        FileUtils::getInstance()->addSearchPath(folder.string(), true);
        // Must be saved before the change on the next line, or TearDown could not return.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    FakeProfile profile;
};

TEST(LevelPercentageTest, TruncatesAndShowsFullAtTheTopLevel)
{
    // 3 of 7 is 42.86 and is cut to 42; 12 of 10 gives 120, with no cap. In the last case 30000000
    // * 100 is 3000000000, more than a 32-bit int holds, so the product needs a wider type.
    const struct {
        int played, need, percentage;
    } cases[] = {{0, 10, 0}, {1, 10, 10}, {3, 7, 42}, {12, 10, 120}, {5, 0, 100}, {0, 0, 100}, {30000000, 1000000, 3000}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelProgressBar::levelPercentage(c.played, c.need), c.percentage) << c.played << "/" << c.need;
}

TEST_F(LevelProgressBarTest, LayoutAndFillFollowTheProfile)
{
    profile.level = 12;
    profile.played = 1;
    LevelProgressBar* bar = LevelProgressBar::create();
    ASSERT_NE(bar, nullptr);
    // The width is the track's 224 plus half of the 60-point badge; the height is the badge's.
    EXPECT_EQ(bar->getContentSize(), Size(224 + 30, 40));
    EXPECT_EQ(bar->getLevelLabel()->getString(), "12");
    EXPECT_EQ(bar->getPercentage(), 10);
    // The fill grows from 24 to 224, so 10 percent gives 24 + 20 = 44.
    EXPECT_FLOAT_EQ(bar->getFill()->getContentSize().width, 24 + (224 - 24) * 0.1f);
    EXPECT_TRUE(bar->getFill()->isVisible());

    profile.played = 0;
    bar->updateView();
    // At 0 percent the fill is hidden, yet it keeps its least width of 24.
    EXPECT_FALSE(bar->getFill()->isVisible());
    EXPECT_FLOAT_EQ(bar->getFill()->getContentSize().width, 24);

    profile.level = 99; // nothing more to reach: a full bar, no division by zero
    profile.need = 0;
    bar->updateView();
    EXPECT_EQ(bar->getLevelLabel()->getString(), "99");
    EXPECT_EQ(bar->getPercentage(), 100);
    EXPECT_FLOAT_EQ(bar->getFill()->getContentSize().width, 224);
}

TEST_F(LevelProgressBarTest, WithoutAProfileShowsLevelOne)
{
    // Replaces the fake set by the fixture, so the bar has no source to ask and must use its own
    // defaults.
    PlayerLevelSource::setInstance(nullptr);
    LevelProgressBar* bar = LevelProgressBar::create();
    EXPECT_EQ(bar->getLevelLabel()->getString(), "1");
    EXPECT_EQ(bar->getPercentage(), 0);
}

} // namespace
