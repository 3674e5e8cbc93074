#pragma once

#include "typy.h"

namespace goniec {

/// Asks the four questions and stores the answers as typed; fails as `input` does.
void przeprowadzDialog(SzkicListu& szkic);

} // namespace goniec
