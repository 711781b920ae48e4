// The same with angle brackets.
#include <../common/numtext.h>
