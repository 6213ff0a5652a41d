#pragma once

#include "menus/ChallengeLayer.h"
