/*
 * Checks that Qt's chart, OpenGL and print libraries stay out of the program and this process
 * until the statistics window or printing needs them. Caricate reads this process's memory map to
 * list which of SoloNeiModuli are loaded. cartellaModuli points Moduli at a temporary folder that
 * holds either no module or a fake one, and the failure tests then read the error the user gets.
 * Because a loaded library cannot be unloaded here, caricatiAlBisogno has to stay last: after it,
 * Caricate() is no longer empty for any later test.
 */
#include "editor/Fumetti.h"
#include "output/ErroreReport.h"
#include "output/ReportRiepilogo.h"
#include "search/StatisticheFumetti.h"
#include "support/Ambiente.h"
#include "ui/Immagine.h"
#include "ui/Moduli.h"
#include "ui/Stampe.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// The libraries that only the statistics window and printing use.
const QStringList SoloNeiModuli = {QStringLiteral("libQt6Charts"), QStringLiteral("libQt6OpenGL"),
                                   QStringLiteral("libQt6OpenGLWidgets"),
                                   QStringLiteral("libQt6PrintSupport")};

// The libraries of SoloNeiModuli this process has loaded.
QStringList Caricate()
{
    // Each mapped file of the process appears in this file as a path; without it no test could
    // judge loading, so qFatal stops the whole run.
    QFile mappe(QStringLiteral("/proc/self/maps"));
    if (!mappe.open(QIODevice::ReadOnly))
        qFatal("/proc/self/maps non leggibile");
    const QString testo = QString::fromLatin1(mappe.readAll());
    QStringList caricate;
    // The ".so" right after the name keeps "libQt6OpenGL" from matching the mapped
    // "/libQt6OpenGLWidgets.so", and the slash keeps a longer name ending in the same letters from
    // matching; the result follows the order of SoloNeiModuli, so comparisons with literal lists
    // depend on that order.
    for (const QString& libreria : SoloNeiModuli)
        if (testo.contains(QLatin1Char('/') + libreria + QStringLiteral(".so")))
            caricate << libreria;
    return caricate;
}

// A prepared one-row summary report, used as the document to print or preview.
ReportPreparato Riepilogo()
{
    ReportRiepilogo report;
    report.riempi(ReportRiepilogo::TitoloRicerca, {QStringLiteral("Tex 1")});
    return report.prepara();
}

} // namespace

// Qt's charts and printing are loaded from their modules when first needed;
// a module that is missing or broken is named in the error the user sees.
// The tests run in order: the modules are loaded only by the last ones.
class TstModuli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void programmaSenzaLibrerie();
    void statisticheSenzaModulo_data();
    void statisticheSenzaModulo();
    void stampaSenzaModulo_data();
    void stampaSenzaModulo();
    void caricatiAlBisogno();

private:
    // A module folder holding, for each name given, a file of that name
    // that is no library.
    void cartellaModuli(const QStringList& guasti);

    // A fresh environment per test, made in init and dropped in cleanup; m_moduli instead lives as
    // long as the test object and is refilled by cartellaModuli.
    std::unique_ptr<Ambiente> m_ambiente;
    QTemporaryDir m_moduli;
};

void TstModuli::init()
{
    m_ambiente = std::make_unique<Ambiente>();
}

void TstModuli::cleanup()
{
    m_ambiente.reset();
}

void TstModuli::cartellaModuli(const QStringList& guasti)
{
    // The folder is emptied first, so a fake module written for an earlier data row cannot linger
    // into the next one.
    for (const QString& nome : QDir(m_moduli.path()).entryList(QDir::Files))
        QFile::remove(m_moduli.filePath(nome));
    for (const QString& nome : guasti) {
        QFile file(m_moduli.filePath(nome));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Plain text under a library's name, so loading it fails as not being a library.
        file.write("non sono una libreria\n");
    }
    Moduli::impostaCartella(m_moduli.path());
}

void TstModuli::programmaSenzaLibrerie()
{
    QProcess readelf;
    // The dynamic section's NEEDED entries list the libraries the program links directly.
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(ALBOGRAFO_PROGRAMMA)});
    QVERIFY(readelf.waitForFinished());
    QCOMPARE(readelf.exitCode(), 0);
    QStringList richieste;
    const QRegularExpression voce(QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])"));
    // section() keeps the text before the first dot, so "libQt6Widgets.so.6" becomes
    // "libQt6Widgets" and can be compared with SoloNeiModuli.
    for (const QRegularExpressionMatch& m :
         voce.globalMatch(QString::fromLatin1(readelf.readAllStandardOutput())))
        richieste << m.captured(1).section(QLatin1Char('.'), 0, 0);
    // Proves the parsing found entries at all, so the absence checks below are not vacuous.
    QVERIFY(richieste.contains(QStringLiteral("libQt6Widgets")));
    for (const QString& libreria : SoloNeiModuli)
        QVERIFY2(!richieste.contains(libreria), qPrintable(libreria));
    // Nor has this test, which links the windows too.
    QCOMPARE(Caricate(), QStringList());
}

