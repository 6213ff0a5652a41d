#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "model/ModelProperty.h"
#include "model/SongModel.h"

class SongName;

// What the player has achieved and unlocked on one song, with the catalogue data that the
// song list shows beside it.
class SongRecordModel : public engine::Ref {
public:
    SongRecordModel() = default;
    ~SongRecordModel() override = default;

    MODEL_PROPERTY(int, m_Index, Index, 0)                    // catalogue index of the song
    MODEL_PROPERTY(int, m_ID, ID, 0)                          // song id, key of the record
    MODEL_PROPERTY(SONG_UNLOCK_TYPE, m_UnlockType, UnlockType, SONG_UNLOCK_FREE)
    MODEL_PROPERTY(int, m_UnlockVal, UnlockVal, 0)            // gold price or required level
    MODEL_PROPERTY(SongName*, m_SongLanguage, SongLanguage, nullptr) // titles; not owned
    MODEL_PROPERTY(int, m_BestScore, BestScore, 0)            // best score reached (stored)
    MODEL_PROPERTY(bool, m_IsLiked, IsLiked, false)           // liked mark (stored)
    MODEL_PROPERTY(bool, m_IsUnlcoked, IsUnlcoked, false)     // bought with gold (stored)
    MODEL_PROPERTY(bool, m_IsPlayed, IsPlayed, false)         // played mark (stored)
    MODEL_PROPERTY(bool, m_IsPlayStart, IsPlayStart, false)   // a play has been started (stored)
    MODEL_PROPERTY(int, m_CrownsCount, CrownsCount, 0)        // crowns earned (stored)
    MODEL_PROPERTY(int, m_MaxScore, MaxScore, 0)              // catalogue maximum score
    MODEL_PROPERTY(int, m_MaxTiles, MaxTiles, 0)              // catalogue tile count
    MODEL_PROPERTY(bool, m_IsNew, IsNew, false)               // catalogue "new" badge

public:
    // The title in the current language: Chinese, traditional Chinese, Russian and Arabic
    // have their own, every other language reads the English one.
    std::string getTitle() const;
    // Free songs and bought songs are unlocked; a level song once the player has its level.
    bool checkIsUnlocked() const;
};
