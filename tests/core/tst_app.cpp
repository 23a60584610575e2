#include "app/ImpostazioniFormato.h"
#include "app/OpenURL.h"

#include "support/Desktop.h"

#include <QGuiApplication>
#include <QTest>

class TstApp : public QObject
{
    Q_OBJECT

private slots:
    void formato();
    void destinazione_data();
    void destinazione();
    void openConsegnaAlDesktop();
};

void TstApp::formato()
{
    ImpostazioniFormato::applica();
    QCOMPARE(ImpostazioniFormato::dataBreve(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    QCOMPARE(ImpostazioniFormato::numero(1234.5, 2), QStringLiteral("1234,50"));
    QCOMPARE(ImpostazioniFormato::separatoreDecimale(), QLatin1Char(','));
}

void TstApp::destinazione_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QUrl>("atteso");
    QTest::newRow("quoted path with blanks")
        << "\"/tmp/Documenti Allegati/il mio file.pdf\""
        << QUrl::fromLocalFile(QStringLiteral("/tmp/Documenti Allegati/il mio file.pdf"));
    QTest::newRow("web address unchanged")
        << "https://www.albografo.it" << QUrl(QStringLiteral("https://www.albografo.it"));
    QTest::newRow("quoted mail link") << "\"mailto:a@b.it?subject=Software Albografo\""
                                      << QUrl(QStringLiteral("mailto:a@b.it?subject=Software Albografo"));
    QTest::newRow("empty quotes") << "\"\"" << QUrl();
}

void TstApp::destinazione()
{
    QFETCH(QString, comando);
    QFETCH(QUrl, atteso);
    QCOMPARE(TMisc::destinazione(comando), atteso);
}

void TstApp::openConsegnaAlDesktop()
{
    Desktop desktop({QStringLiteral("file"), QStringLiteral("https")});
    TMisc::Open(QStringLiteral("\"/non/esiste/Guida utente.pdf\""));
    TMisc::Open(QStringLiteral("https://www.albografo.it"));
    QCOMPARE(desktop.aperti, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/non/esiste/Guida utente.pdf")),
                                          QUrl(QStringLiteral("https://www.albografo.it"))}));
}

QTEST_MAIN(TstApp)
#include "tst_app.moc"
