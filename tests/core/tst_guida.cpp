#include "core/app/Configurazione.h"
#include "core/help/ArgomentiGuida.h"
#include "core/help/Informazioni.h"

#include "support/FileProva.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using Argomento = ArgomentiGuida::Argomento;

Q_DECLARE_METATYPE(ArgomentiGuida::Argomento)

class TstGuida : public QObject
{
    Q_OBJECT

private slots:
    void argomenti_data();
    void argomenti();
    void separatori_data();
    void separatori();
    void generaleRiprendeLeRaccolte();
    void passwordDelPrimoAccesso();
    void informazioni();
    void guidaPdf();
};

void TstGuida::argomenti_data()
{
    QTest::addColumn<Argomento>("argomento");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("primaFrase");
    QTest::addColumn<int>("paragrafi");

    QTest::newRow("A") << Argomento::Generale << QStringLiteral("Uno sguardo ad Albografo.")
                       << QString::fromUtf8(
                              "Albografo è un software progettato per organizzare le proprie raccolte "
                              "di fumetti in archivi corredati di schede descrittive e di foto delle "
                              "copertine dei singoli albi.")
                       << 21;
    QTest::newRow("B") << Argomento::Raccolte << QStringLiteral("Applicazione Zevodudu Ruviroz.")
                       << QStringLiteral(
                              "L'applicazione Zevodudu Ruviroz consente di creare un numero illimitato "
                              "di archivi in cui catalogare i singoli albi delle proprie raccolte di "
                              "fumetti.")
                       << 13;
    QTest::newRow("C") << Argomento::Esportazione
                       << QStringLiteral("Esportazione archivio fumetti in Microsoft Excel.")
                       << QString::fromUtf8(
                              "Il pulsante Esporta archivio consente di esportare i dati testuali "
                              "presenti nell'archivio dei fumetti in un foglio di lavoro di Microsoft "
                              "Excel, che potrà essere aperto con qualsiasi software in grado di "
                              "gestire i file in formato XLS (ad esempio, con Open Office, Libre "
                              "Office o Microsoft Office).")
                       << 3;
}

void TstGuida::argomenti()
{
    QFETCH(Argomento, argomento);
    QFETCH(QString, titolo);
    QFETCH(QString, primaFrase);
    QFETCH(int, paragrafi);
    const ArgomentoGuida letto = ArgomentiGuida::argomento(argomento);
    QCOMPARE(letto.titolo, titolo);
    QCOMPARE(letto.paragrafi.size(), paragrafi);
    QVERIFY(letto.testo().startsWith(primaFrase + (argomento == Argomento::Esportazione ? "\r\n" : " ")));
}

void TstGuida::separatori_data()
{
    QTest::addColumn<Argomento>("argomento");
    for (const Argomento argomento : ArgomentiGuida::tutti())
        QTest::addRow("%d", int(argomento)) << argomento;
}

void TstGuida::separatori()
{
    QFETCH(Argomento, argomento);
    const ArgomentoGuida letto = ArgomentiGuida::argomento(argomento);
    const QString testo = letto.testo();
    QCOMPARE(testo.split(QStringLiteral("\r\n\r\n")), letto.paragrafi);
    QCOMPARE(testo.count(QLatin1Char('\r')), 2 * (letto.paragrafi.size() - 1));
    QCOMPARE(testo.count(QLatin1Char('\n')), 2 * (letto.paragrafi.size() - 1));
    QVERIFY(!testo.endsWith(QLatin1Char('\n')));
    QVERIFY(!letto.titolo.contains(QLatin1Char('\n')));
    QVERIFY(letto.titolo.endsWith(QLatin1Char('.')));
    for (const QString& paragrafo : letto.paragrafi) {
        QVERIFY2(paragrafo == paragrafo.trimmed() && !paragrafo.isEmpty(), qPrintable(paragrafo));
        QVERIFY2(paragrafo.endsWith(QLatin1Char('.')), qPrintable(paragrafo));
        QVERIFY(!paragrafo.contains(QStringLiteral("  ")));
    }
}

