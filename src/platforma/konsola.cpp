#include "platforma/konsola.h"

#include "platforma/kodowanie.h"
#include "platforma/oczekiwanie.h"
#include "platforma/zasoby.h"
#include "typy.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <span>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace goniec {
namespace {

using enum KategoriaAwarii;

/// Linux silently drops whatever is typed past 4095 bytes of one line; the margin still catches
/// such a line after a few of its characters were erased.
constexpr std::size_t limitWierszaTerminala = 4000;

/// Copies what waits in a file or a pipe on standard input, leaving it there; nothing for others.
std::string_view podejrzyj(std::span<char> bufor) {
    struct stat wejscie{};
    fstat(STDIN_FILENO, &wejscie);
    std::array<int, 2> potok{};
    ssize_t ile = 0;
    if (S_ISREG(wejscie.st_mode)) {
        ile = pread(STDIN_FILENO, bufor.data(), bufor.size(), lseek(STDIN_FILENO, 0, SEEK_CUR));
    } else if (S_ISFIFO(wejscie.st_mode) && pipe2(potok.data(), O_NONBLOCK) == 0) {
        const Deskryptor wylot(potok[0]);
        const Deskryptor wlot(potok[1]);
        tee(STDIN_FILENO, wlot.numer(), bufor.size(), SPLICE_F_NONBLOCK);
        ile = read(wylot.numer(), bufor.data(), bufor.size());
    }
    return {bufor.data(), ile > 0 ? static_cast<std::size_t>(ile) : 0};
}

/// How many bytes one read may ask for and still take nothing that follows a line feed.
std::size_t bezpiecznaPorcja(std::span<char> bufor) {
    termios terminal{};
    if (tcgetattr(STDIN_FILENO, &terminal) == 0 && (terminal.c_lflag & ICANON) != 0) {
        return bufor.size(); // Such a terminal hands over one line at most.
    }
    const std::string_view podglad = podejrzyj(bufor);
    return podglad.empty() ? 1 : std::min(podglad.find('\n'), podglad.size() - 1) + 1;
}

/// Our own non-blocking way into standard input if that is the controlling terminal. There Ctrl-C
/// or the shell can take away a line that was ready, and a blocking read would be deaf to Ctrl-C;
/// standard input's own flags are shared with the shell and must stay as they are.
Deskryptor otworzTerminal() {
    const bool sterujacy = tcgetsid(STDIN_FILENO) == getsid(0);
    return Deskryptor(sterujacy ? open("/dev/tty", O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1);
}

/// The next line with its line feed, if it has one; empty at the end of input.
std::string czytajWiersz() {
    const Deskryptor terminal = otworzTerminal();
    const int wejscie = terminal.numer() >= 0 ? terminal.numer() : STDIN_FILENO;
    std::string wiersz;
    std::array<char, 65536> bufor{};
    while (!wiersz.ends_with('\n')) {
        czekaj(wejscie, POLLIN);
        const ssize_t ile = read(wejscie, bufor.data(), bezpiecznaPorcja(bufor));
        if (ile > 0) {
            wiersz.append(bufor.data(), static_cast<std::size_t>(ile));
        } else if (ile == 0) {
            break;
        } else if (errno != EAGAIN) {
            throw Awaria(bladWejsciaWyjscia, "nie można czytać standardowego wejścia");
        }
    }
    return wiersz;
}

} // namespace

void wypisz(std::string_view tekst) {
    const std::string bajty = naKodowanieKonsoli(tekst);
    for (std::string_view reszta = bajty; !reszta.empty();) {
        // A pipe that polls as writable takes PIPE_BUF bytes; more could block, deaf to Ctrl-C.
        const std::string_view porcja = reszta.substr(0, PIPE_BUF);
        czekaj(STDOUT_FILENO, POLLOUT);
        const ssize_t ile = write(STDOUT_FILENO, porcja.data(), porcja.size());
        if (ile >= 0) {
            reszta.remove_prefix(static_cast<std::size_t>(ile));
        } else if (errno != EAGAIN) {
            throw Awaria(bladWejsciaWyjscia, "nie można pisać na standardowe wyjście");
        }
    }
}

std::string input(std::string_view zacheta) {
    wypisz(zacheta);
    std::string wiersz = czytajWiersz();
    if (wiersz.empty()) {
        throw Awaria(koniecWejscia, "wejście skończyło się przed udzieleniem odpowiedzi");
    }
    const bool zakonczony = wiersz.ends_with('\n');
    if (zakonczony) {
        wiersz.pop_back();
    }
    if (wiersz.size() >= limitWierszaTerminala && isatty(STDIN_FILENO) == 1) {
        throw Awaria(innaAwaria, "wiersz był za długi dla terminala; dłuższy tekst można podać "
                                 "z przekierowanego wejścia, które nie ma limitu");
    }
    if (zakonczony && wiersz.ends_with('\r')) {
        wiersz.pop_back();
    }
    return zKodowaniaKonsoli(std::move(wiersz), "odpowiedź");
}

void wypiszDiagnoze(std::string_view opis) noexcept {
    std::string pelny;
    std::string_view wiersz = "goniec: nieoczekiwana awaria\n";
    try {
        pelny = naKodowanieKonsoli("goniec: " + std::string(opis) + '\n');
        wiersz = pelny;
        czekaj(STDERR_FILENO, POLLOUT);
    } catch (...) {
        // Ctrl-C only ends the wait, and the ASCII line needs neither memory nor conversion.
    }
    pollfd cel{.fd = STDERR_FILENO, .events = POLLOUT, .revents = 0};
    if (poll(&cel, 1, 0) > 0) {
        [[maybe_unused]] const ssize_t ile = write(STDERR_FILENO, wiersz.data(), wiersz.size());
    }
}

} // namespace goniec
