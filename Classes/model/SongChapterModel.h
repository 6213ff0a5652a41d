#pragma once

#include "engine/base/Ref.h"
#include "model/ModelProperty.h"

class SongModel;
class SongPeriodModel;

// One chapter of a song, with its own tempo, holding its periods in playing order.
class SongChapterModel final : public engine::Ref {
public:
    static constexpr int MAX_PERIODS = 100;

    SongChapterModel() = default;
    ~SongChapterModel() override = default;

    // Append a period at the next position; a full chapter refuses it (false).
    bool addPeriod(SongPeriodModel* period);
    // The period at a position, null outside 0 to PeriodLength − 1.
    SongPeriodModel* getPeriod(int index) const
    {
        if (index < 0 || index >= m_PeriodLength || index >= MAX_PERIODS)
            return nullptr;
        return m_periods[index];
    }

    MODEL_PROPERTY(int, m_ID, ID, 0)                     // chapter id; the loader leaves it 0
    MODEL_PROPERTY(int, m_BPM, BPM, 0)                   // tempo in beats per minute, above 0 once loaded
    MODEL_PROPERTY(float, m_BaseBeats, BaseBeats, 0.0f)  // duration units of one beat, above 0 once loaded
    MODEL_PROPERTY(int, m_PeriodLength, PeriodLength, 0) // number of periods, 0 to MAX_PERIODS
    MODEL_PROPERTY(int, m_CurPeriodIndex, CurPeriodIndex, 0) // tile cursor: period being played

public:
    SongPeriodModel* m_periods[MAX_PERIODS] = {}; // periods 0 to PeriodLength − 1; not owned

    MODEL_PROPERTY(SongModel*, m_Song, Song, nullptr) // the song it belongs to
};
