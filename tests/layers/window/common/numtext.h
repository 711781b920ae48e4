// Engine code reaching what every window shares: refused as well.
#include "common/ui/formhelpers.h"
