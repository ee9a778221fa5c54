#pragma once

// Wrong: the drawing engine knows nothing of the rows.
#include "signs/rows.h"
