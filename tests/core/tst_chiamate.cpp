// The system calls behind saves and reads, watched with strace: a save is
// reported only after its data and the names it made are synced, and a
// reading command opens for reading only and creates nothing.
#include "core/storage/GiornaleScheda.h"
#include "core/storage/TSchedaFumetto.h"
#include "support/FileProva.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// argomenti also ends with " = " and the return value, so a search can match a result as well as
// an argument.
struct Chiamata
{
    QString nome;
    QString argomenti; // as strace shows them, descriptors followed by <their path>
};

struct Traccia
{
    // Exit code of the traced program; stays -1 until it is set.
    int codice = -1;
    // In trace order, so the index of a call gives its position relative to the others.
    QList<Chiamata> chiamate;

    // The first call from posizione on whose name is nome and whose arguments
    // contain every text of parti; -1 when there is none.
    qsizetype trova(const QString& nome, const QStringList& parti, qsizetype posizione = 0) const
    {
        // A negative start is clamped to 0, so passing on a -1 from an earlier failed search scans
        // from the beginning.
        for (qsizetype i = std::max<qsizetype>(posizione, 0); i < chiamate.size(); ++i) {
            if (chiamate[i].nome != nome)
                continue;
            // An empty parti matches every call with that name, because std::all_of is true on an
            // empty range.
            if (std::all_of(parti.cbegin(), parti.cend(),
                            [&](const QString& p) { return chiamate[i].argomenti.contains(p); }))
                return i;
        }
        return -1;
    }
};

// The strace filter: only calls that open, create, write, sync, remove, link, rename or make
// folders are logged.
const QString Chiamate = QStringLiteral(
    "trace=open,openat,creat,write,pwrite64,pwritev,fsync,fdatasync,unlink,unlinkat,rename,renameat,"
    "renameat2,linkat,mkdir,mkdirat");

// Runs a program under strace; nothing when strace cannot trace here.
std::optional<Traccia> SottoStrace(const QString& programma, const QStringList& argomenti,
                                   const QByteArray& ingresso = {})
{
    // Holds the log and removes it on return, after it has been parsed.
    QTemporaryDir cartella;
    const QString registro = cartella.filePath(QStringLiteral("strace.txt"));
    QProcess processo;
    // LeakSanitizer cannot run under a tracer.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    processo.setProcessEnvironment(ambiente);
    // -y shows each descriptor with its path in angle brackets, -qq drops attach and exit
    // messages, and -o keeps the log apart from the program's own output.
    processo.start(QStringLiteral("strace"),
                   QStringList{"-y", "-qq", "-e", Chiamate, "-o", registro, programma} + argomenti);
    // The input goes to stdin, which is then closed so that a program reading to the end of input
    // can finish.
    processo.write(ingresso);
    processo.closeWriteChannel();
    // A run longer than 60 seconds or a crash gives nothing. A non-zero exit code is kept in
    // codice instead.
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    QFile file(registro);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Traccia traccia;
    traccia.codice = processo.exitCode();
    // Captures the call name, its arguments and the result after "=". The greedy (.*) reaches the
    // last ")" before " = ".
    static const QRegularExpression riga(QStringLiteral(R"(^(\w+)\((.*)\)\s+=\s+(\S+))"));
    for (const QByteArray& testo : file.readAll().split('\n')) {
        const QRegularExpressionMatch m = riga.match(QString::fromUtf8(testo));
        // Failed calls, whose result starts with '-', and lines that do not match are dropped, so
        // trova sees only calls that succeeded.
        if (m.hasMatch() && !m.captured(3).startsWith(QLatin1Char('-')))
            traccia.chiamate.append({m.captured(1), m.captured(2) + QStringLiteral(" = ") + m.captured(3)});
    }
    return traccia;
}

} // namespace

class TstChiamate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void salvataggioSincronizzato_data();
    void salvataggioSincronizzato();
    void lettureSenzaScritture_data();
    void lettureSenzaScritture();
    void raccoltaCreataSincronizzata();
    void raccoltaEliminataSincronizzata();
    void fotoEAllegatiSincronizzati_data();
    void fotoEAllegatiSincronizzati();
    void usciteSincronizzate_data();
    void usciteSincronizzate();

private:
    // One folder for the whole test case. init() rewrites Raccolta.fum in it before every test.
    QTemporaryDir m_cartella;
    QString m_file;
};

