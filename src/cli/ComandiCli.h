#pragma once

#include <QStringList>
#include <QTextStream>

class ElencoCompatto;
class FiltroSchede;
class TSchedaFumetto;

// albografo-cli: the card store from the command line. Text in and out is
// UTF-8; a card is one JSON object keyed by the field names. Text from cards
// and file names reaches the terminal only as printable characters, and a
// command whose output cannot be written fails. The reports live in
// ComandiPdf, which needs Qt Gui: this part loads Qt Core alone.
class ComandiCli
{
public:
    ComandiCli(QTextStream& uscita, QTextStream& errori);
    virtual ~ComandiCli() = default;

    // Returns the exit status: 0 done, 1 refused or failed, 2 wrong usage.
    int esegui(const QStringList& argomenti);

protected:
    // scheda FILE POS --pdf OUT, and cerca, mancanti and lacune with --pdf OUT: the
    // printed report as a PDF file. False when the command is not one of them,
    // as always here, where no report is drawn.
    virtual bool report(const QString& comando, const QStringList& argomenti, int& esito);

    int uso();
    // Prints the message on standard error. Whatever it quotes, a path, a
    // name or a text of the input, has been through stampabile(): a line
    // break left in it is the message's own. The core's errors are one line
    // each, quoting names as given, and pass through stampabile() whole.
    int errore(const QString& messaggio);
    // The text with every control character (U+0000–U+001F, U+007F–U+009F)
    // replaced by U+FFFD, so that what a card or a file name holds cannot
    // move the cursor, retitle the terminal or fake a line of output. Every
    // card line and every quoted name goes through it.
    static QString stampabile(QString testo);
    // A message of the core for standard output: its own line breaks made
    // plain ones, each line through stampabile().
    static QString righeStampabili(const QString& messaggio);
    // Each returns what is wrong, or an empty text.
    static QString problemaFile(const QString& percorso);
    static QString problemaPosizione(const QString& testo, qint64 conteggio, qint64& posizione);
    // Fills filtro from "--Campo TESTO" pairs; false on wrong usage.
    static bool leggiFiltri(const QStringList& opzioni, FiltroSchede& filtro);

private:
    int eseguiComando(const QStringList& argomenti);
    int elenca();
    int crea(const QString& nome);
    int conta(const QStringList& argomenti);
    int mostra(const QStringList& argomenti);
    // aggiungi FILE appends the card read from the input, scrivi FILE POS overwrites card POS.
    int registra(const QStringList& argomenti);
    // elimina FILE POS: card POS goes, those after it move up one, photos too.
    int elimina(const QStringList& argomenti);
    int cerca(const QStringList& argomenti);
    int mancanti(const QStringList& argomenti);
    // esporta FILE OUT: the export grid of FILE, in the format of OUT's extension.
    int esporta(const QStringList& argomenti);
    // importa NOME SORGENTE: a new collection from a spreadsheet.
    int importa(const QStringList& argomenti);
    // importa --aggiungi NOME SORGENTE: the cards appended to an existing collection.
    int aggiungiImportate(const QStringList& argomenti);
    // lacune FILE: per series, the numbers missing between its lowest and highest.
    int lacune(const QStringList& argomenti);
    // doppioni FILE: the cards sharing a series and a number, group by group.
    int doppioni(const QStringList& argomenti);
    // Only collection files are written to: a command aimed at another file
    // by mistake must not overwrite it with a card.
    static QString problemaFileDaScrivere(const QString& percorso);
    // The JSON card of standard input, with the editor's checks; what is wrong, or nothing.
    static QString problemaIngresso(TSchedaFumetto& scheda);
    static QString inJson(const TSchedaFumetto& scheda);
    void stampa(const ElencoCompatto& elenco);
    // Whether all output so far reached standard output.
    bool uscitaScritta();

    QTextStream& m_uscita;
    QTextStream& m_errori;
};
