#pragma once
#include "common/numtext.h"
#include "estimate/pricedline.h"
#include <vector>
