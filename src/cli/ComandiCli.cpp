#include "ComandiCli.h"

#include "app/ImpostazioniFormato.h"
#include "collections/Raccolte.h"
#include "editor/Foto.h"
#include "output/ErroreEsportazione.h"
#include "output/ErroreReport.h"
#include "output/Esportazione.h"
#include "output/ModelloEsportazione.h"
#include "output/ReportRiepilogo.h"
#include "output/ReportScheda.h"
#include "search/FiltroSchede.h"
#include "search/RicercaSchede.h"
#include "storage/ArchivioSchede.h"
#include "storage/CartellaProgramma.h"
#include "storage/ErroreArchivio.h"
#include "storage/TSchedaFumetto.h"
#include "storage/Testo.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

ComandiCli::ComandiCli(QTextStream& uscita, QTextStream& errori) : m_uscita(uscita), m_errori(errori) {}

int ComandiCli::esegui(const QStringList& argomenti)
{
    QStringList tutti = argomenti;
    if (tutti.size() >= 2 && tutti.first() == QLatin1String("--cartella")) {
        if (!QFileInfo(tutti[1]).isDir())
            return errore(QStringLiteral("la cartella \"%1\" non esiste.").arg(tutti[1]));
        CartellaProgramma::imposta(tutti[1]);
        tutti = tutti.mid(2);
    }
    if (tutti.isEmpty())
        return uso();
    const QString comando = tutti.first();
    const QStringList resto = tutti.mid(1);
    try {
        if (int esito = 0; report(comando, resto, esito))
            return esito;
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
        if (comando == QLatin1String("cerca") && !resto.isEmpty())
            return cerca(resto);
        if (comando == QLatin1String("mancanti") && resto.size() == 1)
            return mancanti(resto);
        if (comando == QLatin1String("esporta") && resto.size() == 2)
            return esporta(resto);
    } catch (const ErroreArchivio& e) {
        return errore(e.messaggio());
    } catch (const ErroreEsportazione& e) {
        return errore(e.messaggio());
    }
    return uso();
}

int ComandiCli::uso()
{
    QStringList campi;
    for (int i = 0; i < FiltroSchede::NumeroCaselle; ++i)
        campi << QLatin1String(TSchedaFumetto::descrizione(FiltroSchede::campo(i)).nome);
    m_errori << "Uso: albografo-cli [--cartella DIR] COMANDO ...\n"
                "  albografo-cli elenca              le raccolte della cartella del programma\n"
                "  albografo-cli crea NOME           crea una nuova raccolta vuota\n"
                "  albografo-cli conta FILE          numero di schede della raccolta\n"
                "  albografo-cli mostra FILE POS     la scheda POS come oggetto JSON\n"
                "  albografo-cli aggiungi FILE       accoda la scheda JSON letta dall'ingresso\n"
                "  albografo-cli scrivi FILE POS     sovrascrive la scheda POS con quella letta\n"
                "  albografo-cli cerca FILE [--CAMPO TESTO]...\n"
                "                                    le righe delle schede in cui ogni CAMPO dato\n"
                "                                    contiene il suo TESTO, in ordine alfabetico\n"
                "  albografo-cli mancanti FILE       le righe delle schede segnate come mancanti\n"
                "  albografo-cli esporta FILE OUT    esporta le schede nel foglio di calcolo OUT,\n"
                "                                    nel formato della sua estensione: .xls, .xlsx, .csv\n"
                "  albografo-cli scheda FILE POS --pdf OUT.pdf\n"
                "                                    la stampa della scheda POS in un file PDF\n"
                "  cerca e mancanti con --pdf OUT.pdf scrivono la stampa delle righe in un file PDF\n"
                "CAMPO: "
             << campi.join(QStringLiteral(", ")) << "\n";
    m_errori.flush();
    return 2;
}

int ComandiCli::errore(const QString& messaggio)
{
    m_errori << "albografo-cli: " << messaggio << '\n';
    m_errori.flush();
    return 1;
}

QString ComandiCli::problemaFile(const QString& percorso)
{
    const QFileInfo info(percorso);
    if (!info.exists())
        return QStringLiteral("il file \"%1\" non esiste.").arg(percorso);
    if (!info.isFile())
        return QStringLiteral("\"%1\" non è un file di raccolta.").arg(percorso);
    return {};
}

