// Reaches a lower room through the folder above: compiles, yet refused.
#include "../common/numtext.h"
