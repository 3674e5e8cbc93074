#pragma once

namespace goniec {

/// The whole run; returns 0 once the letter is sent and the user told so, and 1 after any failure.
int uruchomProgram() noexcept;

} // namespace goniec
