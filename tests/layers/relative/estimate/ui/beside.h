// Names the folder of the file itself.
#include "./editorrow.h"
