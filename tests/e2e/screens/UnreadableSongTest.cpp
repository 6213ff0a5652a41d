// A song whose file cannot be read, or reads but holds nothing to play, is never opened:
// wherever the player starts it, they stay where they were and a message box says the song
// could not be opened.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "challenge/SongOpenCheck.h"
#include "common/Base64.h"
#include "common/CStrinCfg.h"
#include "common/CSceneEx.h"
#include "common/MySprite.h"
#include "data/SongManager.h"
#include "data/SongRecordModel.h"
#include "engine/nodes/Label.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemUIMessageBox.h"
#include "menus/LevelUpDialog.h"
#include "model/SongModel.h"
#include "screens/home/GameTopItem.h"
#include "screens/home/HomePageLayer.h"
#include "screens/over/ChallengeGameOverScene.h"
#include "screens/over/SongResultsFactory.h"
#include "screens/picker/SongSelectItem.h"
#include "screens/picker/SongSelectScene.h"
#include "tests/support/AppTest.h"
#include "tests/support/OverlayRoot.h"

using namespace engine;

namespace {

std::string base64(const std::string& text)
{
    return peloSaveData(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
}

class UnreadableSongTest : protected enginetest::OverlayRoot, public enginetest::AppTest {
protected:
    UnreadableSongTest()
        : AppTest(enginetest::AppOptions().size(540, 960).withDesktopStandIns().searchPath(overlay.path()).shotsIn("lumbrastel-screens-e2e"))
    {
    }

    // A free song that nothing has read yet, whose file is then replaced by `bytes`.
    SongRecordModel* damageASong(const std::string& bytes)
    {
        SongManager* songs = SongManager::getInstance();
        SongRecordManager* records = SongRecordManager::getInstance();
        for (int i = 0; i < records->getRecordCount(); ++i) {
            SongRecordModel* record = records->getRecords()[i];
            SongModel* song = songs->getSongByID(record->getID());
            if (record->checkIsUnlocked() && song != nullptr && !song->getIsSongLoaded()) {
                overlay.write("song/" + song->getFileName(), bytes);
                return record;
            }
        }
        return nullptr;
    }
    // The message box on that scene, or null.
    static zemUIMessageBox* messageOn(Node* scene)
    {
        return enginetest::AppTest::find<zemUIMessageBox>(scene);
    }
    void expectTheMessage(Node* scene)
    {
        zemUIMessageBox* box = messageOn(scene);
        ASSERT_NE(box, nullptr) << "no message box";
        auto* title = dynamic_cast<Label*>(box->getTitle());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), getLocalString(SongOpenCheck::kMessageKey));
        EXPECT_FALSE(title->getString().empty());
    }

    // The kinds of bytes a damaged song file holds: ones that cannot be read, then ones that
    // read but hold nothing to play.
    struct Damage {
        const char* name;
        std::string bytes;
    };
    static std::vector<Damage> damages()
    {
        const std::string song = base64("{\"chapters\":[{\"bpm\":120,\"baseBeats\":32,\"periods\":[{\"main\":\"c1[K]\"}]}]}");
        return {
            {"truncated", song.substr(0, song.size() / 2)},
            {"bad Base64", "%%% not Base64 at all %%%"},
            {"bad JSON", base64("{\"chapters\":[{\"bpm\":120,")},
            {"empty object", base64("{}")},
            {"no chapters", base64("{\"chapters\":[]}")},
            {"no tempo", base64("{\"chapters\":[{\"bpm\":0,\"periods\":[{\"main\":\"c1[K]\"}]}]}")},
            {"empty first period",
             base64("{\"chapters\":[{\"bpm\":120,\"baseBeats\":32,\"periods\":[{\"main\":\"\"},{\"main\":\"c1[K]\"}]}]}")},
        };
    }
    // Makes a free song with nothing to play the challenge song.
    SongRecordModel* chooseAnEmptySong()
    {
        SongRecordModel* record = damageASong(base64("{}"));
        if (record != nullptr) {
            SongManager::getInstance()->setIsRandomChallengeSong(false);
            SongManager::getInstance()->setChallengeSong(record->getID());
        }
        return record;
    }
};

