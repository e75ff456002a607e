#pragma once

// The lever interface lives with the mechanisms now; this keeps the one include that still names
// the old place building until it is updated.
#include "src/mechanisms/LeverMechanism.h"
