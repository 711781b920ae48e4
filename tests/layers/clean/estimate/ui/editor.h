#pragma once
#include "common/ui/formhelpers.h"
#include "estimate/pricing.h"
#include "estimate/ui/editorrow.h"
#include <QDialog>
