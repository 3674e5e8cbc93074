#pragma once

namespace goniec {

/// Runs an empty command line through the shell and waits for it, whatever comes of that.
void wykonajPustePolecenie();

} // namespace goniec
