/*
 * Keeps the password store. Each try loads the INI file and checks the typed text against the
 * Verifica verifier, or against the enciphered Valore when there is no verifier. It then writes
 * back either a higher failure count or the cleaned-up state after a success. verifica and cambia
 * hold the BloccoArchivio lock from the load until they return. The wait after repeated failures
 * comes from the Errori and UltimoErrore keys, measured with the clock given at construction. An
 * ErroreAccesso inside a try becomes an EsitoPassword error instead of leaving the method.
 */
#include "core/access/ArchivioPassword.h"

#include "core/access/BloccoArchivio.h"
#include "core/access/Crypt.h"
#include "core/access/ErroreAccesso.h"
#include "core/access/FileIni.h"
#include "core/access/VerificatorePassword.h"
#include "core/app/Configurazione.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/Dotazione.h"
#include "core/storage/LettereAZ.h"
#include "core/storage/Testo.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

const QString ArchivioPassword::NomeFile = QStringLiteral("unins000.dll");
const QString ArchivioPassword::Sezione = QStringLiteral("Accesso");
const QString ArchivioPassword::ChiaveVerifica = QStringLiteral("Verifica");
const QString ArchivioPassword::ChiaveValore = QStringLiteral("Valore");
const QString ArchivioPassword::ChiaveErrori = QStringLiteral("Errori");
const QString ArchivioPassword::ChiaveUltimoErrore = QStringLiteral("UltimoErrore");

// The default store is NomeFile inside the program folder, read with the system clock.
ArchivioPassword::ArchivioPassword() : ArchivioPassword(CartellaProgramma::file(NomeFile)) {}

ArchivioPassword::ArchivioPassword(const QString& percorso, Orologio orologio)
    : m_percorso(percorso), m_orologio(std::move(orologio))
{}

QString ArchivioPassword::normalizza(QStringView testo)
{
    return Rifila(MaiuscoleAZ(testo));
}

int ArchivioPassword::attesaDopo(int errori)
{
    if (errori < ErroriLiberi)
        return 0;
    // With five free failures the waits are: 5 errors give 2<<0 = 2 s, 6 give 4, 7 give 8, 8 give
    // 16, and 9 give 2<<4 = 32, cut to 30. The shift is capped at 4, so any larger count also
    // gives 30. A count below 5, negatives included, gives no wait.
    return std::min(AttesaMassima, 2 << std::min(errori - ErroriLiberi, 4));
}

ArchivioPassword::Confronto ArchivioPassword::confronta(const FileIni& ini, const QString& digitata) const
{
    // A non-empty verifier decides alone; Valore is read only when Verifica is missing or empty.
    const QString verificatore = ini.valore(Sezione, ChiaveVerifica).value_or(QString());
    if (!verificatore.isEmpty()) {
        switch (VerificatorePassword::verifica(verificatore.toUtf8(), digitata)) {
        case VerificatorePassword::Confronto::Uguale:
            return Confronto::Uguale;
        case VerificatorePassword::Confronto::Diversa:
            return Confronto::Diversa;
        case VerificatorePassword::Confronto::Illeggibile:
            // A verifier that cannot be parsed throws, and the try that called this returns its
            // error outcome.
            throw ErroreAccesso(
                QStringLiteral("Il verificatore della password in \"%1\" è illeggibile.").arg(m_percorso));
        }
    }
    // DecifraPassword throws on a pair that is not hexadecimal. A missing or empty Valore
    // deciphers to an empty string, which is Assente.
    const QString archiviata =
        Rifila(Crypt::DecifraPassword(ini.valore(Sezione, ChiaveValore).value_or(QString())));
    if (archiviata.isEmpty())
        return Confronto::Assente;
    return VerificatorePassword::uguali(archiviata, digitata) ? Confronto::Uguale : Confronto::Diversa;
}

int ArchivioPassword::attesa(const FileIni& ini) const
{
    // A missing or non-numeric count reads as 0, which gives no wait.
    const int errori = ini.valore(Sezione, ChiaveErrori).value_or(QString()).toInt();
    const int dovuta = attesaDopo(errori);
    if (dovuta == 0)
        return 0;
    const QDateTime ultimo =
        QDateTime::fromString(ini.valore(Sezione, ChiaveUltimoErrore).value_or(QString()), Qt::ISODateWithMs);
    const QDateTime adesso = m_orologio();
    // A last failure in the future means the clock was put back; it is no
    // measure of time gone by, and waiting for it could lock the user out for
    // as long as the clock was moved.
    if (!ultimo.isValid() || ultimo > adesso)
        return 0;
    // Example: with a wait of 8 s and a last failure 3.2 s ago, 4800 ms are left. (4800 + 999) /
    // 1000 = 5, so the seconds are rounded up and never announce an end before the wait is over.
    const qint64 mancano = adesso.msecsTo(ultimo.addSecs(dovuta));
    return mancano <= 0 ? 0 : static_cast<int>((mancano + 999) / 1000);
}

int ArchivioPassword::attesaResidua() const
{
    try {
        // Loads the store without taking the lock, only to report the wait.
        return attesa(FileIni::carica(m_percorso));
    } catch (const ErroreAccesso&) {
        // The try itself will tell the user that the store cannot be read.
        return 0;
    }
}

