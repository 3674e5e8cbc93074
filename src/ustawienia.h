#pragma once

#include "typy.h"

namespace goniec {

/// Takes the settings from the `GONIEC_*` variables; `innaAwaria`, naming variables but no value,
/// if a text is unset or invalid or the port is no integer.
UstawieniaWysylki wczytajUstawienia();

} // namespace goniec
