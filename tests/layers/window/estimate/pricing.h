// Engine code reaching a window of its own room: refused.
#include "estimate/ui/editorrow.h"
