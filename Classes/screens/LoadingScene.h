#pragma once

#include "common/CSceneEx.h"

// The first scene. For now it shows a plain white splash; the screens bring the real
// loading work (song catalogue, sheets, languages, records, then the home scene).
class LoadingScene : public CSceneEx {
public:
    CREATE_FUNC(LoadingScene)
    bool init() override;
};
