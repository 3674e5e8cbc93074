#pragma once

#include <string>
#include <string_view>

namespace goniec {

/// The UTF-8 form of bytes in the locale's character set (UTF-8 for a C or missing locale);
/// `innaAwaria`, calling them `nazwa`, if they are not valid text.
std::string zKodowaniaKonsoli(std::string bajty, std::string_view nazwa);

/// UTF-8 text in the locale's character set, with a stand-in for each character that it lacks.
std::string naKodowanieKonsoli(std::string_view tekst);

} // namespace goniec
