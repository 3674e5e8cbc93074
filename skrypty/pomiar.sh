#!/usr/bin/env bash
# Measures whole runs against the local mailbox and prints each figure beside its target.
set -euo pipefail
source "$(dirname "$0")/wspolne.sh"

if [[ ${1-} != --w-skrzynce ]]; then
    zainstaluj budowa skrzynka pomiar
    zbuduj program -DBUILD_TESTING=OFF
    exec "$korzen/skrypty/skrzynka.py" bash "$0" --w-skrzynce
fi

katalog=$(mktemp -d)
trap 'rm -rf "$katalog"' EXIT
cd "$katalog"
ln -s "$korzen/build/program/goniec" goniec

# The program trusts the mailbox through a hashed directory that holds the system's roots as well.
mkdir zaufane
cp -L /etc/ssl/certs/*.[0-9] zaufane
cat "$SSL_CERT_FILE" >ca.pem
cp ca.pem "zaufane/$(openssl x509 -in ca.pem -noout -hash).0"
unset SSL_CERT_FILE
export SSL_CERT_DIR=$katalog/zaufane

# list FILE BYTES: writes the four answers with a text of that size.
list() {
    local zdanie='Zażółć gęślą jaźń, a potem wyślij list. ' # 50 bytes
    {
        printf 'jan@example.org\nPomiar\nDzień Dobry\n'
        awk -v zdanie="$zdanie" -v ile=$(($2 / 50)) 'BEGIN { while (ile--) printf "%s", zdanie }'
    } >"$1"
}

# czasy TARGET RUNS NAME COMMAND NAME COMMAND: prints the ratio of two median times.
czasy() {
    hyperfine --style none --warmup 3 --runs "$2" --export-csv czasy.csv -n "$3" "$4" -n "$5" "$6"
    awk -F, -v cel="$1" '
        NR == 2 { nazwa = $1; czas = $4 }
        NR == 3 { printf "%s / %s: %.1f ms / %.1f ms = %.2f (cel: do %s)\n",
                         nazwa, $1, czas * 1000, $4 * 1000, czas / $4, cel }' czasy.csv
}

# pamiec TARGET FILE: prints the peak memory of one run.
pamiec() {
    /usr/bin/time --format %M --output pamiec.txt ./goniec <"$2" >/dev/null
    awk -v cel="$1" -v nazwa="$2" \
        '{ printf "pamięć przy %s: %.1f MiB (cel: do %s)\n", nazwa, $1 / 1024, cel }' pamiec.txt
}

list 1kB 1000
list 1MB 1000000
list 10MB 10000000
uscisk="openssl s_client -connect $GONIEC_SERWER:$GONIEC_PORT -verify_ip $GONIEC_SERWER"
uscisk+=" -verify_return_error -CAfile ca.pem -no-CApath -no-CAstore </dev/null"

czasy 1.5 200 'list 1kB' './goniec <1kB' 'samo uzgodnienie TLS' "$uscisk"
pamiec 12 1kB
czasy 12 10 'list 10MB' './goniec <10MB' 'list 1MB' './goniec <1MB'
pamiec 80 10MB
