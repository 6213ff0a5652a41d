#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "model/ModelProperty.h"

class SongChapterModel;
class SongName;

// How a song is unlocked.
enum SONG_UNLOCK_TYPE {
    SONG_UNLOCK_FREE = 0,
    SONG_UNLOCK_GOLD = 1,  // bought with gold
    SONG_UNLOCK_LEVEL = 2, // reached by player level
};

// A song of the catalogue, and once its file is loaded, its chapters of periods of notes.
// No class derives from the song models: final lets the tile walk, which reads their fields for
// every tile, call the accessors directly.
class SongModel final : public engine::Ref {
public:
    static constexpr int MAX_CHAPTERS = 10;

    SongModel() = default;
    ~SongModel() override = default;

    // Append a chapter at the next position; a full song refuses it (false).
    bool addChapter(SongChapterModel* chapter);
    // The chapter at a position, null outside 0 to ChapterLength − 1.
    SongChapterModel* getChapter(int index) const
    {
        if (index < 0 || index >= m_ChapterLength || index >= MAX_CHAPTERS)
            return nullptr;
        return m_chapters[index];
    }

    // The loaded song written back as compact JSON (no Base64): id, English name, author and
    // the chapters with their periods of tokens.
    std::string toJson() const;

    MODEL_PROPERTY(int, m_Index, Index, 0)                 // "index" of the song list
    MODEL_PROPERTY(int, m_ID, ID, 0)                       // song id
    MODEL_PROPERTY_TEXT(m_FileName, FileName)              // file name under "song/"
    MODEL_PROPERTY_TEXT(m_Author, Author)                  // author; only the export reads it
    MODEL_PROPERTY(int, m_ChapterLength, ChapterLength, 0) // number of chapters, 0 to MAX_CHAPTERS
    MODEL_PROPERTY(int, m_CurChapterIndex, CurChapterIndex, 0) // tile cursor: chapter being played

public:
    SongChapterModel* m_chapters[MAX_CHAPTERS] = {}; // chapters 0 to ChapterLength − 1; not owned

    MODEL_PROPERTY(SongName*, m_SongLanguage, SongLanguage, nullptr) // the song's titles
    MODEL_PROPERTY(SONG_UNLOCK_TYPE, m_UnlockType, UnlockType, SONG_UNLOCK_FREE)
    MODEL_PROPERTY(int, m_UnlockVal, UnlockVal, 0)           // gold price or required level
    MODEL_PROPERTY(bool, m_IsSongLoaded, IsSongLoaded, false) // the song file has been read
    MODEL_PROPERTY(float, m_PlayTime, PlayTime, 0.0f)        // total seconds, from the score tool
    MODEL_PROPERTY(int, m_MaxScore, MaxScore, 0)             // maximum score
    MODEL_PROPERTY(int, m_MaxTiles, MaxTiles, 0)             // number of scoring tiles
    MODEL_PROPERTY(bool, m_IsNew, IsNew, false)              // "new" badge
};
