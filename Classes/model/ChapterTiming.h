#pragma once

#include <cmath>

#include "model/SongChapterModel.h"
#include "model/SongNoteModel.h"

// Play time and tile length of the notes of a chapter, whose tempo and base beat are positive.
// A chapter's notes have a handful of lengths among thousands of notes, so each length is
// worked out once and kept: the same sums, so the same results.
class ChapterTiming {
public:
    explicit ChapterTiming(const SongChapterModel* chapter)
        : m_beatsPerSecondUnit(static_cast<float>(chapter->getBPM()) * chapter->getBaseBeats()),
          m_baseBeats(chapter->getBaseBeats())
    {
    }

    void apply(SongNoteModel* note)
    {
        const int beats = note->getNoteBeats();
        if (beats < 0 || beats >= KEPT_BEATS) {
            const Timing timing = timingOf(beats);
            note->setPlayTime(timing.playTime);
            note->setTileLength(timing.tileLength);
            return;
        }
        Timing& kept = m_kept[beats];
        if (!kept.known)
            kept = timingOf(beats);
        note->setPlayTime(kept.playTime);
        note->setTileLength(kept.tileLength);
    }

private:
    // Every length that the nine letters spell once each, 0 to 511.
    static constexpr int KEPT_BEATS = 512;

    struct Timing {
        float playTime = 0.0f;
        float tileLength = 0.0f;
        bool known = false;
    };

    Timing timingOf(int noteBeats) const
    {
        const float beats = static_cast<float>(noteBeats);
        Timing timing;
        timing.playTime = beats * 60.0f / m_beatsPerSecondUnit;
        if (!(timing.playTime >= 0.0f) || !std::isfinite(timing.playTime))
            timing.playTime = 0.0f;
        timing.tileLength = beats * 2.0f / m_baseBeats;
        if (!std::isfinite(timing.tileLength))
            timing.tileLength = 0.0f;
        timing.known = true;
        return timing;
    }

    float m_beatsPerSecondUnit; // BPM × BaseBeats, the divisor of a play time
    float m_baseBeats;
    Timing m_kept[KEPT_BEATS];  // by NoteBeats
};
