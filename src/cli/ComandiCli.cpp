/*
 * Sends each command-line command to a method that checks its paths and positions, runs the core
 * operation, and writes the result to m_uscita or an error line to m_errori. Each method returns
 * the exit status: 0 done, 1 refused or failed, 2 wrong usage. esegui() installs a warnings hook
 * on ArchivioSchede for the length of one call, and afterwards turns output that never reached
 * standard output into a failure. Exceptions from the core (archive, import, export) and
 * allocation failures are caught in eseguiComando() and become one error line. Card texts, file
 * names and core messages reach the terminal only after stampabile() or righeStampabili().
 */
#include "cli/ComandiCli.h"

#include "core/collections/ErroreImportazione.h"
#include "core/collections/Importazione.h"
#include "core/collections/Raccolte.h"
#include "core/output/ErroreEsportazione.h"
#include "core/output/Esportazione.h"
#include "core/output/ModelloEsportazione.h"
#include "core/search/Doppioni.h"
#include "core/search/ElencoCompatto.h"
#include "core/search/FiltroSchede.h"
#include "core/search/Lacune.h"
#include "core/search/RicercaSchede.h"
#include "core/storage/ArchivioSchede.h"
#include "core/storage/CampiObbligatori.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/SchedaJson.h"
#include "core/storage/TSchedaFumetto.h"
#include "core/storage/Testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <new>
#include <optional>

ComandiCli::ComandiCli(QTextStream& uscita, QTextStream& errori) : m_uscita(uscita), m_errori(errori) {}

int ComandiCli::esegui(const QStringList& argomenti)
{
    // What reading goes on past is said as errors are, and fails nothing.
    ArchivioSchede::impostaAvvisi([this](const QString& testo) { errore(stampabile(testo)); });
    // The callback captures this, so the hook is cleared right after the command returns. No
    // warning can then reach this object after esegui() has finished.
    const int codice = eseguiComando(argomenti);
    ArchivioSchede::impostaAvvisi({});
    // Only a successful command is checked here. Statuses 1 and 2 are kept as they are, while a 0
    // whose output could not be written becomes 1.
    if (codice == 0 && !uscitaScritta())
        return errore(QStringLiteral("impossibile scrivere sull'uscita standard."));
    return codice;
}

bool ComandiCli::uscitaScritta()
{
    // The flush is what actually tries the buffered writes. A QTextStream keeps a failed status
    // until resetStatus(), so one failed write anywhere in the command shows up here.
    m_uscita.flush();
    return m_uscita.status() == QTextStream::Ok;
}

