/*
 * Works out two answers from a record's plain fields: the title in the current language and
 * whether the song counts as unlocked.
 */
#include "data/SongRecordModel.h"

#include "data/GameData.h"
#include "language/MultiLanguageManager.h"
#include "model/SongName.h"

std::string SongRecordModel::getTitle() const
{
    if (m_SongLanguage == nullptr)
        return std::string();
    switch (MultiLanguageManager::getInstance()->getCurLanguageType()) {
    case LANGUAGE_CHINESE:
        return m_SongLanguage->getNameCN();
    case LANGUAGE_CHINESE_TRADITION:
        return m_SongLanguage->getNameTW();
    case LANGUAGE_RUSSIAN:
        return m_SongLanguage->getNameRU();
    case LANGUAGE_ARABIC:
        return m_SongLanguage->getNameAR();
    default:
        return m_SongLanguage->getNameEN();
    }
}

bool SongRecordModel::checkIsUnlocked() const
{
    if (m_UnlockType == SONG_UNLOCK_FREE)
        return true;
    if (m_IsUnlcoked)
        return true;
    // The level is read afresh on each call and nothing is stored: with a value of 5, level 4 is
    // locked and level 5 is open.
    if (m_UnlockType == SONG_UNLOCK_LEVEL)
        return GameData::getInstance()->getLevel() >= m_UnlockVal;
    return false;
}