void TstChiamate::initTestCase()
{
    QProcess prova;
    // A quick probe: strace must both start and be able to trace a child here.
    prova.start(QStringLiteral("strace"), {"-o", "/dev/null", "true"});
    // Skips every test of the case instead of failing each one.
    if (!prova.waitForFinished(10000) || prova.exitCode() != 0)
        QSKIP("strace is missing or cannot trace processes here.");
}

void TstChiamate::init()
{
    QVERIFY(m_cartella.isValid());
    m_file = m_cartella.filePath(QStringLiteral("Raccolta.fum"));
    // A single card titled Tex and marked as missing; its raw bytes, TSchedaFumetto::Dimensione
    // long, make up the whole file.
    TSchedaFumetto scheda;
    scheda.impostaTesto(Campo::Titolo, QStringLiteral("Tex"));
    scheda.impostaTesto(Campo::Mancante, TSchedaFumetto::Si);
    QVERIFY(ScriviFile(m_file,
                       QByteArray(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione)));
}

void TstChiamate::salvataggioSincronizzato_data()
{
    QTest::addColumn<QStringList>("argomenti"); // FILE stands for the collection
    QTest::addColumn<QString>("uscita");

    // The collection has one card, so aggiungi prints 2, while scrivi overwrites card 1 and prints
    // 1. The output is given as strace quotes it.
    QTest::newRow("aggiungi") << QStringList{"aggiungi", "FILE"} << "\"2\\n\"";
    QTest::newRow("scrivi") << QStringList{"scrivi", "FILE", "1"} << "\"1\\n\"";
}

void TstChiamate::salvataggioSincronizzato()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QString, uscita);
    // Only an argument that is exactly FILE is replaced.
    argomenti.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    // The card's fields are read as JSON from stdin.
    const auto traccia = SottoStrace(QStringLiteral(ALBOGRAFO_CLI), argomenti,
                                     R"({"Titolo":"Zagor","Numero":"1","Autore":"Nolitta"})");
    QVERIFY(traccia);
    QCOMPARE(traccia->codice, 0);

    // With -y a descriptor shows as <path>, so ending the text with '>' matches only calls on that
    // exact file, not on a longer path that starts with it.
    const QString file = m_file + QLatin1Char('>');
    const QString giornale = GiornaleScheda::percorso(m_file) + QLatin1Char('>');
    const QString cartella = m_cartella.path() + QLatin1Char('>');
    // The journal, synced with the name that makes it findable…
    const qsizetype giornaleScritto = traccia->trova("pwrite64", {giornale, "3699"});
    const qsizetype giornaleSincronizzato = traccia->trova("fdatasync", {giornale}, giornaleScritto);
    const qsizetype nomeSincronizzato = traccia->trova("fsync", {cartella}, giornaleSincronizzato);
    // …then the card, synced…
    const qsizetype scheda = traccia->trova("pwrite64", {file, "3651"}, nomeSincronizzato);
    const qsizetype schedaSincronizzata = traccia->trova("fdatasync", {file}, scheda);
    // …then the journal goes, and only then is the save reported.
    const qsizetype rimosso =
        traccia->trova("unlink", {GiornaleScheda::percorso(m_file) + QLatin1Char('"')}, schedaSincronizzata);
    // "1<" is descriptor 1, standard output, as -y shows it.
    const qsizetype riferito = traccia->trova("write", {"1<", uscita}, rimosso);
    // Each search starts where the previous match was found, and the strict comparisons also fail
    // when a step is missing (-1) or when the same call matched two steps.
    QVERIFY(giornaleScritto >= 0);
    QVERIFY(giornaleSincronizzato > giornaleScritto);
    QVERIFY(nomeSincronizzato > giornaleSincronizzato);
    QVERIFY(scheda > nomeSincronizzato);
    QVERIFY(schedaSincronizzata > scheda);
    QVERIFY(rimosso > schedaSincronizzata);
    QVERIFY(riferito > rimosso);
    // Nothing else touched the card before it was reported.
    QCOMPARE(traccia->trova("pwrite64", {file}, scheda + 1), -1);
}

void TstChiamate::lettureSenzaScritture_data()
{
    QTest::addColumn<QStringList>("argomenti"); // FILE stands for the collection, OUT for an output file

    QTest::newRow("conta") << QStringList{"conta", "FILE"};
    QTest::newRow("mostra") << QStringList{"mostra", "FILE", "1"};
    QTest::newRow("cerca") << QStringList{"cerca", "FILE", "--Titolo", "Tex"};
    QTest::newRow("mancanti") << QStringList{"mancanti", "FILE"};
    QTest::newRow("esporta") << QStringList{"esporta", "FILE", "OUT.csv"};
    QTest::newRow("scheda --pdf") << QStringList{"scheda", "FILE", "1", "--pdf", "OUT.pdf"};
    QTest::newRow("cerca --pdf") << QStringList{"cerca", "FILE", "--pdf", "OUT.pdf"};
    QTest::newRow("mancanti --pdf") << QStringList{"mancanti", "FILE", "--pdf", "OUT.pdf"};
}

