#include "platforma/powloka.h"

#include <array>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

namespace goniec {

void wykonajPustePolecenie() {
    // Not system(): it would discard a pending Ctrl-C and hand the password to the shell.
    std::string nazwa = "sh";
    std::string opcja = "-c";
    std::string polecenie;
    const std::array<char*, 4> argumenty{nazwa.data(), opcja.data(), polecenie.data(), nullptr};
    const std::array<char*, 1> srodowisko{nullptr};
    pid_t proces = 0;
    if (posix_spawn(&proces, "/bin/sh", nullptr, nullptr, argumenty.data(), srodowisko.data()) ==
        0) {
        waitpid(proces, nullptr, 0);
    }
}

} // namespace goniec
