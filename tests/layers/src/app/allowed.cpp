// Right: the app stands on both layers below it.
#include "catalogue/table.h"
#include "forms/control.h"