QString ComandiCli::problemaPosizione(const QString& testo, qint64 conteggio, qint64& posizione)
{
    bool numero = false;
    posizione = testo.toLongLong(&numero);
    if (!numero)
        return QStringLiteral("la posizione \"%1\" non è un numero.").arg(testo);
    if (posizione >= 1 && posizione <= conteggio)
        return {};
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
        const QByteArray valore =
            QJsonDocument(QJsonArray{scheda.testo(campo)}).toJson(QJsonDocument::Compact);
        if (i > 0)
            riga += QLatin1Char(',');
        riga += QStringLiteral("\"%1\":").arg(QLatin1String(TSchedaFumetto::descrizione(campo).nome));
        riga += QString::fromUtf8(valore.mid(1, valore.size() - 2));
    }
    return riga + QLatin1Char('}');
}

QString ComandiCli::problemaIngresso(TSchedaFumetto& scheda)
{
    QFile ingresso;
    if (!ingresso.open(stdin, QIODevice::ReadOnly))
        return QStringLiteral("impossibile leggere l'ingresso.");
    QJsonParseError esito;
    const QJsonDocument documento = QJsonDocument::fromJson(ingresso.readAll(), &esito);
    if (esito.error != QJsonParseError::NoError)
        return QStringLiteral("il JSON in ingresso non è valido: %1 (carattere %2).")
            .arg(esito.errorString())
            .arg(esito.offset);
    if (!documento.isObject())
        return QStringLiteral("l'ingresso deve essere un oggetto JSON.");

    const QJsonObject oggetto = documento.object();
    QHash<QString, Campo> campi;
    for (int i = 0; i < TSchedaFumetto::NumeroCampi; ++i)
        campi.insert(QLatin1String(TSchedaFumetto::descrizione(TSchedaFumetto::campo(i)).nome),
                     TSchedaFumetto::campo(i));
    for (auto it = oggetto.begin(); it != oggetto.end(); ++it) {
        if (!campi.contains(it.key()))
            return QStringLiteral("la chiave \"%1\" non è un campo della scheda.").arg(it.key());
        if (!it.value().isString())
            return QStringLiteral("il valore di \"%1\" deve essere un testo.").arg(it.key());
    }
    scheda.svuota();
    for (auto it = campi.cbegin(); it != campi.cend(); ++it)
        scheda.impostaTesto(it.value(), oggetto.value(it.key()).toString());
    return {};
}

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

void ComandiCli::stampa(const QList<VoceRiepilogo>& voci)
{
    for (const VoceRiepilogo& voce : voci)
        m_uscita << voce.riga << '\n';
}

int ComandiCli::conta(const QStringList& argomenti)
{
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    ArchivioSchede archivio;
    archivio.ApriArchivio(argomenti[0]);
    m_uscita << archivio.ContaSchede() << '\n';
    archivio.ChiudiArchivio();
    return 0;
}

int ComandiCli::mostra(const QStringList& argomenti)
{
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    ArchivioSchede archivio;
    archivio.ApriArchivio(argomenti[0]);
    qint64 posizione = 0;
    if (const QString problema = problemaPosizione(argomenti[1], archivio.ContaSchede(), posizione);
        !problema.isEmpty())
        return errore(problema);
    TSchedaFumetto scheda;
    archivio.LeggiScheda(posizione, scheda);
    archivio.ChiudiArchivio();
    m_uscita << inJson(scheda) << '\n';
    return 0;
}

int ComandiCli::registra(const QStringList& argomenti)
{
    TSchedaFumetto scheda;
    QString problema = problemaFile(argomenti[0]);
    if (problema.isEmpty())
        problema = problemaIngresso(scheda);
    if (!problema.isEmpty())
        return errore(problema);
    ArchivioSchede archivio;
    archivio.ApriArchivio(argomenti[0]);
    qint64 posizione = 0;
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
    return 0;
}

int ComandiCli::elenca()
{
    for (const QString& nomeFile : Raccolte::elenco())
        m_uscita << Raccolte::nomeRaccolta(nomeFile) << '\n';
    return 0;
}

int ComandiCli::crea(const QString& nome)
{
    const QString rifilato = Rifila(nome);
    const Raccolte::EsitoNome esito = Raccolte::verificaNome(rifilato);
    if (esito != Raccolte::EsitoNome::Valido)
        return errore(InterruzioniNormali(Raccolte::avviso(esito)));
    Raccolte::crea(rifilato);
    m_uscita << InterruzioniNormali(Raccolte::messaggioCreata()) << '\n';
    return 0;
}

int ComandiCli::cerca(const QStringList& argomenti)
{
    // FILE comes first; an option in its place means it was left out.
    FiltroSchede filtro;
    if (argomenti[0].startsWith(QLatin1String("--")) || !leggiFiltri(argomenti.mid(1), filtro))
        return uso();
    // A reading command never creates the file, as opening the store would.
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    stampa(*RicercaSchede::cerca(argomenti[0], filtro));
    return 0;
}

