/*
 * Runs shell commands for the tests and collects what they print, and provides pseudo-terminals
 * and temporary directories. A Proces gives its child in-memory files as the three standard
 * streams, so the child cannot block on a full pipe and its output can be read while it runs.
 * Waiting is polling through doczekaj, which gives up after 25 seconds. The process must be reaped
 * by zakoncz, or the destructor kills it.
 */
#include "pomoc/proces.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>

namespace goniec {
namespace {

using namespace std::chrono_literals;

Deskryptor plikWPamieci(std::string_view tresc = {}) {
    Deskryptor plik(memfd_create("test", MFD_CLOEXEC));
    // pwrite leaves the file offset at 0, so the child reads its input from the start.
    zapewnij(pwrite(plik.numer(), tresc.data(), tresc.size(), 0) == std::ssize(tresc), "memfd");
    return plik;
}

std::string zawartosc(const Deskryptor& plik) {
    std::ostringstream tresc;
    // Opening through /proc gives a separate file offset. Reading the descriptor itself would move
    // the offset the child writes at.
    tresc << std::ifstream("/proc/self/fd/" + std::to_string(plik.numer())).rdbuf();
    return tresc.str();
}

/// The limit is shorter than any of the program's long time-outs, so none can pass for an answer.
bool doczekaj(const std::function<bool()>& warunek) {
    const auto termin = std::chrono::steady_clock::now() + 25s;
    while (std::chrono::steady_clock::now() < termin) {
        if (warunek()) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

} // namespace

void zapewnij(bool udane, const std::string& co) {
    if (!udane) {
        throw std::runtime_error("failed: " + co);
    }
}

std::ostream& operator<<(std::ostream& strumien, const Wynik& wynik) {
    return strumien << "status " << wynik.status << ", stdout "
                    << testing::PrintToString(wynik.wyjscie) << ", stderr "
                    << testing::PrintToString(wynik.bledy);
}

Proces::Proces(std::string polecenie, Srodowisko srodowisko, std::string_view wejscie)
    : wyjscie_(plikWPamieci()), bledy_(plikWPamieci()) {
    // This replaces a PATH given by the caller.
    srodowisko["PATH"] = KATALOG_PROGRAMU ":/usr/bin:/bin";
    std::vector<char*> zmienne;
    for (auto& [nazwa, wartosc] : srodowisko) {
        // Each value becomes "NAME=value" in place. Map nodes do not move, so the pointers hold
        // until posix_spawn has used them.
        zmienne.push_back(wartosc.insert(0, nazwa + '=').data());
    }
    zmienne.push_back(nullptr);
    std::string powloka = "/bin/sh";
    std::string opcja = "-c";
    const std::array<char*, 4> argumenty{powloka.data(), opcja.data(), polecenie.data(), nullptr};
    const Deskryptor plikWejscia = plikWPamieci(wejscie);

    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    // Frees the actions also when zapewnij throws below.
    const Zasob<posix_spawn_file_actions_t, posix_spawn_file_actions_destroy> wlasciciel(&akcje);
    // dup2 clears close-on-exec on the copies, so the child keeps descriptors 0 to 2 while the
    // originals close at exec.
    posix_spawn_file_actions_adddup2(&akcje, plikWejscia.numer(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&akcje, wyjscie_.numer(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&akcje, bledy_.numer(), STDERR_FILENO);

    // A signal that the test runner ignores must not be ignored on the program's behalf.
    sigset_t wszystkie;
    sigfillset(&wszystkie);
    posix_spawnattr_t cechy;
    posix_spawnattr_init(&cechy);
    posix_spawnattr_setsigdefault(&cechy, &wszystkie);
    // In a new session the child leads its own process group, whose number equals pid_; the calls
    // to kill with -pid_ rely on that.
    posix_spawnattr_setflags(&cechy, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);
    zapewnij(posix_spawn(&pid_, argumenty[0], &akcje, &cechy, argumenty.data(), zmienne.data()) ==
                 0,
             polecenie);
}

Proces::~Proces() {
    // After zakoncz pid_ is 0, and kill with 0 would hit the test runner's own group.
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void Proces::czekajNa(std::string_view tekst) const {
    const bool jest = doczekaj([&] { return zawartosc(wyjscie_).ends_with(tekst); });
    zapewnij(jest, "waiting for output, got: " + zawartosc(wyjscie_) + zawartosc(bledy_));
}

void Proces::przerwij() const {
    kill(-pid_, SIGINT);
}

Wynik Proces::zakoncz() {
    int stan = 0;
    // On a time-out this throws with pid_ still set, so the destructor kills and reaps the child.
    zapewnij(doczekaj([&] { return waitpid(pid_, &stan, WNOHANG) == pid_; }), "waiting for exit");
    pid_ = 0;
    // An exit with 1 gives 1, and death by SIGKILL gives -9.
    return {WIFEXITED(stan) ? WEXITSTATUS(stan) : -WTERMSIG(stan), zawartosc(wyjscie_),
            zawartosc(bledy_)};
}

Wynik uruchom(std::string polecenie, Srodowisko srodowisko, std::string_view wejscie) {
    return Proces(std::move(polecenie), std::move(srodowisko), wejscie).zakoncz();
}

// O_NOCTTY keeps the terminal from becoming the test runner's own.
Terminal::Terminal() : nadrzedny_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    zapewnij(grantpt(nadrzedny_.numer()) == 0 && unlockpt(nadrzedny_.numer()) == 0, "pty");
}

std::string Terminal::sciezka() const {
    return ptsname(nadrzedny_.numer());
}

void Terminal::wpisz(std::string_view klawisze) const {
    zapewnij(write(nadrzedny_.numer(), klawisze.data(), klawisze.size()) == std::ssize(klawisze),
             "typing");
}

KatalogTymczasowy::KatalogTymczasowy() {
    std::string wzor = std::filesystem::temp_directory_path() / "goniec-XXXXXX";
    // mkdtemp writes the chosen name over the X's in wzor.
    zapewnij(mkdtemp(wzor.data()) != nullptr, "mkdtemp");
    sciezka = wzor;
}

KatalogTymczasowy::~KatalogTymczasowy() {
    // The error code keeps remove_all from throwing file system errors out of a destructor.
    std::error_code pominiety;
    std::filesystem::remove_all(sciezka, pominiety);
}

} // namespace goniec
