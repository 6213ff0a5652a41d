// Boots the app headless and visits every screen and dialog of the menus, and the fields of a
// few games, in three scripts (Latin, Arabic, Japanese), saving one screenshot of each under
// build/tour/. Each stop checks that its screen is the one running and that it drew something
// other than its background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "arcade/CandleModeScene.h"
#include "data/SongRecordModel.h"
#include "game/GameScene.h"
#include "LittleGames/rotation/CBallTable.h"
#include "LittleGames/rotation/CRotationBall.h"
#include "LittleGames/weibu/CWeiBu.h"
#include "common/CrownsView.h"
#include "common/MySprite.h"
#include "menus/RewardedSongItem.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "screens/picker/SongSelectItem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableView.h"
#include "gui/zemUIProgressBar.h"
#include "gui/zemUITableView.h"
#include "language/LanguageType.h"
#include "menus/InstrumentSetScene.h"
#include "menus/LanguageSetScene.h"
#include "menus/LevelUpDialog.h"
#include "rate/RateUsDialog.h"
#include "screens/over/GameOverScene.h"
#include "screens/picker/SongSelectScene.h"
#include "screens/picker/UnlockSongDialog.h"
#include "screens/picker/VideoRewardDialog.h"
#include "tests/support/AppTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ScreenTourTest : public enginetest::AppTest {
protected:
    ScreenTourTest() : AppTest(enginetest::AppOptions().withDesktopStandIns()) {}
    void SetUp() override
    {
        fs::create_directories(kShots);
        AppTest::SetUp();
    }

    // Saves the frame and checks it holds more than one colour: a screen that failed to build
    // shows nothing but its clear colour.
    void shot(const std::string& language, const std::string& name)
    {
        const std::string path = (fs::path(kShots) / (language + "-" + name + ".png")).string();
        ASSERT_TRUE(harness->saveScreenshot(path)) << path;
        const Color4B first = harness->pixelAt(Vec2(360, 640));
        bool varied = false;
        for (int y = 40; y < 1280 && !varied; y += 97)
            for (int x = 20; x < 720 && !varied; x += 61) {
                const Color4B p = harness->pixelAt(Vec2(float(x), float(y)));
                varied = p.r != first.r || p.g != first.g || p.b != first.b;
            }
        EXPECT_TRUE(varied) << name << " in " << language << " drew a single colour";
    }

    template <class T>
    T* push(T* scene)
    {
        SceneManager::getInstance()->pushScene(scene);
        harness->step(45);
        EXPECT_EQ(harness->getRunningScene(), scene);
        return scene;
    }
    void popTo(Scene* below)
    {
        SceneManager::getInstance()->popScene();
        harness->step(2);
        EXPECT_EQ(harness->getRunningScene(), below);
    }

    // Starts the challenge of that kind through the launcher and shows its field before the
    // first tap, then goes back home.
    template <class T>
    void playField(eGameMode kind, const std::string& language, const std::string& name, Scene* below,
                   const std::function<void(T*)>& check)
    {
        ASSERT_TRUE(launch(kind)) << name;
        T* game = waitFor<T>(120);
        ASSERT_NE(game, nullptr) << name;
        harness->step(60);
        shot(language, name);
        SCOPED_TRACE(language + " " + name);
        check(game);
        popTo(below);
    }

    // A node's content box on the screen (none of these nodes turns).
    static Rect screenBox(Node* node)
    {
        const Vec2 low = node->convertToWorldSpace(Vec2::ZERO);
        const Vec2 high = node->convertToWorldSpace(Vec2(node->getContentSize().width, node->getContentSize().height));
        return Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x), std::fabs(high.y - low.y));
    }
    static bool inside(const Rect& inner, const Rect& outer)
    {
        return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
               inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
    }
    // The contrast ratio of two colours as the web's accessibility rules reckon it, 1 to 21.
    static double contrast(const Color3B& a, const Color3B& b)
    {
        auto luminance = [](const Color3B& c) {
            auto channel = [](uint8_t v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
        };
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    Color3B groundAt(const Vec2& point)
    {
        const Color4B p = harness->pixelAt(point);
        return Color3B(p.r, p.g, p.b);
    }
    // Large text (these are all 24 points or more) reads at a ratio of 3.
    static constexpr double kLargeTextContrast = 3.0;

    static void rowsUnder(Node* node, std::vector<SongSelectItem*>& rows)
    {
        if (auto* row = dynamic_cast<SongSelectItem*>(node))
            rows.push_back(row);
        for (Node* child : node->getChildren())
            rowsUnder(child, rows);
    }
    // Every row on the screen: its title ends inside its card, the price reads on its button,
    // and every song the player may play shows its crowns.
    void checkPickerRows(SongSelectScene* picker)
    {
        std::vector<SongSelectItem*> rows;
        rowsUnder(picker, rows);
        for (SongSelectItem* row : rows) {
            SongRecordModel* song = row->getSong();
            if (song == nullptr || !row->isVisible())
                continue;
            SCOPED_TRACE(song->getTitle());
            EXPECT_TRUE(inside(screenBox(row->getTitleLabel()), screenBox(row->getBackground())));
            EXPECT_EQ(row->getCrownsView()->isVisible(), song->checkIsUnlocked());
            Sprite* button = row->getLockButton();
            const Rect box = screenBox(button);
            if (button->isVisible() && box.getMinY() > 200 && box.getMaxY() < 1100) {
                const Vec2 ground = button->convertToWorldSpace(Vec2(0.9f * button->getContentSize().width,
                                                                     0.5f * button->getContentSize().height));
                EXPECT_GE(contrast(row->getPriceLabel()->getColor(), groundAt(ground)), kLargeTextContrast);
            }
        }
    }

    // The rows slid in under the level-up panel keep their play buttons on their cards and stay
    // clear of the results' row of buttons (home, replay, songs), low on the results scene.
    void checkLevelUpRows(LevelUpDialog* dialog, Scene* results)
    {
        std::vector<Rect> rows;
        if (dialog->getInstrumentRow() != nullptr)
            rows.push_back(screenBox(dialog->getInstrumentRow()));
        for (int i = 0; i < dialog->getSongRowCount(); ++i) {
            RewardedSongItem* row = dialog->getSongRow(i);
            rows.push_back(screenBox(row->getBackground()));
            EXPECT_TRUE(inside(screenBox(row->getPlayButton()), rows.back())) << "song row " << i;
        }
        EXPECT_FALSE(rows.empty()) << "the tour's level unlocks something";
        int buttons = 0;
        for (Node* child : results->getChildren()) {
            if (dynamic_cast<MySprite*>(child) == nullptr || std::fabs(child->getPositionY() - kButtonRowY) > 1)
                continue;
            ++buttons;
            for (const Rect& row : rows)
                EXPECT_FALSE(row.intersectsRect(screenBox(child)));
        }
        EXPECT_EQ(buttons, 3);
    }

    SongRecordModel* songWhere(const std::function<bool(SongRecordModel*)>& match) const
    {
        SongRecordManager* records = SongRecordManager::getInstance();
        for (int i = 0; i < records->getRecordCount(); ++i)
            if (match(records->getRecords()[i]))
                return records->getRecords()[i];
        return nullptr;
    }

    void tour(int language, const std::string& name)
    {
        MultiLanguageManager::getInstance()->changeLanguage(language);
        harness->step(2);
        HomeScene* start = home();
        ASSERT_NE(start, nullptr);

        openTab(0);
        shot(name, "home");
        openTab(1);
        shot(name, "challenges");
        openTab(2);
        shot(name, "settings");
        openTab(0);

        SongSelectScene* picker = push(SongSelectScene::create());
        shot(name, "picker");
        // Further down: songs the level has unlocked, then the long, gold-priced titles.
        for (const auto& [row, stop] : {std::pair<int, const char*>(9, "picker-level-songs"), {24, "picker-gold-songs"}}) {
            const float R = SongSelectScene::kCellHeightShare * 1280;
            picker->getTable()->getTableView()->setContentOffset(Vec2(0, picker->getFirstRowOffset() + row * R));
            harness->step(5);
            shot(name, stop);
            SCOPED_TRACE(name + " " + stop);
            checkPickerRows(picker);
        }
        SongRecordModel* locked = songWhere([](SongRecordModel* s) { return !s->getIsUnlcoked(); });
        ASSERT_NE(locked, nullptr);
        UnlockSongDialog* unlock = UnlockSongDialog::create(locked);
        ASSERT_NE(unlock, nullptr);
        picker->addChild(unlock, 100);
        harness->step(30);
        shot(name, "picker-unlock");
        unlock->removeFromParent();
        VideoRewardDialog* offer = VideoRewardDialog::create();
        ASSERT_NE(offer, nullptr);
        picker->addChild(offer, 100);
        harness->step(30);
        shot(name, "picker-gold-offer");
        popTo(start);

        ChallengesManager::getInstance()->setCurrentChallenge(
            ChallengesManager::getInstance()->getRecord(static_cast<eGameMode>(0)));
        GameOverScene* songResults = GameOverScene::create();
        songResults->setRecord(SongRecordManager::getInstance()->getRecords()[0]);
        songResults->setScore(128);
        songResults->setCrownNum(2);
        songResults->setRewardGold(12);
        push(songResults);
        harness->step(60);
        shot(name, "song-results");
        LevelUpDialog* levelUp = LevelUpDialog::create();
        ASSERT_NE(levelUp, nullptr);
        songResults->addChild(levelUp, 101);
        harness->step(120);
        shot(name, "level-up");
        checkLevelUpRows(levelUp, songResults);
        levelUp->removeFromParent();
        RateUsDialog* rate = RateUsDialog::create();
        ASSERT_NE(rate, nullptr);
        songResults->addChild(rate, 101);
        harness->step(120);
        shot(name, "rate-us");
        popTo(start);

        ChallengesManager::getInstance()->setCurrentChallenge(
            ChallengesManager::getInstance()->getRecord(static_cast<eGameMode>(1)));
        ChallengeGameOverScene* challengeResults = ChallengeGameOverScene::create();
        challengeResults->setScore(57);
        push(challengeResults);
        harness->step(60);
        shot(name, "challenge-results");
        popTo(start);

        // A ring-jump run that lost more than it won ends below zero.
        ChallengesManager::getInstance()->setCurrentChallenge(
            ChallengesManager::getInstance()->getRecord(GM_CircleJump));
        ChallengeGameOverScene* belowZero = ChallengeGameOverScene::create();
        belowZero->setScore(-5);
        push(belowZero);
        harness->step(60);
        // The run may have raised the level: the results are what this stop shows.
        for (Node* child : belowZero->getChildren())
            if (dynamic_cast<LevelUpDialog*>(child) != nullptr)
                child->setVisible(false);
        harness->step(1);  // the screenshot is of the last frame drawn
        shot(name, "challenge-results-negative");
        popTo(start);

        playField<GameScene>(GM_Vellico, name, "song-field", start, [this](GameScene* game) {
            Scale9Sprite* panel = game->getSongPanel();
            ASSERT_NE(panel, nullptr);
            // Between the note icon and the title: the panel's own ground under the title's line.
            const Vec2 ground = panel->convertToWorldSpace(Vec2(0.11f * panel->getContentSize().width,
                                                                0.7625f * panel->getContentSize().height));
            EXPECT_GE(contrast(GameScene::kTitleColor, groundAt(ground)), kLargeTextContrast);
        });
        playField<CandleModeScene>(GM_Candle, name, "candle", start, [](CandleModeScene* game) {
            // The candle's holder and bar stand at one place; the score stays under both.
            const Rect score = screenBox(game->getScoreLabel());
            for (Node* child : game->getChildren()) {
                if (child != game->getScoreLabel() && child->getPosition() == game->getCandleBar()->getPosition()) {
                    EXPECT_FALSE(score.intersectsRect(screenBox(child)));
                }
            }
        });
        playField<CWeiBu>(GM_Move, name, "dodge-grid", start, [](CWeiBu* game) {
            EXPECT_FALSE(screenBox(game->getTipBackground()).intersectsRect(screenBox(game->getBoard())));
        });
        playField<CRotationBall>(GM_Rotate, name, "rotating-rings", start, [](CRotationBall* game) {
            const Vec2 centre = game->getRings().at(0)->convertToWorldSpace(Vec2::ZERO);
            const float reach = game->getOuterReach();
            const Rect rings(centre.x - reach, centre.y - reach, 2 * reach, 2 * reach);
            EXPECT_FALSE(screenBox(game->getTipBackground()).intersectsRect(rings));
        });

        push(InstrumentSetScene::create());
        shot(name, "instruments");
        popTo(start);
        push(LanguageSetScene::create());
        shot(name, "languages");
        popTo(start);
    }

    const std::string kShots = "build/tour";
    static constexpr float kButtonRowY = 0.186f * 1280;
};

TEST_F(ScreenTourTest, EveryMenuScreenAndDialogDrawsInLatinArabicAndJapanese)
{
    // Level 3 unlocks the first shipped instrument, so the level-up dialog shows one.
    GameData::getInstance()->setLevel(3);
    tour(LANGUAGE_ENGLISH, "english");
    tour(LANGUAGE_ARABIC, "arabic");
    tour(LANGUAGE_JAPANESE, "japanese");
}

} // namespace