int ComandiCli::mancanti(const QStringList& argomenti)
{
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    stampa(*RicercaSchede::mancanti(argomenti[0]));
    return 0;
}

int ComandiCli::esporta(const QStringList& argomenti)
{
    const std::optional<Esportazione::Formato> formato = Esportazione::formato(argomenti[1]);
    if (!formato)
        return uso();
    if (const QString problema = problemaFile(argomenti[0]); !problema.isEmpty())
        return errore(problema);
    // The window exports what it could read; a tool that did so would report a
    // cut export as done.
    ModelloEsportazione modello;
    if (const RigheGriglia::Lettura lettura = modello.riempi(argomenti[0]);
        lettura.esito != RigheGriglia::Esito::Completa)
        return errore(lettura.errore);
    Esportazione::esporta(modello, argomenti[1], *formato);
    return 0;
}

bool ComandiCli::report(const QString& comando, const QStringList& argomenti, int& esito)
{
    const QString opzione = QStringLiteral("--pdf");
    if (comando == QLatin1String("scheda")) {
        esito = argomenti.size() == 4 && argomenti[2] == opzione
                    ? schedaPdf(argomenti[0], argomenti[1], argomenti[3])
                    : uso();
        return true;
    }
    if (comando == QLatin1String("mancanti") && argomenti.size() == 3 && argomenti[1] == opzione) {
        esito = mancantiPdf(argomenti[0], argomenti[2]);
        return true;
    }
    // cerca FILE [--CAMPO TESTO]... with --pdf OUT in place of any pair.
    if (comando == QLatin1String("cerca"))
        for (qsizetype i = 1; i + 1 < argomenti.size(); i += 2)
            if (argomenti[i] == opzione) {
                QStringList opzioni = argomenti.mid(1);
                opzioni.remove(i - 1, 2);
                esito = cercaPdf(argomenti[0], opzioni, argomenti[i + 1]);
                return true;
            }
    return false;
}

int ComandiCli::scriviPdf(const ReportPreparato& report, const QString& pdf)
{
    try {
        report.scriviPdf(pdf);
    } catch (const ErroreReport& e) {
        return errore(e.messaggio());
    }
    return 0;
}

int ComandiCli::schedaPdf(const QString& file, const QString& posizione, const QString& pdf)
{
    if (const QString problema = problemaFile(file); !problema.isEmpty())
        return errore(problema);
    ArchivioSchede archivio;
    archivio.ApriArchivio(file);
    qint64 numero = 0;
    if (const QString problema = problemaPosizione(posizione, archivio.ContaSchede(), numero);
        !problema.isEmpty())
        return errore(problema);
    TSchedaFumetto scheda;
    archivio.LeggiScheda(numero, scheda);
    archivio.ChiudiArchivio();

    // The photo the editor would show: by the collection's name and the
    // card's position, in the program folder. Without one the photo area
    // stays white, where the editor would show its blank picture.
    const QString nome = QFileInfo(file).completeBaseName();
    const Foto foto = Foto::leggi(CartellaProgramma::percorsoFoto(nome, QString::number(numero)));
    ImpostazioniFormato::applica();
    ReportScheda report;
    try {
        report.riempi(nome, scheda, foto);
    } catch (const ErroreReport& e) {
        return errore(e.messaggio());
    }
    return scriviPdf(report.prepara(), pdf);
}

int ComandiCli::cercaPdf(const QString& file, const QStringList& opzioni, const QString& pdf)
{
    FiltroSchede filtro;
    if (file.startsWith(QLatin1String("--")) || !leggiFiltri(opzioni, filtro))
        return uso();
    if (const QString problema = problemaFile(file); !problema.isEmpty())
        return errore(problema);
    ImpostazioniFormato::applica();
    ReportRiepilogo report;
    report.riempi(ReportRiepilogo::TitoloRicerca, *RicercaSchede::cerca(file, filtro));
    return scriviPdf(report.prepara(), pdf);
}

int ComandiCli::mancantiPdf(const QString& file, const QString& pdf)
{
    if (const QString problema = problemaFile(file); !problema.isEmpty())
        return errore(problema);
    ImpostazioniFormato::applica();
    ReportRiepilogo report;
    report.riempi(ReportRiepilogo::TitoloMancanti, *RicercaSchede::mancanti(file));
    return scriviPdf(report.prepara(), pdf);
}
