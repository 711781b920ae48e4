// Starts in its own room and climbs out of it to a higher one.
#include "common/../app/mainwindow.h"
