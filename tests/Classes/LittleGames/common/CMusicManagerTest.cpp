/*
 * Checks that game sounds and toolkit effects obey the player's voice switch. Nothing is listened
 * to: an effect that was played is found loaded in the audio engine, so each test first shows that
 * its files are not loaded with the switch off, then turns it on and looks again.
 */
#include "LittleGames/CMusicManager.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

namespace {

class CMusicManagerTest : public minitest::MiniGameFixture {
protected:
    void TearDown() override
    {
        // Shuts the engine down so that effects loaded here cannot make a later test's check pass.
        engine::AudioEngine::end();
        MiniGameFixture::TearDown();
    }
    static bool loaded(const char* file) { return engine::AudioEngine::getInstance()->isEffectLoaded(file); }
};

constexpr const char* kNamed = "audio/broken.mp3";

TEST_F(CMusicManagerTest, SoundsFollowThePlayersSwitch)
{
    CMusicManager* music = CSingleton<CMusicManager>::getInstance();
    GameData::getInstance()->setIsVoiceEnable(false);
    EXPECT_FALSE(music->getIsEnablePlayMusic());
    music->doPlayError("");
    music->doPlayError(kNamed);
    music->playEffect(kNamed);
    EXPECT_FALSE(loaded(SongManager::ERROR_EFFECT));
    EXPECT_FALSE(loaded(kNamed));

    GameData::getInstance()->setIsVoiceEnable(true);
    EXPECT_TRUE(music->getIsEnablePlayMusic());
    // The order matters: the error sound must still be unloaded after this call, so the empty name
    // that loads it comes last.
    music->doPlayError(kNamed);  // a named file instead of the error sound
    EXPECT_TRUE(loaded(kNamed));
    EXPECT_FALSE(loaded(SongManager::ERROR_EFFECT));
    music->doPlayError("");
    EXPECT_TRUE(loaded(SongManager::ERROR_EFFECT));
}

// The toolkit's effects too: silent with the switch off, and with its extension rule (a name
// without a dot is a ".wav") when on.
TEST_F(CMusicManagerTest, ToolkitEffectsFollowThePlayersSwitch)
{
    CMusicManager* music = CSingleton<CMusicManager>::getInstance();
    GameData::getInstance()->setIsVoiceEnable(false);
    music->playToolkitEffect("audio/merge.mp3");
    music->playToolkitEffect("audio/gameover");
    EXPECT_FALSE(loaded("audio/merge.mp3"));
    EXPECT_FALSE(loaded("audio/gameover.wav"));

    GameData::getInstance()->setIsVoiceEnable(true);
    music->playToolkitEffect("audio/merge.mp3");
    // Without a dot the name becomes "audio/gameover.wav"; "audio/merge.mp3" is used unchanged.
    music->playToolkitEffect("audio/gameover");
    EXPECT_TRUE(loaded("audio/merge.mp3"));
    EXPECT_TRUE(loaded("audio/gameover.wav"));
}

} // namespace
