#pragma once

// Right: rows draw with the engine.
#include "core/canvas.h"
