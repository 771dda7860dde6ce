#include "engine/backend/sdl/Window.h"

#include <SDL.h>