int ComandiCli::eseguiComando(const QStringList& argomenti)
{
    // The arguments are copied so the folder option can be cut off the front. For example,
    // ["--cartella","/d","conta","x.fum"] gives indicata "/d" and leaves ["conta","x.fum"].
    QStringList tutti = argomenti;
    std::optional<QString> indicata;
    // The option is recognised only in first place and only with a value after it. A lone
    // "--cartella" is left in place and ends in uso() as an unknown command.
    if (tutti.size() >= 2 && tutti.first() == QLatin1String("--cartella")) {
        indicata = tutti[1];
        tutti = tutti.mid(2);
    }
    // The same folder the program would use when started from here.
    if (!CartellaProgramma::scegli(indicata))
        return errore(QStringLiteral("la cartella \"%1\" non esiste.").arg(stampabile(*indicata)));
    // A folder with no command after it is a usage error with status 2.
    if (tutti.isEmpty())
        return uso();
    const QString comando = tutti.first();
    const QStringList resto = tutti.mid(1);
    try {
        // report() is asked first, so a derived class can claim the report commands before the
        // plain ones. Here it always returns false.
        if (int esito = 0; report(comando, resto, esito))
            return esito;
        // A command is chosen by both its name and its argument count. A known name with the wrong
        // count matches nothing and falls through to uso() below.
        if (comando == QLatin1String("elenca") && resto.isEmpty())
            return elenca();
        if (comando == QLatin1String("crea") && resto.size() == 1)
            return crea(resto.first());
        if (comando == QLatin1String("conta") && resto.size() == 1)
            return conta(resto);
        if (comando == QLatin1String("mostra") && resto.size() == 2)
            return mostra(resto);
        if ((comando == QLatin1String("aggiungi") && resto.size() == 1) ||
            (comando == QLatin1String("scrivi") && resto.size() == 2))
            return registra(resto);
        if (comando == QLatin1String("elimina") && resto.size() == 2)
            return elimina(resto);
        if (comando == QLatin1String("cerca") && !resto.isEmpty())
            return cerca(resto);
        if (comando == QLatin1String("mancanti") && resto.size() == 1)
            return mancanti(resto);
        if (comando == QLatin1String("esporta") && resto.size() == 2)
            return esporta(resto);
        if (comando == QLatin1String("importa") && resto.size() == 2)
            return importa(resto);
        // A three-argument importa counts only when the first argument is exactly "--aggiungi".
        // Any other three-argument form falls through to uso().
        if (comando == QLatin1String("importa") && resto.size() == 3 &&
            resto.first() == QLatin1String("--aggiungi"))
            return aggiungiImportate(resto.mid(1));
        if (comando == QLatin1String("lacune") && resto.size() == 1)
            return lacune(resto);
        if (comando == QLatin1String("doppioni") && resto.size() == 1)
            return doppioni(resto);
    } catch (const ErroreArchivio& e) {
        // The core's messages quote names as given, so the whole message goes through
        // stampabile().
        return errore(stampabile(e.messaggio()));
    } catch (const ErroreImportazione& e) {
        return errore(stampabile(e.messaggio()));
    } catch (const ErroreEsportazione& e) {
        return errore(stampabile(e.messaggio()));
    } catch (const std::bad_alloc&) {
        // A list of a huge collection, say: the memory it held is free again here.
        return errore(QStringLiteral("memoria insufficiente per completare il comando."));
    }
    // Reached for an unknown command or a wrong argument count, which are reported the same way.
    return uso();
}

int ComandiCli::uso()
{
    QStringList campi;
    // The CAMPO list is built from the filter's boxes, so it always names exactly the options
    // leggiFiltri() accepts.
    for (int i = 0; i < FiltroSchede::NumeroCaselle; ++i)
        campi << QLatin1String(TSchedaFumetto::descrizione(FiltroSchede::campo(i)).nome);
    m_errori << "Uso: albografo-cli [--cartella DIR] COMANDO ...\n"
                "  albografo-cli elenca              le raccolte della cartella dei dati\n"
                "  albografo-cli crea NOME           crea una nuova raccolta vuota\n"
                "  albografo-cli conta FILE          numero di schede della raccolta\n"
                "  albografo-cli mostra FILE POS     la scheda POS come oggetto JSON\n"
                "  albografo-cli aggiungi FILE       accoda la scheda JSON letta dall'ingresso\n"
                "  albografo-cli scrivi FILE POS     sovrascrive la scheda POS con quella letta\n"
                "  albografo-cli elimina FILE POS    elimina la scheda POS; le seguenti, con le loro\n"
                "                                    foto, salgono di una posizione\n"
                "  albografo-cli cerca FILE [--CAMPO TESTO]...\n"
                "                                    le righe delle schede in cui ogni CAMPO dato\n"
                "                                    contiene il suo TESTO, in ordine alfabetico\n"
                "  albografo-cli mancanti FILE       le righe delle schede segnate come mancanti\n"
                "  albografo-cli esporta FILE OUT    esporta le schede nel foglio di calcolo OUT,\n"
                "                                    nel formato della sua estensione: .xls, .xlsx, .csv\n"
                "  albografo-cli importa NOME SORGENTE\n"
                "                                    crea la raccolta NOME dal foglio di calcolo SORGENTE\n"
                "                                    (.csv, .xlsx, .xls), una scheda per riga\n"
                "  albografo-cli importa --aggiungi NOME SORGENTE\n"
                "                                    aggiunge le schede di SORGENTE dopo l'ultima\n"
                "                                    della raccolta esistente NOME\n"
                "  albografo-cli lacune FILE         per ogni serie, i numeri non catalogati fra il più\n"
                "                                    basso e il più alto\n"
                "  albografo-cli doppioni FILE       le schede con la stessa serie e lo stesso numero,\n"
                "                                    un gruppo per albo\n"
                "  albografo-cli scheda FILE POS --pdf OUT.pdf\n"
                "                                    la stampa della scheda POS in un file PDF\n"
                "  cerca, mancanti e lacune con --pdf OUT.pdf scrivono la stampa delle righe in un file PDF\n"
                "CAMPO: "
             << campi.join(QStringLiteral(", ")) << "\n";
    m_errori.flush();
    // The usage text goes to standard error and the status is 2, which keeps it apart from
    // refusals (1).
    return 2;
}

