/*
 * Runs the whole program against a scripted server that answers one turn at a time, then compares
 * the program's output with the expected message and the commands the server received with the
 * expected session. Scripts start from a successful session and change the reply or the behaviour
 * at one stage. Stages also serve as indexes into both the script and the command list, so
 * inserting a turn shifts the later ones.
 */
#include "platforma/protokol_smtp.h"
#include "pomoc/serwer.h"
#include "pomoc/teksty.h"

#include <gmock/gmock.h>

namespace goniec {
namespace {

using namespace std::string_literals;
using Polecenia = std::vector<std::string>;

// The letter with its closing dot line counts as one command. The answer's leading dot appears
// doubled here, as it travels on the wire.
const Polecenia pelnaSesja{
    "EHLO [127.0.0.1]\r\n",
    "AUTH PLAIN AGFsYUBleGFtcGxlLmNvbQBoYXPFgm8gMQ==\r\n",
    "MAIL FROM:<ala@example.com> BODY=8BITMIME\r\n",
    "RCPT TO:<jan@example.org>\r\n",
    "DATA\r\n",
    naglowki("jan@example.org", "Żółw") +
        "Dzień Dobry\r\n..Zażółć gęślą jaźń.\r\n\r\n-- \r\nAla\r\n.\r\n",
    "QUIT\r\n",
};

/// The commands of a successful session up to the one that the turn answers.
Polecenia poleceniaDo(Etap etap) {
    // The greeting answers no command, so the reply at index n answers command n - 1. A failure at
    // rcpt, index 4, therefore leaves the first four commands, EHLO to RCPT.
    return {pelnaSesja.begin(), pelnaSesja.begin() + static_cast<std::ptrdiff_t>(etap)};
}

/// Runs the program against the script, expects the last message, and tells what the server saw.
Polecenia wyslij(const Scenariusz& scenariusz, const std::string& komunikat,
                 const Srodowisko& zmiany = {}, const std::string& wejscie = odpowiedzi) {
    Serwer serwer(scenariusz);
    // The exit code and both outputs are checked here, so callers need to compare just the
    // commands returned.
    EXPECT_EQ(uruchom("goniec", serwer.srodowisko(zmiany), wejscie), poWysylce(komunikat));
    return serwer.zakoncz().polecenia;
}

TEST(Delivery, ASuccessfulRunIsExactToTheByte) {
    Serwer serwer;
    EXPECT_EQ(uruchom("goniec", serwer.srodowisko(), odpowiedzi), poWysylce(sukces));
    EXPECT_EQ(serwer.zakoncz().polecenia, pelnaSesja);
    // The connection must end with a TLS close_notify, not merely with a closed socket.
    EXPECT_TRUE(serwer.zakoncz().closeNotify);
}

TEST(Delivery, ThePasswordAndTheSignatureKeepTheirBlanksAndLines) {
    const Polecenia polecenia = wyslij(
        udanaSesja(), sukces, {{"GONIEC_HASLO", " a\nb "}, {"GONIEC_PODPIS", " Ala\n\nNowak "}});
    // PLAIN joins an empty identity, the user and the password with NUL bytes, so blanks and line
    // ends inside the password must pass untouched.
    EXPECT_EQ(polecenia.at(1), "AUTH PLAIN " + base64("\0ala@example.com\0 a\nb "s) + "\r\n");
    // The signature is not wrapped as the message is: its blanks and empty line stay, and just its
    // line ends become CRLF.
    EXPECT_THAT(polecenia.at(data), testing::EndsWith("\r\n-- \r\n Ala\r\n\r\nNowak \r\n.\r\n"));
}

TEST(Delivery, RepliesMayArriveAByteAtATime) {
    Scenariusz scenariusz = sesjaZe(powitanie, {"220-raz\r\n220 dwa\r\n"});
    for (Krok& krok : scenariusz) {
        krok.ruch = Ruch::kap;
    }
    EXPECT_EQ(wyslij(scenariusz, sukces), pelnaSesja);
}

TEST(Delivery, EachReplyAtEachStageGivesItsMessageAndNoCommandFollowsAFailure) {
    // Temporary and permanent refusals share a message at login and at the recipient. A positive
    // but unexpected code, such as 250 to AUTH or 252 to RCPT, counts as a connection problem,
    // while 251 is accepted. Extensions listed in a 502 reply do not count, and the
    // 70000-character greeting exceeds the reader's 65536-byte limit. Once the letter is accepted,
    // the reply to QUIT no longer matters.
    const std::vector<std::tuple<Etap, std::string, std::string>> przypadki{
        {powitanie, "554 no", zlePolaczenie},
        {powitanie, "250 ok", zlePolaczenie},
        {powitanie, "* OK", zlePolaczenie},
        {powitanie, "220 " + std::string(70000, 'x'), zlePolaczenie},
        {ehlo, "502-no\r\n502 AUTH PLAIN", zlePolaczenie},
        {ehlo, "250 poczta", zlePolaczenie},
        {ehlo, "250-poczta\r\n250 AUTH CRAM-MD5 PLAIN-X", zlePolaczenie},
        {auth, "535 no", zlyLogin},
        {auth, "454 later", zlyLogin},
        {auth, "250 ok", zlePolaczenie},
        {mail, "550 no", zlePolaczenie},
        {rcpt, "550 no", zlyOdbiorca},
        {rcpt, "450 later", zlyOdbiorca},
        {rcpt, "252 maybe", zlePolaczenie},
        {rcpt, "251 will forward", sukces},
        {data, "554 no", zlePolaczenie},
        {data, "250 ok", zlePolaczenie},
        {kropka, "552 no", zlePolaczenie},
        {kropka, "451 later", zlePolaczenie},
        {kropka, "250-ok\r\n550 no", zlePolaczenie},
        {quit, "500 no", sukces},
        {quit, "smieci", sukces},
    };
    for (const auto& [etap, odpowiedz, komunikat] : przypadki) {
        SCOPED_TRACE(testing::Message() << "stage " << etap << ": " << odpowiedz.substr(0, 30));
        // After a failure not even QUIT is sent, so the session stops at the command that was
        // refused.
        EXPECT_EQ(wyslij(sesjaZe(etap, {odpowiedz + "\r\n"}), komunikat),
                  poleceniaDo(komunikat == sukces ? quit : etap));
    }
}

TEST(Delivery, ADropGivesTheLoginMessageUntilTheLetterIsAccepted) {
    for (const Etap etap : {powitanie, ehlo, auth, mail, rcpt, data, kropka, quit}) {
        // The three drops are silence, a line without its end, and a multi-line reply without its
        // last line. None is a complete reply, so "250 ok" cut short must not pass for acceptance.
        for (const Krok& krok : {Krok{"", Ruch::zamknij}, Krok{"250 ok", Ruch::urwij},
                                 Krok{"250-ok\r\n", Ruch::zresetuj}}) {
            SCOPED_TRACE(testing::Message() << "stage " << etap << ": " << krok.bajty);
            EXPECT_EQ(wyslij(sesjaZe(etap, krok), etap == quit ? sukces : zlyLogin),
                      poleceniaDo(etap));
        }
    }
    // Here the acceptance is complete before the reset, so the run succeeds although QUIT never
    // reaches the server.
    EXPECT_EQ(wyslij(sesjaZe(kropka, {"250 ok\r\n", Ruch::zresetuj}), sukces), poleceniaDo(kropka));
}

TEST(Delivery, AcceptingTheLetterMayTakeSixSeconds) {
    // A five-second limit on this wait would fail here and report a letter as unsent after the
    // server had taken it.
    EXPECT_EQ(wyslij(sesjaZe(kropka, {"250 ok\r\n", Ruch::zwlekaj}), sukces), pelnaSesja);
}

TEST(Delivery, AnEndlessReplyToQuitTimesOutIntoSuccess) {
    const Termin start = Zegar::now();
    // The bytes keep coming but no line ends, and 60000 stays below the reader's size limit, so
    // just a limit on the whole wait can end it. A timeout restarted by each byte would run past
    // the fifteen seconds.
    EXPECT_EQ(wyslij(sesjaZe(quit, {std::string(60000, 'x'), Ruch::kap}), sukces), pelnaSesja);
    EXPECT_GE(Zegar::now() - start, std::chrono::seconds(5));
    EXPECT_LT(Zegar::now() - start, std::chrono::seconds(15));
}

TEST(Delivery, ALetterLargerThanTheSocketBuffersArrivesWholeOrFails) {
    std::string wejscie = "jan\nt\np\n";
    std::string dane = naglowki("jan", "t") + "p\r\n";
    for (int numer = 0; numer < 120000; ++numer) {
        // Each word has 66 to 71 characters, so two never fit on one line and the wrapped letter
        // can be predicted as one word per line. The total is about 8.6 MB, and the numbers reveal
        // a lost or repeated part.
        const std::string slowo = std::to_string(numer) + std::string(65, 'x');
        wejscie += slowo + ' ';
        dane += slowo + "\r\n";
    }
    dane += "\r\n-- \r\nAla\r\n.\r\n";
    // Comparing with == keeps a failure from printing both letters in full.
    EXPECT_TRUE(wyslij(udanaSesja(), sukces, {}, wejscie).at(data) == dane);
    // The reset comes after the server has asked for the letter, so the program meets it while
    // sending and must report a dropped connection.
    wyslij(sesjaZe(data, {"354 dalej\r\n", Ruch::zresetuj}), zlyLogin, {}, wejscie);
}

TEST(Delivery, CtrlCEndsTheWaitAtEachStage) {
    for (const Etap etap : {powitanie, ehlo, auth, mail, rcpt, data, kropka, quit}) {
        // An empty step makes the server say nothing at this stage, which holds the program in its
        // wait.
        Serwer serwer(sesjaZe(etap, {}));
        // With exec the program replaces the shell, so the interrupt reaches the program itself.
        Proces goniec("exec goniec", serwer.srodowisko(), odpowiedzi);
        // Without this wait the interrupt could arrive at an earlier stage. Even at quit, with the
        // letter already accepted, an interrupted run must end with code 1 and no success message.
        serwer.czekajNa(etap);
        goniec.przerwij();
        EXPECT_EQ(goniec.zakoncz(), (Wynik{1, dialog + postep, przerwano})) << "stage " << etap;
        EXPECT_EQ(serwer.zakoncz().polecenia, poleceniaDo(etap));
    }
}

TEST(Login, FallsBackToAuthLoginAndStopsAtItsFirstRefusal) {
    Scenariusz scenariusz = sesjaZe(ehlo, {"250-poczta\r\n250-8bitmime\r\n250 auth login\r\n"});
    // Two prompts go in before the final login reply, which moves to auth + 2: one asks for the
    // user, the other for the password.
    scenariusz.insert(scenariusz.begin() + auth, 2, {"334 \r\n"});
    Polecenia polecenia = pelnaSesja;
    polecenia[1] = "AUTH LOGIN\r\n";
    polecenia.insert(polecenia.begin() + 2, {"YWxhQGV4YW1wbGUuY29t\r\n", "aGFzxYJvIDE=\r\n"});
    EXPECT_EQ(wyslij(scenariusz, sukces), polecenia);
    // An empty password still needs its own line, or the server would go on waiting for an answer.
    EXPECT_EQ(wyslij(scenariusz, sukces, {{"GONIEC_HASLO", ""}}).at(3), "\r\n");

    // Going from the last turn to the first lets each pass overwrite one reply and shorten the
    // expected list. Refusals left at later turns are never reached.
    for (const std::size_t odmowa : {auth + 2, auth + 1, auth + 0}) {
        scenariusz[odmowa] = {"535 no\r\n"};
        polecenia.resize(odmowa);
        EXPECT_EQ(wyslij(scenariusz, zlyLogin), polecenia);
    }
}

TEST(Login, CredentialsTooLongForACommandLineFollowOnTheirOwn) {
    Scenariusz scenariusz = udanaSesja();
    scenariusz.insert(scenariusz.begin() + auth, {"334 \r\n"});
    // The credentials take 1 + 15 + 1 + 400 = 417 bytes, or 556 in base64. With "AUTH PLAIN " and
    // CRLF that makes 569, over SMTP's 512-byte command line, so they must wait for the 334
    // prompt.
    const std::string haslo(400, 'x');
    const Polecenia polecenia = wyslij(scenariusz, sukces, {{"GONIEC_HASLO", haslo}});
    EXPECT_EQ(polecenia.at(1), "AUTH PLAIN\r\n");
    EXPECT_EQ(polecenia.at(2), base64("\0ala@example.com\0"s + haslo) + "\r\n");
}

TEST(Envelope, AddressesGoWholeWithOnlyTheParametersOfferedAndNeeded) {
    const std::string ubogi = "250-poczta\r\n250 AUTH PLAIN\r\n";
    const std::string bogaty = udanaSesja()[ehlo].bajty;
    // SMTPUTF8 is added when either address is not plain ASCII, and neither parameter goes to a
    // server that did not offer it. Blanks, commas and brackets inside an address stay as typed.
    const std::vector<std::array<std::string, 4>> przypadki{
        {bogaty, "", "", " BODY=8BITMIME"},
        {bogaty, "<a@x>", " b@x, c@x ", " BODY=8BITMIME"},
        {bogaty, "ż@x", "b@x", " BODY=8BITMIME SMTPUTF8"},
        {bogaty, "a@x", "ż@x", " BODY=8BITMIME SMTPUTF8"},
        {ubogi, "a@x", "ż@x", ""},
    };
    for (const auto& [oferta, nadawca, odbiorca, parametry] : przypadki) {
        // The first newline ends the recipient; the other three leave the subject, the greeting
        // and the message empty.
        const Polecenia polecenia = wyslij(sesjaZe(ehlo, {oferta}), sukces,
                                           {{"GONIEC_NADAWCA", nadawca}}, odbiorca + "\n\n\n\n");
        EXPECT_EQ(polecenia.at(2), "MAIL FROM:<" + nadawca + ">" + parametry + "\r\n");
        EXPECT_EQ(polecenia.at(3), "RCPT TO:<" + odbiorca + ">\r\n");
    }
}

TEST(Envelope, AnAddressThatWouldChangeACommandIsRefusedBeforeMail) {
    // The recipient is checked before MAIL, not when RCPT is due, so no transaction is opened for
    // it. A bad sender stops at the same point but gives the connection message.
    EXPECT_EQ(wyslij(udanaSesja(), zlyOdbiorca, {}, "a@b> NOTIFY=NEVER ORCPT=rfc822;<c@d\n\n\n\n"),
              poleceniaDo(auth));
    EXPECT_THAT(wyslij(udanaSesja(), zlePolaczenie, {{"GONIEC_NADAWCA", "a@b\r\nRSET"}}),
                testing::ElementsAre(pelnaSesja[0], testing::StartsWith("AUTH PLAIN ")));
}

TEST(WireForm, ALoneCrInAnAnswerStartsNoLine) {
    // Each lone CR becomes a space, so the subject cannot grow a Bcc header and the greeting
    // cannot form a closing dot line followed by a command.
    EXPECT_EQ(wyslij(udanaSesja(), sukces, {}, "jan\nt\rBcc: x\np\r.\rRSET\n\n").at(data),
              naglowki("jan", "t Bcc: x") + "p . RSET\r\n\r\n\r\n-- \r\nAla\r\n.\r\n");
}

} // namespace
} // namespace goniec
