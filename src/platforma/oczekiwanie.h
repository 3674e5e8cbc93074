#pragma once

#include <chrono>

#include <poll.h>

namespace goniec {

/// The clock of all deadlines.
using Zegar = std::chrono::steady_clock;

/// The moment at which a wait gives up.
using Termin = Zegar::time_point;

/// From now on Ctrl-C is held back until a wait notices it, and a failed write raises no signal.
void przejmijSygnaly();

/// Throws `przerwanie` if Ctrl-C has been pressed at any time since `przejmijSygnaly`.
void sprawdzPrzerwanie();

/// Waits until the descriptor has one of the `poll` events or an error (true) or the deadline has
/// passed (false); throws `przerwanie` on Ctrl-C, even when there is nothing to wait for.
bool czekaj(int deskryptor, short zdarzenia, Termin termin = Termin::max());

} // namespace goniec