int ComandiCli::errore(const QString& messaggio)
{
    // Names are quoted through stampabile(), so that any line break left is
    // the message's own, and stays.
    QStringList righe = messaggio.split(QLatin1Char('\n'));
    for (QString& riga : righe)
        riga = stampabile(riga);
    m_errori << "albografo-cli: " << righe.join(QLatin1Char('\n')) << '\n';
    m_errori.flush();
    return 1;
}

QString ComandiCli::problemaFile(const QString& percorso)
{
    // A directory or other non-regular path that exists gets its own message instead of "does not
    // exist". An empty result means the path exists and is a regular file.
    const QFileInfo info(percorso);
    if (!info.exists())
        return QStringLiteral("il file \"%1\" non esiste.").arg(stampabile(percorso));
    if (!info.isFile())
        return QStringLiteral("\"%1\" non è un file di raccolta.").arg(stampabile(percorso));
    return {};
}

QString ComandiCli::problemaFileDaScrivere(const QString& percorso)
{
    // The same test as the one that lists collections, which ignores case.
    if (!percorso.endsWith(QLatin1String(".fum"), Qt::CaseInsensitive))
        return QStringLiteral("\"%1\" non è una raccolta: si possono modificare soltanto i file .fum.")
            .arg(stampabile(percorso));
    // The extension test comes first, so "X.FUM" passes it and a missing "note.txt" is refused for
    // its extension, not for its absence.
    return problemaFile(percorso);
}

QString ComandiCli::stampabile(QString testo)
{
    // The parameter is taken by value, so this edits a private copy in place. For example, "a" ESC
    // "[2J" becomes "a" U+FFFD "[2J": the text stays readable but can no longer act on the
    // terminal.
    for (QChar& c : testo) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            c = QChar(QChar::ReplacementCharacter);
    }
    return testo;
}

QString ComandiCli::righeStampabili(const QString& messaggio)
{
    // Line breaks are made plain before the split. Each piece then holds no break of its own, and
    // stampabile() is left to neutralise only the control characters.
    QStringList righe = InterruzioniNormali(messaggio).split(QLatin1Char('\n'));
    for (QString& riga : righe)
        riga = stampabile(riga);
    return righe.join(QLatin1Char('\n'));
}

QString ComandiCli::problemaPosizione(const QString& testo, qint64 conteggio, qint64& posizione)
{
    bool numero = false;
    // QString::toLongLong sets the ok flag and returns 0 on failure, so posizione holds 0 whenever
    // the text is refused.
    posizione = testo.toLongLong(&numero);
    if (!numero)
        return QStringLiteral("la posizione \"%1\" non è un numero.").arg(stampabile(testo));
    // Positions are 1-based. With conteggio 5, "3" is accepted, while "0" and "6" get the range
    // message naming 1 to 5.
    if (posizione >= 1 && posizione <= conteggio)
        return {};
    // An empty collection has no valid range to name, so it gets its own message.
    if (conteggio == 0)
        return QStringLiteral("la posizione %1 non esiste: la raccolta è vuota.").arg(posizione);
    return QStringLiteral("la posizione %1 non esiste: la raccolta contiene le schede da 1 a %2.")
        .arg(posizione)
        .arg(conteggio);
}

