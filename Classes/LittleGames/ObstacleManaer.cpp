#include "LittleGames/ObstacleManaer.h"

#include <cstdlib>

#include "LittleGames/CGameBlockColorConfig.h"

ObstacleManaer::ObstacleManaer()
{
    resetColor();
}

void ObstacleManaer::resetColor()
{
    // The palette is never empty: the colour config falls back to built-in colours.
    const std::vector<engine::Color3B>& top = CSingleton<CGameBlockColorConfig>::getInstance()->getTopColors();
    const long n = static_cast<long>(top.size());
    m_obsColor = engine::Color4B(top[lrand48() % n], COLOR_ALPHA);
    m_heroColor = engine::Color4B(top[lrand48() % n], COLOR_ALPHA);
}
