#pragma once

// Wrong twice: the catalogue knows no Qt, and nothing above it.
#include "forms/memo.h"
#include <QString>