void TstGuida::generaleRiprendeLeRaccolte()
{
    const QStringList a = ArgomentiGuida::argomento(Argomento::Generale).paragrafi;
    const QStringList b = ArgomentiGuida::argomento(Argomento::Raccolte).paragrafi;
    // A's paragraphs 5 to 17 are B's 1 to 13; four of them with a few words changed.
    for (int i = 0; i < b.size(); ++i)
        if (i != 0 && i != 7 && i != 9 && i != 10)
            QCOMPARE(a[4 + i], b[i]);
    QCOMPARE(a[4], QString(b[0]).replace(QStringLiteral(". Per creare"),
                                         QString::fromUtf8(". Come già accennato, per creare")));
    const qsizetype copertina = b[7].lastIndexOf(QStringLiteral("copertina")) + 9;
    QCOMPARE(a[11], QString(b[7]).insert(copertina, QStringLiteral(" del fumetto")));
    QCOMPARE(b[9].count(QStringLiteral(" albo ")), 1);
    QCOMPARE(a[13], QString(b[9]).replace(QStringLiteral(" albo "), QStringLiteral(" volume ")));
    QCOMPARE(b[10].count(QStringLiteral("fumetti")), 1);
    QCOMPARE(a[14], QString(b[10]).replace(QStringLiteral("fumetti"), QStringLiteral("volumi del fumetto")));
}

void TstGuida::passwordDelPrimoAccesso()
{
    const QStringList a = ArgomentiGuida::argomento(Argomento::Generale).paragrafi;
    const QString password = Configurazione::PasswordIniziale();
    QCOMPARE(password, QStringLiteral(ALBOGRAFO_PASSWORD_INIZIALE));
    QVERIFY2(a[18].contains(QString::fromUtf8("“%1”").arg(password)), qPrintable(a[18]));
    QVERIFY(a[18].contains(QStringLiteral("senza le virgolette")));
    QVERIFY(a[18].contains(QStringLiteral("Cambia password")));
    // Named in that paragraph alone.
    for (int i = 0; i < a.size(); ++i)
        QCOMPARE(a[i].contains(QString::fromUtf8("“%1”").arg(password)), i == 18);
}

void TstGuida::informazioni()
{
    QCOMPARE(Informazioni::versione(), QStringLiteral("Versione %1").arg(QStringLiteral(ALBOGRAFO_VERSIONE)));
    QCOMPARE(Informazioni::nomeSito(), QUrl(QStringLiteral(ALBOGRAFO_SITO_PRODUTTORE)).host());
    QVERIFY(!Informazioni::nomeSito().isEmpty());
    QCOMPARE(Informazioni::rigaAssistenza(), QStringLiteral("Assistenza: " ALBOGRAFO_EMAIL_ASSISTENZA));
}

void TstGuida::guidaPdf()
{
    QVERIFY(LeggiFile(QStringLiteral(GUIDA_PDF)).startsWith("%PDF-"));
    QProcess testo;
    testo.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral(GUIDA_PDF), QStringLiteral("-")});
    QVERIFY(testo.waitForFinished(30000));
    QCOMPARE(testo.exitCode(), 0);
    const QString letto = QString::fromUtf8(testo.readAllStandardOutput()).simplified();
    for (const Argomento argomento : ArgomentiGuida::tutti()) {
        const ArgomentoGuida contenuto = ArgomentiGuida::argomento(argomento);
        QVERIFY2(letto.contains(contenuto.titolo.chopped(1)), qPrintable(contenuto.titolo));
        QVERIFY2(letto.contains(contenuto.paragrafi.last().simplified()),
                 qPrintable(contenuto.paragrafi.last()));
    }
    QVERIFY(letto.contains(QString::fromUtf8("“%1”").arg(Configurazione::PasswordIniziale())));
    // A title page, a table of contents and the chapters, numbered.
    const qsizetype pagine = letto.count(QRegularExpression(QStringLiteral("Pagina \\d+ di \\d+")));
    QVERIFY2(pagine >= 4, qPrintable(QString::number(pagine)));
    // The pictures the build takes of the windows, each with its caption.
    for (const char* didascalia :
         {"La finestra di accesso.", "La finestra per cambiare la password.", "La finestra di avvio.",
          "La scheda di un fumetto.", "La ricerca tra le schede."})
        QVERIFY2(letto.contains(QString::fromUtf8(didascalia)), didascalia);
    const qsizetype figure = letto.count(QRegularExpression(QString::fromUtf8("Figura \\d+ – ")));
    QVERIFY2(figure >= 9, qPrintable(QString::number(figure)));
}

QTEST_GUILESS_MAIN(TstGuida)
#include "tst_guida.moc"