QString ComandiCli::inJson(const TSchedaFumetto& scheda)
{
    // Keys in the order of the card, which QJsonObject would sort away.
    QString riga = QStringLiteral("{");
    for (int i = 0; i < TSchedaFumetto::NumeroCampi; ++i) {
        const Campo campo = TSchedaFumetto::campo(i);
        // QJsonDocument holds only an array or an object, so the text is wrapped in a one-element
        // array. The compact output, for example ["Tex"], loses its brackets at the mid() below,
        // leaving "Tex" with JSON escapes applied.
        const QByteArray valore =
            QJsonDocument(QJsonArray{scheda.testo(campo)}).toJson(QJsonDocument::Compact);
        if (i > 0)
            riga += QLatin1Char(',');
        // Keys come straight from the field descriptions and are not passed through the JSON
        // writer.
        riga += QStringLiteral("\"%1\":").arg(QLatin1String(TSchedaFumetto::descrizione(campo).nome));
        riga += QString::fromUtf8(valore.mid(1, valore.size() - 2));
    }
    // JSON escapes U+0000–U+001F itself; DEL and the C1 controls, which a
    // terminal may obey too, are escaped the same way: the card's text
    // survives, the terminal is not told anything.
    QString sicura;
    sicura.reserve(riga.size());
    for (const QChar c : riga) {
        if (c.unicode() >= 0x7F && c.unicode() <= 0x9F)
            sicura += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            sicura += c;
    }
    // The loop only copied the fields, so the closing brace is added here.
    return sicura + QLatin1Char('}');
}

QString ComandiCli::problemaIngresso(TSchedaFumetto& scheda)
{
    // QFile is opened on the C stdin handle, and readAll() reads until end of input.
    QFile ingresso;
    if (!ingresso.open(stdin, QIODevice::ReadOnly))
        return QStringLiteral("impossibile leggere l'ingresso.");
    // One line, which may quote a key of the input.
    if (QString problema = SchedaJson::leggi(ingresso.readAll(), scheda); !problema.isEmpty())
        return stampabile(problema);
    // The editor's rule: no card without title, number and author.
    if (const std::optional<Campo> vuoto = CampiObbligatori::primoVuoto(scheda))
        return CampiObbligatori::avviso(*vuoto);
    return QString();
}

// Arguments are read in pairs. For example, ["--Titolo","Tex"] sets the box of the Titolo field to
// "Tex", provided that field is one of the filter's boxes. An unknown option, or an option with no
// value after it, is a usage error. An empty list is accepted and leaves the filter untouched.
bool ComandiCli::leggiFiltri(const QStringList& opzioni, FiltroSchede& filtro)
{
    QHash<QString, int> caselle;
    for (int i = 0; i < FiltroSchede::NumeroCaselle; ++i)
        caselle.insert(QStringLiteral("--") +
                           QLatin1String(TSchedaFumetto::descrizione(FiltroSchede::campo(i)).nome),
                       i);
    for (qsizetype i = 0; i < opzioni.size(); i += 2) {
        const int casella = caselle.value(opzioni[i], -1);
        if (casella < 0 || i + 1 == opzioni.size())
            return false;
        // Given twice, an option is unknown the second time.
        caselle.remove(opzioni[i]);
        filtro.impostaTesto(casella, opzioni[i + 1]);
    }
    return true;
}

void ComandiCli::stampa(const ElencoCompatto& elenco)
{
    for (qsizetype i = 0; i < elenco.size(); ++i) {
        // Each line goes through stampabile(), so a card's text cannot fake a line of output.
        m_uscita << stampabile(elenco.riga(i)) << '\n';
        // Output that has stopped going anywhere is not worth building.
        if (m_uscita.status() != QTextStream::Ok)
            return;
    }
}

