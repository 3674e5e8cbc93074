#pragma once

#include <string>
#include <string_view>

namespace goniec {

/// Writes UTF-8 text to standard output, unbuffered; `bladWejsciaWyjscia` or `przerwanie`.
void wypisz(std::string_view tekst);

/// Writes the prompt and returns the next line of standard input as UTF-8 without its line end,
/// consuming nothing past it; `koniecWejscia`, `przerwanie`, `bladWejsciaWyjscia`, or `innaAwaria`
/// for a line that is not text or that the terminal may have cut short.
std::string input(std::string_view zacheta);

/// Writes "goniec: " and the description as one line of standard error, if that can be done.
void wypiszDiagnoze(std::string_view opis) noexcept;

} // namespace goniec
