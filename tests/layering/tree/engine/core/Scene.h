#pragma once

#include "engine/core/Vec2.h"
#include "engine/ui/Button.h"
#include <vector>