void TstChiamate::lettureSenzaScritture()
{
    QFETCH(QStringList, argomenti);
    argomenti.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    // The OUT prefix is replaced and the extension kept; for example OUT.csv becomes
    // <cartella>/Raccolta.csv.
    argomenti.replaceInStrings(QRegularExpression("^OUT"), m_cartella.filePath(QStringLiteral("Raccolta")));
    // The bytes before the run, compared at the end to show the file was not changed.
    const QByteArray prima = LeggiFile(m_file);
    const auto traccia = SottoStrace(QStringLiteral(ALBOGRAFO_CLI), argomenti);
    QVERIFY(traccia);
    QCOMPARE(traccia->codice, 0);
    // The path in quotes matches the collection itself and not a longer path that starts with it.
    const QString nome = QLatin1Char('"') + m_file + QLatin1Char('"');
    const qsizetype apertura = traccia->trova("openat", {nome});
    QVERIFY(apertura >= 0);
    // Every successful open of the collection is checked, walking forward from the first.
    for (qsizetype i = apertura; i >= 0; i = traccia->trova("openat", {nome}, i + 1)) {
        const QString& argomenti = traccia->chiamate[i].argomenti;
        QVERIFY2(argomenti.contains(QStringLiteral("O_RDONLY")), qPrintable(argomenti));
        QVERIFY2(!argomenti.contains(QStringLiteral("O_CREAT")), qPrintable(argomenti));
    }
    // The '>' form counts only writes through a descriptor on the collection, not writes to stdout
    // or to the output file.
    for (const char* scrittura : {"write", "pwrite64", "fdatasync"})
        QCOMPARE(traccia->trova(scrittura, {m_file + QLatin1Char('>')}), -1);
    // The journal must never be created.
    QCOMPARE(traccia->trova("openat", {GiornaleScheda::percorso(m_file), "O_CREAT"}), -1);
    QCOMPARE(LeggiFile(m_file), prima);
}

void TstChiamate::raccoltaCreataSincronizzata()
{
    // --cartella sets the program folder, and crea makes Nuova.fum in it.
    const auto traccia =
        SottoStrace(QStringLiteral(ALBOGRAFO_CLI), {"--cartella", m_cartella.path(), "crea", "Nuova"});
    QVERIFY(traccia);
    QCOMPARE(traccia->codice, 0);
    const qsizetype creata =
        traccia->trova("openat", {m_cartella.filePath(QStringLiteral("Nuova.fum\"")), "O_CREAT"});
    const qsizetype sincronizzata = traccia->trova("fsync", {m_cartella.path() + QLatin1Char('>')}, creata);
    // The report on stdout comes only after the folder has been synced, so the new name is durable
    // when it is reported.
    const qsizetype riferita = traccia->trova("write", {"1<"}, sincronizzata);
    QVERIFY(creata >= 0);
    QVERIFY(sincronizzata > creata);
    QVERIFY(riferita > sincronizzata);
}

void TstChiamate::raccoltaEliminataSincronizzata()
{
    // The SALVATAGGI program, given elimina, the folder and the collection's name.
    const auto traccia = SottoStrace(QStringLiteral(SALVATAGGI), {"elimina", m_cartella.path(), "Raccolta"});
    QVERIFY(traccia);
    QCOMPARE(traccia->codice, 0);
    QVERIFY(!QFile::exists(m_file));
    const qsizetype eliminata = traccia->trova("unlink", {m_file + QLatin1Char('"')});
    QVERIFY(eliminata >= 0);
    // The folder is synced after the unlink, so the removal survives a power cut.
    QVERIFY(traccia->trova("fsync", {m_cartella.path() + QLatin1Char('>')}, eliminata) > eliminata);
}

