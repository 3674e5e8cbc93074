#pragma once

#include <string_view>

namespace goniec {

/// The colour of a message: cyan, green or red, each bold on black.
enum class KolorKomunikatu { postep, sukces, awaria };

/// A fixed text bound to its colour.
struct Komunikat {
    KolorKomunikatu kolor;
    std::string_view tekst;
};

/// Shown before anything touches the network.
inline constexpr Komunikat komunikatWysylania{KolorKomunikatu::postep, "Poczekaj... Wysyłam..."};

/// Shown once the server has taken the letter.
inline constexpr Komunikat komunikatSukcesu{KolorKomunikatu::sukces, "Wiadomość została wysłana."};

/// Writes the text, framed and coloured, to standard output, terminal or not; fails as `wypisz`.
void pokazKomunikat(KolorKomunikatu kolor, std::string_view tekst);

/// Writes a fixed message in its own colour; fails as `wypisz`.
void pokazKomunikat(const Komunikat& komunikat);

} // namespace goniec
