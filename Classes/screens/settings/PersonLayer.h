#pragma once

#include "menus/PersonLayer.h"