void TstChiamate::fotoEAllegatiSincronizzati_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("cartella"); // under the program folder, missing at first
    QTest::addColumn<QString>("nome");     // of the file saved there

    QTest::newRow("JPEG photo kept byte for byte") << "foto"
                                                   << "Raccolta_Fumetti"
                                                   << "Raccolta_Foto_1.jpg";
    QTest::newRow("drawn photo encoded") << "disegno"
                                         << "Raccolta_Fumetti"
                                         << "Raccolta_Foto_1.jpg";
    QTest::newRow("attachment") << "allegato"
                                << "Documenti_Allegati"
                                << "sorgente.jpg";
}

void TstChiamate::fotoEAllegatiSincronizzati()
{
    QFETCH(QString, comando);
    QFETCH(QString, cartella);
    QFETCH(QString, nome);
    const QString sorgente = m_cartella.filePath(QStringLiteral("sorgente.jpg"));
    // A small solid JPEG used as the source.
    QImage immagine(40, 30, QImage::Format_RGB32);
    immagine.fill(Qt::red);
    QVERIFY(immagine.save(sorgente, "JPEG"));
    // The target folder is removed so that the first run has to create it.
    QDir(m_cartella.filePath(cartella)).removeRecursively();

    QStringList argomenti = {comando, m_cartella.path()};
    // disegno takes no source file.
    if (comando != QLatin1String("disegno"))
        argomenti << sorgente;
    // Twice: the first save creates the folder and the file, the second replaces the file.
    for (int volta = 1; volta <= 2; ++volta) {
        const auto traccia = SottoStrace(QStringLiteral(SALVATAGGI), argomenti);
        QVERIFY(traccia);
        QCOMPARE(traccia->codice, 0);
        const QString destinazione = m_cartella.filePath(cartella + QLatin1Char('/') + nome);
        QVERIFY(QFile::exists(destinazione));
        if (volta == 1) {
            // Only the first run creates the folder. The parent folder must then be synced so the
            // new folder itself persists.
            const qsizetype creata =
                traccia->trova("mkdir", {m_cartella.filePath(cartella) + QLatin1Char('"')});
            QVERIFY(creata >= 0);
            QVERIFY(traccia->trova("fsync", {m_cartella.path() + QLatin1Char('>')}, creata) > creata);
        }
        // The data synced, then the name given (a link, or a rename over the old file), then the folder
        // synced.
        const qsizetype dati = traccia->trova("fdatasync", {});
        qsizetype nominata = traccia->trova("linkat", {destinazione + QLatin1Char('"')}, dati);
        if (nominata < 0)
            nominata = traccia->trova("rename", {destinazione + QLatin1Char('"')}, dati);
        QVERIFY(dati >= 0);
        // Shows which run failed.
        QVERIFY2(nominata > dati, qPrintable(QString::number(volta)));
        QVERIFY(traccia->trova("fsync", {m_cartella.filePath(cartella) + QLatin1Char('>')}, nominata) >
                nominata);
    }
}

void TstChiamate::usciteSincronizzate_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("uscita");
    // These rows differ only in the output name, and each must end up under that exact name.
    QTest::newRow("xls") << QStringList{"esporta", "FILE", "OUT"} << "Raccolta.xls";
    QTest::newRow("xlsx") << QStringList{"esporta", "FILE", "OUT"} << "Raccolta.xlsx";
    QTest::newRow("csv") << QStringList{"esporta", "FILE", "OUT"} << "Raccolta.csv";
    QTest::newRow("card pdf") << QStringList{"scheda", "FILE", "1", "--pdf", "OUT"} << "Scheda.pdf";
}

// An export or a PDF reported done keeps its name after a power cut: the name
// is given to the finished file, then the folder is synced.
void TstChiamate::usciteSincronizzate()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QString, uscita);
    const QString destinazione = m_cartella.filePath(uscita);
    argomenti.replaceInStrings(QRegularExpression("^FILE$"), m_file);
    argomenti.replaceInStrings(QRegularExpression("^OUT$"), destinazione);
    const auto traccia = SottoStrace(QStringLiteral(ALBOGRAFO_CLI), argomenti);
    QVERIFY(traccia);
    QCOMPARE(traccia->codice, 0);
    QVERIFY(QFile::exists(destinazione));
    // The finished file gets its name either through a link or through a rename.
    qsizetype nominata = traccia->trova("linkat", {destinazione + QLatin1Char('"')});
    if (nominata < 0)
        nominata = traccia->trova("rename", {destinazione + QLatin1Char('"')});
    QVERIFY(nominata >= 0);
    QVERIFY(traccia->trova("fsync", {m_cartella.path() + QLatin1Char('>')}, nominata) > nominata);
}

QTEST_GUILESS_MAIN(TstChiamate)
#include "tst_chiamate.moc"
