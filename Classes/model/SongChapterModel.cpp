/*
 * Appends periods in call order; a null one is stored and counted too.
 */
#include "model/SongChapterModel.h"

bool SongChapterModel::addPeriod(SongPeriodModel* period)
{
    if (m_PeriodLength < 0 || m_PeriodLength >= MAX_PERIODS)
        return false;
    m_periods[m_PeriodLength++] = period;
    return true;
}