void TstModuli::statisticheSenzaModulo_data()
{
    QTest::addColumn<QStringList>("guasti");
    QTest::addColumn<QString>("motivo");
    // With no file, the reason names the folder searched; %1 is filled with m_moduli's path when
    // it is compared.
    QTest::newRow("assente") << QStringList() << QStringLiteral("albografo-grafici.so non è in %1, ");
    QTest::newRow("guasto") << QStringList{QStringLiteral("albografo-grafici.so")}
                            << QStringLiteral("%1/albografo-grafici.so");
}

void TstModuli::statisticheSenzaModulo()
{
    QFETCH(QStringList, guasti);
    QFETCH(QString, motivo);
    cartellaModuli(guasti);
    const QString file = m_ambiente->raccolta(QStringLiteral("Albi"), {QStringLiteral("Tex")});
    TfrmFumetti* editor = m_ambiente->finestre().frmFumetti();
    editor->apriRaccolta(QStringLiteral("Albi"), file);
    Collocazione::mostra(editor);
    QTest::mouseClick(editor->findChild<Immagine*>(QStringLiteral("cmdStatistiche")), Qt::LeftButton);

    // A failed load must leave no modal window open and only the single error message.
    QCOMPARE(FinestreModali::prendiAperte(), QStringList());
    const QList<Messaggio> messaggi = Ambiente::messaggi();
    QCOMPARE(messaggi.size(), 1);
    QCOMPARE(messaggi[0].tipo, Messaggi::Tipo::Errore);
    const QString& testo = messaggi[0].testo;
    QVERIFY2(testo.startsWith(
                 QStringLiteral("Impossibile aprire le statistiche: manca il modulo albografo-grafici (")),
             qPrintable(testo));
    QVERIFY2(testo.contains(motivo.arg(m_moduli.path())), qPrintable(testo));
    QVERIFY2(testo.endsWith(QStringLiteral(").")), qPrintable(testo));
    QCOMPARE(Caricate(), QStringList());
}

void TstModuli::stampaSenzaModulo_data()
{
    QTest::addColumn<bool>("anteprima");
    QTest::addColumn<QStringList>("guasti");
    QTest::newRow("stampa, assente") << false << QStringList();
    QTest::newRow("anteprima, assente") << true << QStringList();
    QTest::newRow("stampa, guasto") << false << QStringList{QStringLiteral("albografo-stampa.so")};
}

void TstModuli::stampaSenzaModulo()
{
    QFETCH(bool, anteprima);
    QFETCH(QStringList, guasti);
    cartellaModuli(guasti);
    const QString pdf = m_ambiente->percorso(QStringLiteral("Stampa.pdf"));
    // Handing over a PDF path lets the checks below prove that nothing was written there.
    Stampe::impostaRispostaSuccessiva(pdf);
    QString errore;
    // The failure arrives as an ErroreReport; if nothing is thrown, errore stays empty and the
    // startsWith check fails.
    try {
        if (anteprima)
            Stampe::anteprima(nullptr, Riepilogo());
        else
            Stampe::stampa(nullptr, Riepilogo());
    } catch (const ErroreReport& e) {
        errore = e.messaggio();
    }
    QVERIFY2(errore.startsWith(QStringLiteral("impossibile stampare: manca il modulo albografo-stampa (")),
             qPrintable(errore));
    QVERIFY2(errore.contains(m_moduli.path()), qPrintable(errore));
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(Stampe::prendiRichieste().size(), 0);
    QCOMPARE(FinestreModali::prendiAperte(), QStringList());
    QCOMPARE(Caricate(), QStringList());
}

void TstModuli::caricatiAlBisogno()
{
    // The build folder, which Ambiente names.
    QString errore;
    // Loading the charts brings in their OpenGL libraries too but not PrintSupport, hence three
    // names in SoloNeiModuli order.
    QVERIFY(TfrmStatisticheFumetti::grafici(errore));
    QCOMPARE(errore, QString());
    QCOMPARE(Caricate(), QStringList({"libQt6Charts", "libQt6OpenGL", "libQt6OpenGLWidgets"}));

    const QString pdf = m_ambiente->percorso(QStringLiteral("Stampa.pdf"));
    Stampe::impostaRispostaSuccessiva(pdf);
    QVERIFY(Stampe::stampa(nullptr, Riepilogo()));
    QFile scritto(pdf);
    QVERIFY(scritto.open(QIODevice::ReadOnly));
    // The first five bytes of every PDF file are "%PDF-".
    QVERIFY(scritto.read(5) == "%PDF-");
    QCOMPARE(Caricate(), SoloNeiModuli);

    // Once loaded, a module stays: a folder without it changes nothing.
    cartellaModuli({});
    // Emptying the folder after loading must not make a later call fail.
    QVERIFY(TfrmStatisticheFumetti::grafici(errore));
    QCOMPARE(errore, QString());
}

ALBOGRAFO_GUI_TEST_MAIN(TstModuli)
#include "tst_moduli.moc"
