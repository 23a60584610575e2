/*
 * Tests app-level helpers. It checks the date and number formats set by ImpostazioniFormato and
 * how TMisc::destinazione turns a shell-open command string into a URL. It checks that TMisc::Open
 * hands that URL to the desktop. It also checks the support mail link from PostaAssistenza in its
 * text, percent-encoded, parsed and quoted-command forms.
 */
#include "core/app/ImpostazioniFormato.h"
#include "core/app/PostaAssistenza.h"
#include "grafica/app/OpenURL.h"

#include "support/Desktop.h"

#include <QGuiApplication>
#include <QTest>
#include <QUrlQuery>

class TstApp : public QObject
{
    Q_OBJECT

private slots:
    void formato();
    void destinazione_data();
    void destinazione();
    void openConsegnaAlDesktop();
    void postaAssistenza();
};

void TstApp::formato()
{
    // After applica, dates read day/month/year with zero padding, and numbers use a decimal comma
    // with no thousands grouping.
    ImpostazioniFormato::applica();
    QCOMPARE(ImpostazioniFormato::dataBreve(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    QCOMPARE(ImpostazioniFormato::numero(1234.5, 2), QStringLiteral("1234,50"));
    QCOMPARE(ImpostazioniFormato::separatoreDecimale(), QLatin1Char(','));
}

void TstApp::destinazione_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QUrl>("atteso");
    // The surrounding double quotes are removed, and a local path with blanks becomes a file URL.
    QTest::newRow("quoted path with blanks")
        << "\"/tmp/Documenti Allegati/il mio file.pdf\""
        << QUrl::fromLocalFile(QStringLiteral("/tmp/Documenti Allegati/il mio file.pdf"));
    QTest::newRow("web address unchanged")
        << "https://www.albografo.it" << QUrl(QStringLiteral("https://www.albografo.it"));
    QTest::newRow("quoted mail link") << "\"mailto:a@b.it?subject=Software Albografo\""
                                      << QUrl(QStringLiteral("mailto:a@b.it?subject=Software Albografo"));
    // Quotes around nothing give an empty QUrl.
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
    // The test compares desktop.aperti, in order, with the URLs that Open passes on. The local
    // file need not exist to be handed over.
    Desktop desktop({QStringLiteral("file"), QStringLiteral("https")});
    TMisc::Open(QStringLiteral("\"/non/esiste/Guida utente.pdf\""));
    TMisc::Open(QStringLiteral("https://www.albografo.it"));
    QCOMPARE(desktop.aperti, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/non/esiste/Guida utente.pdf")),
                                          QUrl(QStringLiteral("https://www.albografo.it"))}));
}

void TstApp::postaAssistenza()
{
    const QString indirizzo = QStringLiteral(ALBOGRAFO_EMAIL_ASSISTENZA);
    QCOMPARE(PostaAssistenza::testo(),
             QStringLiteral("mailto:") + indirizzo +
                 QStringLiteral("?subject=Software Albografo&body=Salve, desidererei avere le seguenti "
                                "informazioni sul software in oggetto:"));
    // Blanks as %20 (a + would reach the mail as a plus), comma and colon as they are.
    const QByteArray codificato = "mailto:" + indirizzo.toLatin1() +
                                  "?subject=Software%20Albografo&body=Salve,%20desidererei%20avere%20le%20"
                                  "seguenti%20informazioni%20sul%20software%20in%20oggetto:";
    QCOMPARE(PostaAssistenza::url().toEncoded(), codificato);
    // Decoding the encoded link gives back exactly the plain text, so the two forms agree.
    QCOMPARE(QUrl::fromPercentEncoding(codificato), PostaAssistenza::testo());

    const QUrlQuery campi(PostaAssistenza::url());
    // In a mailto URL the path is the address, and subject and body come back decoded from the
    // query.
    QCOMPARE(PostaAssistenza::url().path(), indirizzo);
    QCOMPARE(campi.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Software Albografo"));
    QCOMPARE(campi.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));

    // The link goes through the shell-open routine in double quotes, and
    // reaches the desktop unchanged.
    QCOMPARE(PostaAssistenza::comando(),
             QLatin1Char('"') + QString::fromLatin1(codificato) + QLatin1Char('"'));
    Desktop desktop({QStringLiteral("mailto")});
    // The command is the quoted encoded link. One Open call must deliver exactly one URL whose
    // encoded form matches.
    TMisc::Open(PostaAssistenza::comando());
    QCOMPARE(desktop.aperti.size(), 1);
    QCOMPARE(desktop.aperti.first().toEncoded(), codificato);
}

QTEST_MAIN(TstApp)
#include "tst_app.moc"
