#pragma once

#include "typy.h"

namespace goniec {

/// Wraps the text and completes the letter around the four answers, dated now; checks no value.
void zlozList(SzkicListu& szkic, const UstawieniaWysylki& ustawienia);

} // namespace goniec
