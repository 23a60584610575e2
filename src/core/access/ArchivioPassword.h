#pragma once

#include "core/access/EsitoPassword.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <functional>

class FileIni;

// The password store: the INI file unins000.dll in the program folder, section
// Accesso. The password is kept as an Argon2id verifier under Verifica; a
// store written by older installations holds it enciphered under Valore
// instead, and is moved to a verifier by the first successful login or change.
// The file is read afresh at every try; nothing of it is kept in between.
//
// A password is compared in its stored form: a–z upper-cased, then trimmed.
// After five wrong passwords in a row every further try must first wait, two
// seconds at first and twice as long after each new failure, up to thirty;
// the count and the time of the last failure live in the store, so leaving
// the program does not reset them. A right password does.
//
// A try (verifica, cambia) holds the store's lock (BloccoArchivio) from
// reading the store to writing it back, so tries made at once by other
// windows, threads or starts of the program wait for one another, and each
// wrong one is counted.
class ArchivioPassword
{
public:
    using Orologio = std::function<QDateTime()>;

    static constexpr int ErroriLiberi = 5;
    static constexpr int AttesaMassima = 30; // seconds

    static const QString NomeFile;
    static const QString Sezione;
    static const QString ChiaveVerifica;
    static const QString ChiaveValore; // the enciphered password of older stores
    static const QString ChiaveErrori;
    static const QString ChiaveUltimoErrore;

    // The store of the program folder, on the system clock.
    ArchivioPassword();
    explicit ArchivioPassword(const QString& percorso, Orologio orologio = &QDateTime::currentDateTimeUtc);

    // The login. Corretta, Errata (also with no store or no password in it),
    // ErroreLettura (the store cannot be read, holds a value that cannot be
    // deciphered, or libsodium cannot be loaded), or Attendere.
    EsitoPassword verifica(QStringView testo);

    // The change: vecchia is checked as at the login, then nuova and conferma
    // must be the same text once trimmed, letter case included. Modificata,
    // VecchiaErrata, NonConfermata, ErroreModifica (nothing is written) or
    // Attendere.
    EsitoPassword cambia(QStringView vecchia, QStringView nuova, QStringView conferma);

    // Seconds the user must still wait before the next try; 0 when none.
    int attesaResidua() const;

    // The stored form of a typed password.
    static QString normalizza(QStringView testo);
    // The wait before the next try after that many wrong passwords in a row.
    static int attesaDopo(int errori);

    // The store that comes with the program: the verifier of the first-access
    // password. Throws ErroreAccesso.
    static void scriviArchivioIniziale(const QString& percorso);

    // Gives a program folder without a store the one that comes with the
    // program (see Dotazione), as an installer would. Returns whether it
    // copied one; throws ErroreAccesso when the copy fails. The copy is the
    // user's own, readable by its owner only, whoever may read the original.
    static bool installaSeManca(const QString& cartella);
    static bool installaSeManca(const QString& cartella, const QString& cartellaDotazione);

private:
    enum class Confronto
    {
        Uguale,
        Diversa,
        Assente, // no password stored: every password is wrong
    };

    Confronto confronta(const FileIni& ini, const QString& digitata) const;
    int attesa(const FileIni& ini) const;
    void registraErrore(FileIni& ini) const;
    void registraAccesso(FileIni& ini, const QString& digitata) const;

    QString m_percorso;
    Orologio m_orologio;
};
