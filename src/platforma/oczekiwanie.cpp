/*
 * Turns Ctrl-C into an exception at chosen points. SIGINT stays blocked except inside `ppoll`, and
 * `sprawdzPrzerwanie` looks at both the handler's flag and the pending set; `przejmijSygnaly` has
 * to run first.
 */
#include "platforma/oczekiwanie.h"

#include "typy.h"

#include <cerrno>
#include <csignal>

namespace goniec {
namespace {

// Not cleared here, so once it is set each later check throws again.
volatile std::sig_atomic_t przerwano = 0;

timespec jakoTimespec(std::chrono::nanoseconds czas) {
    // Rounds down so that the nanoseconds stay within one second: 1.5 s gives 1 and 500000000.
    const auto sekundy = std::chrono::floor<std::chrono::seconds>(czas);
    return {.tv_sec = sekundy.count(), .tv_nsec = (czas - sekundy).count()};
}

} // namespace

void przejmijSygnaly() {
    sigset_t maska;
    sigemptyset(&maska);
    sigaddset(&maska, SIGINT);
    sigprocmask(SIG_BLOCK, &maska, nullptr);
    std::signal(SIGINT, [](int) { przerwano = 1; });
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void sprawdzPrzerwanie() {
    // ppoll leaves the signal pending, its handler not run, whenever a descriptor is ready.
    sigset_t oczekujace;
    sigpending(&oczekujace);
    if (przerwano != 0 || sigismember(&oczekujace, SIGINT) == 1) {
        throw Awaria(KategoriaAwarii::przerwanie, "przerwano z klawiatury");
    }
}

bool czekaj(int deskryptor, short zdarzenia, Termin termin) {
    sigset_t maska;
    sigprocmask(SIG_BLOCK, nullptr, &maska);
    // `ppoll` swaps this mask in atomically, so a Ctrl-C between the check and the wait still ends
    // the wait.
    sigdelset(&maska, SIGINT);
    pollfd cel{.fd = deskryptor, .events = zdarzenia, .revents = 0};

    for (;;) {
        // Comes before the look at `revents`, so Ctrl-C wins over a ready descriptor.
        sprawdzPrzerwanie();
        if (cel.revents != 0) {
            return true;
        }
        const Termin teraz = Zegar::now();
        if (teraz >= termin) {
            return false;
        }
        const timespec pozostalo = jakoTimespec(termin - teraz);
        if (ppoll(&cel, 1, &pozostalo, &maska) < 0 && errno != EINTR) {
            throw Awaria(KategoriaAwarii::bladWejsciaWyjscia, "nie można czekać na dane");
        }
    }
}

} // namespace goniec
