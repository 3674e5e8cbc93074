#!/usr/bin/python3
"""Runs a command against a throw-away SMTP mailbox on loopback and exits with its status.

    skrzynka.py [--proba] COMMAND...

The command gets the mailbox in the five GONIEC_* variables and its certificate in SSL_CERT_FILE.
With --proba the trial is announced first and the letter shown afterwards. The server lives in this
process and the key in its memory, so neither can be left behind, however the process ends.
"""

import asyncio
import logging
import os
import secrets
import signal
import ssl
import subprocess
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult

HOST = "127.0.0.1"
NADAWCA = "nadawca@example.com"
HASLO = secrets.token_urlsafe()


def plik_w_pamieci(tresc):
    """A path to the bytes that is valid only while this process lives."""
    deskryptor = os.memfd_create("skrzynka")
    os.write(deskryptor, tresc)
    return f"/proc/{os.getpid()}/fd/{deskryptor}"


def przygotuj_tls():
    """A server context with a fresh self-signed certificate, and a path to that certificate."""
    polecenie = (
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -noenc -days 1 -keyout - "
        f"-subj /CN=skrzynka -addext subjectAltName=IP:{HOST}"
    )
    pem = subprocess.run(
        polecenie.split(), stdin=subprocess.DEVNULL, capture_output=True, check=True
    ).stdout
    kontekst = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    kontekst.load_cert_chain(plik_w_pamieci(pem))
    return kontekst, plik_w_pamieci(pem[pem.index(b"-----BEGIN CERTIFICATE"):])


class Skrzynka:
    """Keeps the last letter of a client that logged in."""

    list = None

    def sesja(self):
        # The server does not know that TLS is already on, and would wait for STARTTLS before AUTH.
        return SMTP(self, hostname="skrzynka", enable_SMTPUTF8=True, auth_required=True,
                    auth_require_tls=False, authenticator=self.sprawdz_login)

    def sprawdz_login(self, _serwer, _sesja, _koperta, _mechanizm, dane):
        zgodne = (dane.login, dane.password) == (NADAWCA.encode(), HASLO.encode())
        return AuthResult(success=zgodne, handled=False)

    async def handle_DATA(self, _serwer, _sesja, koperta):
        self.list = koperta.original_content
        return "250 OK"


async def uruchom(skrzynka, polecenie):
    """Serves the mailbox for as long as the command runs, and returns its status as a shell would."""
    petla = asyncio.get_running_loop()
    kontekst, certyfikat = przygotuj_tls()
    serwer = await petla.create_server(skrzynka.sesja, HOST, 0, ssl=kontekst)
    # The loop runs the handlers only at the next await, by when there is a process to signal.
    for sygnal in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        petla.add_signal_handler(sygnal, lambda numer: proces.send_signal(numer), sygnal)
    proces = subprocess.Popen(polecenie, env=os.environ | {
        "GONIEC_NADAWCA": NADAWCA,
        "GONIEC_PODPIS": "Goniec",
        "GONIEC_SERWER": HOST,
        "GONIEC_PORT": str(serwer.sockets[0].getsockname()[1]),
        "GONIEC_HASLO": HASLO,
        "SSL_CERT_FILE": certyfikat,
    })
    status = await asyncio.to_thread(proces.wait)
    return status if status >= 0 else 128 - status


def main():
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    logging.disable()
    warnings.simplefilter("ignore")
    sys.stdout.reconfigure(errors="replace")

    proba = sys.argv[1:2] == ["--proba"]
    if proba:
        print("To jest próba: żaden list nie opuści tego komputera. Odbierze go tymczasowa\n"
              "skrzynka. Aby wysyłać naprawdę, ustaw zmienne GONIEC_* (zob. README.md).", flush=True)
    skrzynka = Skrzynka()
    status = asyncio.run(uruchom(skrzynka, sys.argv[2 if proba else 1:]))
    if proba and skrzynka.list is not None:
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)
        print("List, jaki odebrała skrzynka:\n\n" + skrzynka.list.decode(), end="")
    return status


if __name__ == "__main__":
    sys.exit(main())
