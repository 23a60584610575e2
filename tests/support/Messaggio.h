#pragma once

#include "gui/ui/Messaggi.h"

#include <QDebug>
#include <QList>
#include <QMessageBox>
#include <QMetaType>
#include <QString>

// A message box as a test expects it: its kind, its text and the buttons that
// kind offers. Comparing the three together catches a warning shown as an
// information box as surely as a wrong word.
struct Messaggio
{
    Messaggi::Tipo tipo = Messaggi::Tipo::Semplice;
    QString testo;
    QMessageBox::StandardButtons pulsanti;

    // The typed boxes offer OK and Cancel, whose answer is not used.
    static Messaggio avviso(const QString& testo) { return {Messaggi::Tipo::Avviso, testo, OkAnnulla}; }
    static Messaggio errore(const QString& testo) { return {Messaggi::Tipo::Errore, testo, OkAnnulla}; }
    static Messaggio informazione(const QString& testo)
    {
        return {Messaggi::Tipo::Informazione, testo, OkAnnulla};
    }
    static Messaggio conferma(const QString& testo)
    {
        return {Messaggi::Tipo::Conferma, testo, QMessageBox::Yes | QMessageBox::No};
    }
    static Messaggio semplice(const QString& testo)
    {
        return {Messaggi::Tipo::Semplice, testo, QMessageBox::Ok};
    }

    static Messaggio da(const Messaggi::Mostrato& mostrato)
    {
        return {mostrato.tipo, mostrato.testo, mostrato.pulsanti};
    }

    friend bool operator==(const Messaggio& a, const Messaggio& b)
    {
        return a.tipo == b.tipo && a.testo == b.testo && a.pulsanti == b.pulsanti;
    }

    static constexpr QMessageBox::StandardButtons OkAnnulla{QMessageBox::Ok | QMessageBox::Cancel};
};
Q_DECLARE_METATYPE(Messaggio)

// The shared message of a collection file that cannot be used, its two
// breaks each a line feed then a carriage return.
inline const QString AccessoNegato =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
                   "possedere i privilegi di scrittura nella cartella di installazione del programma.");

// The confirmation of a new collection, its breaks each a carriage return then
// a line feed.
inline const QString RaccoltaCreata =
    QStringLiteral("Il file di archivio relativo alla nuova raccolta di fumetti è stato creato con "
                   "successo.\r\n\r\nE' ora possibile visualizzarlo nell'elenco delle raccolte esistenti.");

// The message boxes shown since the last call, forgotten once taken.
inline QList<Messaggio> PrendiMessaggi()
{
    QList<Messaggio> mostrati;
    for (const Messaggi::Mostrato& m : Messaggi::prendiMostrati())
        mostrati << Messaggio::da(m);
    return mostrati;
}

inline const char* NomeTipo(Messaggi::Tipo tipo)
{
    switch (tipo) {
    case Messaggi::Tipo::Avviso:
        return "avviso";
    case Messaggi::Tipo::Errore:
        return "errore";
    case Messaggi::Tipo::Informazione:
        return "informazione";
    case Messaggi::Tipo::Conferma:
        return "conferma";
    case Messaggi::Tipo::Semplice:
        break;
    }
    return "semplice";
}

// What a failed comparison prints: kind, buttons and the text with its line
// breaks visible.
inline QDebug operator<<(QDebug debug, const Messaggio& messaggio)
{
    QDebugStateSaver salva(debug);
    debug.nospace() << NomeTipo(messaggio.tipo) << " " << messaggio.pulsanti << " " << messaggio.testo;
    return debug;
}