TEST_F(UnreadableSongTest, TheLauncherStartsNoSongRunAndThePlayerStaysHome)
{
    int shots = 0;
    for (const Damage& damage : damages()) {
        // The same damaged song for each kind: the shipped free songs are few.
        SongRecordModel* record = damageASong(damage.bytes);
        ASSERT_NE(record, nullptr) << damage.name;
        for (eGameMode kind : {GM_Vellico, GM_Endless, GM_Lightning}) {
            SCOPED_TRACE(std::string(damage.name) + ", kind " + std::to_string(kind));
            SongManager::getInstance()->setIsRandomChallengeSong(false);
            SongManager::getInstance()->setChallengeSong(record->getID());
            // As the home list's and the challenges tab's play buttons do.
            ASSERT_TRUE(launch(kind));
            harness->step(30);
            ASSERT_NE(home(), nullptr) << "a run was opened";
            EXPECT_EQ(SceneManager::getInstance()->getSceneCount(), 1u);
            expectTheMessage(home());
            if (shots++ == 0)
                shot("unreadable-song-home");
            // A tap anywhere closes it.
            harness->tap(Vec2(270, 100));
            harness->step(30);
            EXPECT_EQ(messageOn(home()), nullptr);
        }
    }
}

TEST_F(UnreadableSongTest, ThePickerStaysWithTheMessage)
{
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(damage.name);
        SongRecordModel* record = damageASong(damage.bytes);
        ASSERT_NE(record, nullptr);
        home()->getHomePageLayer()->onSongsCallback(nullptr);
        harness->step(2);
        auto* picker = running<SongSelectScene>();
        ASSERT_NE(picker, nullptr);
        SongSelectItem* row = find<SongSelectItem>(picker, [record](SongSelectItem* r) { return r->getSong() == record; });
        ASSERT_NE(row, nullptr);
        row->select();
        harness->step(2);
        ASSERT_TRUE(row->getPlayButton()->isVisible());
        harness->tap(centreOf(row->getPlayButton()));
        harness->step(30);
        EXPECT_EQ(running<SongSelectScene>(), picker) << "the picker was left";
        expectTheMessage(picker);
        shot(std::string("unreadable-song-picker-") + damage.name);
        harness->pressBack();
        harness->step(30);
        ASSERT_NE(home(), nullptr);
        // A file that read but held nothing leaves its song read; forgotten again, the next case
        // damages the same song, whose row stays clear of the back bar however many songs the
        // boot happened to read (a busy machine runs more frames before the test starts).
        SongManager::getInstance()->getSongByID(record->getID())->setIsSongLoaded(false);
    }
}

TEST_F(UnreadableSongTest, TheHomeCardLevelUpAndReplayLeaveThePlayerHomeWithTheMessage)
{
    const struct {
        const char* path;
        std::function<void(SongRecordModel*)> open;
    } paths[] = {
        {"the home card's Play",
         [this](SongRecordModel*) {
             GameTopItem* card = home()->getHomePageLayer()->getFeaturedCard();
             card->updateView(ChallengesManager::getInstance()->getRecord(GM_Vellico));
             harness->step(2);
             harness->tap(centreOf(card->getPlayButton()));
         }},
        {"a level-up song",
         [](SongRecordModel* record) {
             auto* results = engine::createAutoreleased<CSceneEx>();
             SceneManager::getInstance()->pushScene(results);
             LevelUpDialog* dialog = LevelUpDialog::create();
             results->addChild(dialog, 101);
             dialog->onSongSelectCallabck(nullptr, record);
         }},
        {"the results' replay",
         [this](SongRecordModel*) {
             ChallengesManager::getInstance()->setCurrentChallenge(ChallengesManager::getInstance()->getRecord(GM_Endless));
             auto* results = dynamic_cast<ChallengeGameOverScene*>(SongResultsFactory::createArcadeResults({}));
             ASSERT_NE(results, nullptr);
             SceneManager::getInstance()->pushScene(results);
             harness->step(2);
             results->onReplayClick(nullptr);
         }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.path);
        SongRecordModel* record = chooseAnEmptySong();
        ASSERT_NE(record, nullptr);
        path.open(record);
        harness->step(30);
        if (home() == nullptr) {
            // Back home for the next path.
            ADD_FAILURE() << "a run was opened";
            SceneManager::getInstance()->popToRootScene();
            harness->step(30);
            continue;
        }
        EXPECT_EQ(SceneManager::getInstance()->getSceneCount(), 1u);
        expectTheMessage(home());
        harness->tap(Vec2(270, 100));
        harness->step(30);
    }
}

} // namespace
