# shellcheck shell=bash
# Installing, building and testing, shared by the project's scripts. Installing and building leave
# standard input and standard output alone: both belong to the program.

korzen=$(CDPATH='' cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# po_cichu COMMAND...: runs the command, which gets no password, and shows its output if it fails.
po_cichu() {
    local dziennik
    dziennik=$(env -u GONIEC_HASLO "$@" </dev/null 2>&1) && return
    printf '%s\nNie powiodło się: %s\n' "$dziennik" "$*" >&2
    return 1
}

# cierpliwie APT_COMMAND...: as po_cichu, but tries for five minutes while apt is locked. Apt's own
# DPkg::Lock::Timeout would not wait for the lock on the package lists or on the downloads.
cierpliwie() {
    local dziennik koniec=$((SECONDS + 300))
    until dziennik=$(po_cichu "$@" 2>&1); do
        if [[ $dziennik != *'Could not get lock'* ]] || ((SECONDS >= koniec)); then
            printf '%s\n' "$dziennik" >&2
            return 1
        fi
        sleep 2
    done
}

# zainstaluj GROUP...: installs what is missing from those groups of pakiety.txt.
zainstaluj() {
    local pakiet grupa dowod brakujace=() apt=(env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get)
    while read -r pakiet grupa dowod; do
        [[ $pakiet != \#* && " $* " == *" $grupa "* ]] || continue
        case $dowod in
        /*) compgen -G "$dowod" ;;
        *) command -v "$dowod" ;;
        esac >/dev/null || brakujace+=("$pakiet")
    done <"$korzen/pakiety.txt"
    ((${#brakujace[@]})) || return 0

    ((EUID == 0)) || apt=(sudo "${apt[@]}")
    if ! command -v apt-get >/dev/null || ! command -v "${apt[0]}" >/dev/null; then
        echo "Zainstaluj brakujące pakiety (nazwy z Debiana): ${brakujace[*]}" >&2
        return 1
    fi
    echo "Instaluję brakujące pakiety: ${brakujace[*]}" >&2
    # One unreachable repository fails the update, yet the others may have all that is needed.
    cierpliwie "${apt[@]}" update || true
    cierpliwie "${apt[@]}" install --yes --no-install-recommends "${brakujace[@]}"
}

# skonfiguruj NAME [CMAKE_OPTION...]: configures build/NAME, afresh if it was made in another place.
skonfiguruj() {
    local katalog=$korzen/build/$1 dawny
    if dawny=$(grep -as ^CMAKE_HOME_DIRECTORY: "$katalog/CMakeCache.txt"); then
        [[ ${dawny#*=} -ef $korzen ]] || rm -rf "$katalog"
    fi
    [[ -d $katalog ]] || echo "Buduję w build/$1..." >&2
    po_cichu cmake -S "$korzen" -B "$katalog" "${@:2}"
}

# zbuduj NAME [CMAKE_OPTION...]: configures and builds in build/NAME.
zbuduj() {
    skonfiguruj "$@"
    po_cichu cmake --build "$korzen/build/$1" --parallel "$(nproc)"
}

# testuj NAME [CTEST_OPTION...]: runs the tests built in build/NAME.
testuj() {
    ctest --test-dir "$korzen/build/$1" --parallel "$(nproc)" --output-on-failure \
        --no-tests=error "${@:2}"
}
