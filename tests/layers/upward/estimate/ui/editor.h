// A window reaching the windows of a room above its own: refused.
#include "reports/ui/outputwindow.h"
// Its own room and the rooms below stay allowed.
#include "estimate/pricing.h"
#include "common/ui/formhelpers.h"
