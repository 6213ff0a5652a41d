#include "LittleGames/CMusicManager.h"

#include "data/GameData.h"
#include "data/SongManager.h"
#include "gui/zemSounds.h"

void CMusicManager::doPlayMusic(bool)
{
    SongManager::getInstance()->playChallengeSound();
}

// An empty name is not handed on to the effect player as well: it names no file, so the
// error sound alone is what the player hears.
void CMusicManager::doPlayError(const std::string& name)
{
    if (name.empty())
        SongManager::getInstance()->playErrorEffect();
    else
        SongManager::getInstance()->playEffect(name.c_str());
}

void CMusicManager::playEffect(const std::string& name)
{
    SongManager::getInstance()->playEffect(name.c_str());
}

void CMusicManager::playToolkitEffect(const std::string& name)
{
    if (getIsEnablePlayMusic())
        zem_PlayEffect(name, false, false);
}

bool CMusicManager::getIsEnablePlayMusic()
{
    return GameData::getInstance()->getIsVoiceEnable();
}
