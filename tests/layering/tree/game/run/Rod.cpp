#include "game/run/Rod.h"

#include "engine/backend/sdl/Window.h"
#include "engine/ui/Button.h"
#include "sdk/ads/Ads.h"
#include <box2d/box2d.h>
