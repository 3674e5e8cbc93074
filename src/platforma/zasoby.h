#pragma once

#include <memory>
#include <utility>

#include <unistd.h>

namespace goniec {

/// A deleter that calls the C function `zwolnij`.
template <auto zwolnij>
struct Zwalniacz {
    void operator()(auto* zasob) const { zwolnij(zasob); }
};

/// The sole owner of a C library's object, which it releases with `zwolnij`.
template <typename Typ, auto zwolnij>
using Zasob = std::unique_ptr<Typ, Zwalniacz<zwolnij>>;

/// The sole owner of a file descriptor; a negative number means none.
class Deskryptor {
public:
    explicit Deskryptor(int numer = -1) : numer_(numer) {}
    Deskryptor(Deskryptor&& inny) noexcept : numer_(std::exchange(inny.numer_, -1)) {}
    Deskryptor& operator=(Deskryptor inny) noexcept {
        std::swap(numer_, inny.numer_);
        return *this;
    }
    ~Deskryptor() {
        if (numer_ >= 0) {
            close(numer_);
        }
    }

    /// The number to hand to system calls.
    [[nodiscard]] int numer() const { return numer_; }

private:
    int numer_;
};

} // namespace goniec
