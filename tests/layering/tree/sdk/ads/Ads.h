#pragma once

#include "engine/ui/Button.h"
#include "game/run/Rod.h"
