#pragma once

#include "common/CSceneEx.h"

// The base of the instrument and language screens; it adds nothing to CSceneEx, so both share
// its keys and listeners.
class BaseScene : public CSceneEx {
public:
    BaseScene();
};