int ComandiCli::conta(const QStringList& argomenti)
{
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    ArchivioSchede archivio;
    // The archive is opened only after problemaFile() has passed. Errors while opening or counting
    // are thrown and caught in eseguiComando().
    archivio.ApriArchivio(argomenti[0], ArchivioSchede::Modo::SolaLettura);
    m_uscita << archivio.ContaSchede() << '\n';
    archivio.ChiudiArchivio();
    return 0;
}

int ComandiCli::mostra(const QStringList& argomenti)
{
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    ArchivioSchede archivio;
    archivio.ApriArchivio(argomenti[0], ArchivioSchede::Modo::SolaLettura);
    qint64 posizione = 0;
    // The position is checked against the current count before any read.
    if (const QString problema = problemaPosizione(argomenti[1], archivio.ContaSchede(), posizione);
        !problema.isEmpty())
        return errore(problema);
    TSchedaFumetto scheda;
    archivio.LeggiScheda(posizione, scheda);
    archivio.ChiudiArchivio();
    // The card is printed only after the archive is closed.
    m_uscita << inJson(scheda) << '\n';
    return 0;
}

int ComandiCli::registra(const QStringList& argomenti)
{
    TSchedaFumetto scheda;
    // The target file is checked before standard input is read, so a wrong path fails without
    // consuming the input.
    QString problema = problemaFileDaScrivere(argomenti[0]);
    if (problema.isEmpty())
        problema = problemaIngresso(scheda);
    if (!problema.isEmpty())
        return errore(problema);
    ArchivioSchede archivio;
    // The archive is opened in its default mode here, not SolaLettura, because this command
    // writes.
    archivio.ApriArchivio(argomenti[0]);
    qint64 posizione = 0;
    // One argument means aggiungi: the card is appended and AccodaScheda gives back its new
    // position. Two arguments means scrivi: the given position is checked and then overwritten.
    if (argomenti.size() == 1) {
        posizione = archivio.AccodaScheda(scheda);
    } else {
        problema = problemaPosizione(argomenti[1], archivio.ContaSchede(), posizione);
        if (!problema.isEmpty())
            return errore(problema);
        archivio.ScriviScheda(posizione, scheda);
    }
    archivio.ChiudiArchivio();
    m_uscita << posizione << '\n';
    // By now the card is already stored, so the error message says it was saved and where, not
    // only that output failed.
    if (!uscitaScritta())
        return errore(QStringLiteral("la scheda è stata salvata nella posizione %1, ma non è stato possibile "
                                     "scrivere la posizione sull'uscita standard.")
                          .arg(posizione));
    return 0;
}

