/*
 * Keeps the window size, font name and music switch in one instance, built on first use. The first
 * getInstance call should come once the window size is known, because it is read just that once.
 */
#include "gui/zemUiGlobalData.h"

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;

zemUiGlobalData* zemUiGlobalData::getInstance()
{
    static zemUiGlobalData instance;
    return &instance;
}

zemUiGlobalData::zemUiGlobalData()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    m_winSize1 = win;
    m_winSize2 = win;
    // A window without width has no aspect to speak of; the factor is unused anyway.
    const int n = win.width > 0.0f ? static_cast<int>(win.height / win.width * 100.0f) : 0;
    // A 768 by 1024 window gives n = 133 and a factor of 17.6.
    m_layoutFactor = (177 - n) * 0.4f;
    m_fontName = FileUtils::getInstance()->isFileExist(kPreferredFont) ? kPreferredFont : kSystemFont;
    // Brings both volumes in line with the stored switch; with nothing stored, sound is on.
    setEnableMusic(getEnableMusic());
}

bool zemUiGlobalData::getEnableMusic() const
{
    return KeyValueStore::getInstance()->getBoolForKey(kEnableMusicKey, true);
}

void zemUiGlobalData::setEnableMusic(bool enable)
{
    KeyValueStore::getInstance()->setBoolForKey(kEnableMusicKey, enable);
    const float volume = enable ? 1.0f : 0.0f;
    AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
    AudioEngine::getInstance()->setEffectsVolume(volume);
}
