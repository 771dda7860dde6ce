#include "engine/backend/sdl/Window.h"
#include "game/run/Rod.h"
