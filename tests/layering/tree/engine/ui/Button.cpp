#include "engine/ui/Button.h"

#include "engine/core/Vec2.h"
#include "game/run/Rod.h"
#include <SDL.h>
