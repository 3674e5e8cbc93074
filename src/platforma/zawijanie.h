#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace goniec {

/// Lays the words of valid UTF-8 text out greedily in lines of at most `szerokosc` (at least 1)
/// code points, splitting only a word that is longer than a whole line.
std::string zawinTekst(std::string_view tekst, std::size_t szerokosc);

} // namespace goniec
