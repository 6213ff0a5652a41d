#include "LittleGames/CMusicManager.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

namespace {

class CMusicManagerTest : public minitest::MiniGameFixture {
protected:
    void TearDown() override
    {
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
    music->doPlayError(kNamed);  // a named file instead of the error sound
    EXPECT_TRUE(loaded(kNamed));
    EXPECT_FALSE(loaded(SongManager::ERROR_EFFECT));
    music->doPlayError("");
    EXPECT_TRUE(loaded(SongManager::ERROR_EFFECT));
}

} // namespace
