#pragma once

#include "typy.h"

namespace goniec {

/// Delivers the letter between the progress and the success message; fails as `KlientSmtp` and
/// `pokazKomunikat` do, except that a failed QUIT does not unsend an accepted letter.
void wyslijList(const UstawieniaWysylki& ustawienia, const SzkicListu& szkic);

} // namespace goniec
