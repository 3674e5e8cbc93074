#pragma once

#include "typy.h"

namespace goniec {

/// Writes the red message of the first `RodzajBledu` that matches, or else throws the failure on
/// unchanged; a failure to write leaves it too.
void zglosAwarie(const Awaria& awaria);

} // namespace goniec
