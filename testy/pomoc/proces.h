#pragma once

#include "platforma/zasoby.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace goniec {

/// Environment variables by name.
using Srodowisko = std::map<std::string, std::string>;

/// All that a finished process showed.
struct Wynik {
    int status = 0; ///< The exit status, or minus the signal that killed it.
    std::string wyjscie;
    std::string bledy;

    bool operator==(const Wynik&) const = default;
};

/// Lets a failed assertion show the outcome.
std::ostream& operator<<(std::ostream& strumien, const Wynik& wynik);

/// A line of shell running in a session of its own, with `goniec` on its PATH, only the given
/// environment, and `wejscie` as a file on standard input; it is killed if left unfinished.
class Proces {
public:
    Proces(std::string polecenie, Srodowisko srodowisko, std::string_view wejscie = {});
    Proces(const Proces&) = delete;
    Proces& operator=(const Proces&) = delete;
    ~Proces();

    /// Waits until standard output ends with the text; throws if it does not come to that.
    void czekajNa(std::string_view tekst) const;

    /// Sends SIGINT to the whole process group, as a terminal would.
    void przerwij() const;

    /// Waits for the end; throws if it does not come.
    Wynik zakoncz();

private:
    Deskryptor wyjscie_;
    Deskryptor bledy_;
    pid_t pid_ = 0;
};

/// Runs a `Proces` to its end.
Wynik uruchom(std::string polecenie, Srodowisko srodowisko, std::string_view wejscie = {});

/// A pseudo-terminal; a `Proces` that opens its path gets it as the controlling terminal.
class Terminal {
public:
    Terminal();

    /// The device to redirect from.
    [[nodiscard]] std::string sciezka() const;

    /// Types the keys.
    void wpisz(std::string_view klawisze) const;

private:
    Deskryptor nadrzedny_;
};

/// A temporary directory, removed with its contents.
struct KatalogTymczasowy {
    KatalogTymczasowy();
    KatalogTymczasowy(const KatalogTymczasowy&) = delete;
    KatalogTymczasowy& operator=(const KatalogTymczasowy&) = delete;
    ~KatalogTymczasowy();

    std::filesystem::path sciezka;
};

/// Throws if a step of setting a test up has failed.
void zapewnij(bool udane, const std::string& co);

} // namespace goniec