void ArchivioPassword::registraErrore(FileIni& ini) const
{
    const int errori = ini.valore(Sezione, ChiaveErrori).value_or(QString()).toInt();
    // The clamp keeps the stored count within 1..1000. A corrupt value such as -5 still becomes 1,
    // and a huge one stays at 1000.
    ini.imposta(Sezione, ChiaveErrori, QString::number(std::clamp(errori + 1, 1, 1000)));
    // Stored in UTC with milliseconds, the same format attesa parses back.
    ini.imposta(Sezione, ChiaveUltimoErrore, m_orologio().toUTC().toString(Qt::ISODateWithMs));
    try {
        ini.salva(m_percorso);
    } catch (const ErroreAccesso&) {
        // A store that cannot be written (a read-only program folder) still
        // answers; only the wait after repeated failures is lost.
    }
}

void ArchivioPassword::registraAccesso(FileIni& ini, const QString& digitata) const
{
    try {
        bool cambiato = false;
        // A verifier is created only when there is none; an existing one is left as it is.
        if (ini.valore(Sezione, ChiaveVerifica).value_or(QString()).isEmpty()) {
            ini.imposta(Sezione, ChiaveVerifica, QString::fromLatin1(VerificatorePassword::crea(digitata)));
            cambiato = true;
        }
        cambiato |= ini.rimuovi(Sezione, ChiaveValore);
        cambiato |= ini.rimuovi(Sezione, ChiaveErrori);
        cambiato |= ini.rimuovi(Sezione, ChiaveUltimoErrore);
        // The file is saved only when a key changed, so a login on a store with nothing to clean
        // up writes nothing.
        if (cambiato)
            ini.salva(m_percorso);
    } catch (const ErroreAccesso&) {
        // The password was right: a store that cannot be written now is moved
        // to the verifier, or has its count reset, at a later login.
    }
}

EsitoPassword ArchivioPassword::verifica(QStringView testo)
{
    try {
        // Read, checked and counted as one step: parallel tries, from other
        // windows or other starts, each count.
        const BloccoArchivio blocco(m_percorso);
        FileIni ini = FileIni::carica(m_percorso);
        if (const int secondi = attesa(ini); secondi > 0)
            return {EsitoPassword::Attendere, secondi};
        const QString digitata = normalizza(testo);
        switch (confronta(ini, digitata)) {
        // With no stored password the answer is wrong, but no failure is counted.
        case Confronto::Assente:
            return EsitoPassword::Errata;
        case Confronto::Diversa:
            registraErrore(ini);
            return EsitoPassword::Errata;
        case Confronto::Uguale:
            registraAccesso(ini, digitata);
            return EsitoPassword::Corretta;
        }
    } catch (const ErroreAccesso&) {
    }
    // Reached through an ErroreAccesso from the lock, the load or the comparison.
    return EsitoPassword::ErroreLettura;
}

EsitoPassword ArchivioPassword::cambia(QStringView vecchia, QStringView nuova, QStringView conferma)
{
    try {
        const BloccoArchivio blocco(m_percorso);
        FileIni ini = FileIni::carica(m_percorso);
        if (const int secondi = attesa(ini); secondi > 0)
            return {EsitoPassword::Attendere, secondi};
        switch (confronta(ini, normalizza(vecchia))) {
        case Confronto::Assente:
            return EsitoPassword::VecchiaErrata;
        case Confronto::Diversa:
            registraErrore(ini);
            return EsitoPassword::VecchiaErrata;
        case Confronto::Uguale:
            break;
        }
        const QString nuovaArchiviata = normalizza(nuova);
        // A blank password could never be typed at the login.
        if (Rifila(nuova.toString()) != Rifila(conferma.toString()) || nuovaArchiviata.isEmpty())
            return EsitoPassword::NonConfermata;
        // The verifier is always replaced, and the old enciphered value and the count are dropped.
        // A failing save returns ErroreModifica.
        ini.imposta(Sezione, ChiaveVerifica,
                    QString::fromLatin1(VerificatorePassword::crea(nuovaArchiviata)));
        ini.rimuovi(Sezione, ChiaveValore);
        ini.rimuovi(Sezione, ChiaveErrori);
        ini.rimuovi(Sezione, ChiaveUltimoErrore);
        ini.salva(m_percorso);
        return EsitoPassword::Modificata;
    } catch (const ErroreAccesso&) {
        return EsitoPassword::ErroreModifica;
    }
}

void ArchivioPassword::scriviArchivioIniziale(const QString& percorso)
{
    FileIni ini;
    // The stored form of the configured first-access password becomes the only key of the new
    // store.
    ini.imposta(Sezione, ChiaveVerifica,
                QString::fromLatin1(
                    VerificatorePassword::creaRiproducibile(normalizza(Configurazione::PasswordIniziale()))));
    ini.salva(percorso);
}

bool ArchivioPassword::installaSeManca(const QString& cartella)
{
    return installaSeManca(cartella, Dotazione::cartella());
}

bool ArchivioPassword::installaSeManca(const QString& cartella, const QString& cartellaDotazione)
{
    const QString destinazione = QDir(cartella).filePath(NomeFile);
    const QString origine = QDir(cartellaDotazione).filePath(NomeFile);
    // Never overwrites an existing store, and does nothing when there is no shipped store to copy.
    if (QFileInfo::exists(destinazione) || !QFileInfo::exists(origine))
        return false;
    // The copy goes through FileIni, so it is written by the same salva as every other save of the
    // store.
    FileIni::carica(origine).salva(destinazione);
    return true;
}