int ComandiCli::elimina(const QStringList& argomenti)
{
    if (const QString problema = problemaFileDaScrivere(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    ArchivioSchede archivio;
    archivio.ApriArchivio(argomenti[0]);
    qint64 posizione = 0;
    if (const QString problema = problemaPosizione(argomenti[1], archivio.ContaSchede(), posizione);
        !problema.isEmpty())
        return errore(problema);
    // The photos are named after the collection, whose name the file's is.
    const ArchivioSchede::Eliminata eliminata =
        archivio.EliminaScheda(posizione, Raccolte::nomeRaccolta(QFileInfo(argomenti[0]).fileName()));
    // The count is taken after the deletion, so it is the number of cards left.
    const qint64 rimaste = archivio.ContaSchede();
    archivio.ChiudiArchivio();
    // Title and number are joined and trimmed. For example, "Tex" and "12" give "Tex 12", and a
    // card with both empty gives an empty text.
    const QString titolo = Rifila(eliminata.scheda.testo(Campo::Titolo) + QLatin1Char(' ') +
                                  eliminata.scheda.testo(Campo::Numero));
    QString riga = QStringLiteral("Scheda %1 eliminata: %2. ").arg(posizione).arg(stampabile(titolo));
    // The phrase is chosen by count: 0 says the collection is empty, 1 uses the singular, and
    // anything more uses the plural with the number.
    if (rimaste == 0)
        riga += QStringLiteral("La raccolta ora è vuota.");
    else if (rimaste == 1)
        riga += QStringLiteral("Resta 1 scheda.");
    else
        riga += QStringLiteral("Restano %1 schede.").arg(rimaste);
    m_uscita << riga << '\n';
    // An empty cartellaFoto means no photo was moved, so no second line is printed.
    if (!eliminata.cartellaFoto.isEmpty())
        m_uscita << QStringLiteral(
                        "La foto di copertina della scheda è stata spostata nella cartella \"%1\".")
                        .arg(stampabile(QDir::toNativeSeparators(eliminata.cartellaFoto)))
                 << '\n';
    if (!uscitaScritta())
        return errore(QStringLiteral("la scheda %1 è stata eliminata, ma non è stato possibile scrivere il "
                                     "messaggio sull'uscita standard.")
                          .arg(posizione));
    return 0;
}

int ComandiCli::elenca()
{
    // Prints one collection per line, through stampabile().
    for (const QString& nomeFile : Raccolte::elenco())
        m_uscita << stampabile(Raccolte::nomeRaccolta(nomeFile)) << '\n';
    return 0;
}

int ComandiCli::crea(const QString& nome)
{
    // The name is trimmed before it is checked. For example, "  Tex " is checked, created and
    // reported as "Tex".
    const QString rifilato = Rifila(nome);
    const Raccolte::EsitoNome esito = Raccolte::verificaNome(rifilato);
    if (esito != Raccolte::EsitoNome::Valido)
        return errore(Raccolte::avvisoRigaDiComando(esito, stampabile(rifilato)));
    // The message quotes the program folder, whatever characters its path holds.
    m_uscita << righeStampabili(Raccolte::crea(rifilato)) << '\n';
    if (!uscitaScritta())
        return errore(QStringLiteral("la raccolta di fumetti \"%1\" è stata creata, ma non è stato possibile "
                                     "scrivere il messaggio sull'uscita standard.")
                          .arg(stampabile(rifilato)));
    return 0;
}

int ComandiCli::cerca(const QStringList& argomenti)
{
    // FILE comes first; an option in its place means it was left out.
    FiltroSchede filtro;
    // The filter is parsed before the file is checked, so a usage error is reported even when FILE
    // does not exist.
    if (argomenti[0].startsWith(QLatin1String("--")) || !leggiFiltri(argomenti.mid(1), filtro))
        return uso();
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    stampa(RicercaSchede::elencoCerca(argomenti[0], filtro));
    return 0;
}

int ComandiCli::mancanti(const QStringList& argomenti)
{
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    stampa(RicercaSchede::elencoMancanti(argomenti[0]));
    return 0;
}

int ComandiCli::esporta(const QStringList& argomenti)
{
    // The format comes from OUT's extension, and an unknown extension is a usage error before FILE
    // is even looked at.
    const std::optional<Esportazione::Formato> formato = Esportazione::formato(argomenti[1]);
    if (!formato)
        return uso();
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    // The window exports what it could read; a tool that did so would report a
    // cut export as done.
    ModelloEsportazione modello;
    // The export goes ahead only when every row was read. A partial read ends the command with the
    // reader's error, and OUT is not written.
    if (const RigheGriglia::Lettura lettura =
            modello.riempi(argomenti[0], {}, ArchivioSchede::Modo::SolaLettura);
        lettura.esito != RigheGriglia::Esito::Completa)
        return errore(lettura.errore);
    Esportazione::esporta(modello, argomenti[1], *formato);
    return 0;
}

int ComandiCli::importa(const QStringList& argomenti)
{
    // The name is trimmed and checked before the source is looked at, so an invalid name is
    // reported even if the source is missing.
    const QString nome = Rifila(argomenti[0]);
    const QString& sorgente = argomenti[1];
    const Raccolte::EsitoNome esito = Raccolte::verificaNome(nome);
    if (esito != Raccolte::EsitoNome::Valido)
        return errore(Raccolte::avvisoRigaDiComando(esito, stampabile(nome)));
    // The format is judged from the source's extension alone, and an unknown one is a usage error.
    if (!Importazione::formato(sorgente))
        return uso();
    if (!QFileInfo::exists(sorgente))
        return errore(QStringLiteral("il file \"%1\" non esiste.").arg(stampabile(sorgente)));
    const std::optional<RiepilogoImportazione> riepilogo = Importazione::importa(sorgente, nome);
    // Column titles come from the spreadsheet: its line breaks stay, nothing of it drives the terminal.
    m_uscita << righeStampabili(
                    Importazione::messaggioRiuscita(stampabile(nome), stampabile(sorgente), *riepilogo))
             << '\n';
    if (!uscitaScritta())
        return errore(
            QStringLiteral("la raccolta di fumetti \"%1\" è stata creata dal file \"%2\" (%3), ma non "
                           "è stato possibile scrivere il messaggio sull'uscita standard.")
                .arg(stampabile(nome), stampabile(QFileInfo(sorgente).fileName()),
                     stampabile(riepilogo->testo())));
    return 0;
}

int ComandiCli::aggiungiImportate(const QStringList& argomenti)
{
    const QString nome = Rifila(argomenti[0]);
    const QString& sorgente = argomenti[1];
    // Unlike importa, the collection must already exist, and its name is trimmed before the
    // lookup.
    if (!Raccolte::esiste(nome))
        return errore(Raccolte::inesistente(stampabile(nome)));
    if (!Importazione::formato(sorgente))
        return uso();
    if (!QFileInfo::exists(sorgente))
        return errore(QStringLiteral("il file \"%1\" non esiste.").arg(stampabile(sorgente)));
    const std::optional<RiepilogoImportazione> riepilogo = Importazione::aggiungi(sorgente, nome);
    m_uscita << righeStampabili(
                    Importazione::messaggioRiuscita(stampabile(nome), stampabile(sorgente), *riepilogo))
             << '\n';
    if (!uscitaScritta())
        return errore(QStringLiteral("alla raccolta di fumetti \"%1\" sono state aggiunte le schede del file "
                                     "\"%2\" (%3), ma non è stato possibile scrivere il messaggio "
                                     "sull'uscita standard.")
                          .arg(stampabile(nome), stampabile(QFileInfo(sorgente).fileName()),
                               stampabile(riepilogo->testo())));
    return 0;
}

int ComandiCli::lacune(const QStringList& argomenti)
{
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    const std::optional<Lacune> lacune = Lacune::calcola(argomenti[0]);
    for (const SerieIncompleta& serie : lacune->serie()) {
        m_uscita << stampabile(serie.riga()) << '\n';
        // After a failed write the rest of the series is skipped. The 0 returned here is then
        // turned into 1 by esegui().
        if (m_uscita.status() != QTextStream::Ok)
            return 0;
    }
    // The summary follows the series after a blank line.
    m_uscita << '\n' << lacune->riepilogo() << '\n';
    return 0;
}

int ComandiCli::doppioni(const QStringList& argomenti)
{
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    const std::optional<Doppioni> doppioni = Doppioni::calcola(argomenti[0]);
    // Each group line goes through stampabile(), and a failed write stops the listing the same way
    // as in lacune().
    for (const QString& riga : doppioni->righe()) {
        m_uscita << stampabile(riga) << '\n';
        if (m_uscita.status() != QTextStream::Ok)
            return 0;
    }
    m_uscita << '\n' << doppioni->riepilogo() << '\n';
    return 0;
}

bool ComandiCli::report(const QString&, const QStringList&, int&)
{
    // This class draws no report, so every command continues to the plain commands.
    return false;
}
