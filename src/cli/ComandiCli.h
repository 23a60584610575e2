#pragma once

#include "search/Riepilogo.h"

#include <QStringList>
#include <QTextStream>

class FiltroSchede;
class ReportPreparato;
class TSchedaFumetto;

// albografo-cli: the card store from the command line. Text in and out is
// UTF-8; a card is one JSON object keyed by the field names.
class ComandiCli
{
public:
    ComandiCli(QTextStream& uscita, QTextStream& errori);

    // Returns the exit status: 0 done, 1 refused or failed, 2 wrong usage.
    int esegui(const QStringList& argomenti);

private:
    int elenca();
    int crea(const QString& nome);
    int conta(const QStringList& argomenti);
    int mostra(const QStringList& argomenti);
    // aggiungi FILE appends the card read from the input, scrivi FILE POS overwrites card POS.
    int registra(const QStringList& argomenti);
    int cerca(const QStringList& argomenti);
    int mancanti(const QStringList& argomenti);
    // esporta FILE OUT: the export grid of FILE, in the format of OUT's extension.
    int esporta(const QStringList& argomenti);
    // scheda FILE POS --pdf OUT, and cerca and mancanti with --pdf OUT: the
    // printed report as a PDF file. False when the command is not one of them.
    bool report(const QString& comando, const QStringList& argomenti, int& esito);
    int schedaPdf(const QString& file, const QString& posizione, const QString& pdf);
    int cercaPdf(const QString& file, const QStringList& opzioni, const QString& pdf);
    int mancantiPdf(const QString& file, const QString& pdf);
    int scriviPdf(const ReportPreparato& report, const QString& pdf);

    int uso();
    int errore(const QString& messaggio);
    // Each returns what is wrong, or an empty text.
    static QString problemaFile(const QString& percorso);
    static QString problemaPosizione(const QString& testo, qint64 conteggio, qint64& posizione);
    static QString problemaIngresso(TSchedaFumetto& scheda);
    static QString inJson(const TSchedaFumetto& scheda);
    // Fills filtro from "--Campo TESTO" pairs; false on wrong usage.
    static bool leggiFiltri(const QStringList& opzioni, FiltroSchede& filtro);
    void stampa(const QList<VoceRiepilogo>& voci);

    QTextStream& m_uscita;
    QTextStream& m_errori;
};
