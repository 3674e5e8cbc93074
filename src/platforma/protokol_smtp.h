#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace goniec {

/// One whole reply of the server.
struct OdpowiedzSmtp {
    int kod = 0;                      ///< From 200 to 599.
    std::vector<std::string> wiersze; ///< The text of each line, without its code and line end.
};

/// Assembles replies from bytes that may arrive in any pieces.
class CzytnikOdpowiedzi {
public:
    /// Takes the next bytes from the server.
    void dodaj(std::string_view bajty) { bufor_ += bajty; }

    /// The next reply, once all of it is here; `bladWejsciaWyjscia` if it is malformed or longer
    /// than 64 KiB.
    std::optional<OdpowiedzSmtp> nastepna();

private:
    std::string bufor_;
    std::size_t rozebrane_ = 0;
    OdpowiedzSmtp odpowiedz_;
};

/// Whether a reply to EHLO offers the extension, with the parameter if one is given; both are in
/// capitals and match whole words in any case.
bool oferuje(const OdpowiedzSmtp& ehlo, std::string_view rozszerzenie,
             std::string_view parametr = {});

/// Whether the address can stand between angle brackets without adding a command or a parameter.
bool bezpiecznyAdres(std::string_view adres);

/// The letter as DATA carries it: CRLF line ends, a space for a lone CR, leading dots doubled, and
/// the final dot.
std::string postacDoWyslania(std::string_view list);

/// The base64 form of the bytes, on one line.
std::string base64(std::string_view bajty);

} // namespace goniec
