// Wrong: forms knows nothing of the windows.
#include "app/Unit1.h"
