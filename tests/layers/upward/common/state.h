// The lowest room reaching the highest: refused.
#include "app/mainwindow.h"
