/*
 * Checks the help topics' text against the rest of the program and against the built PDF guide.
 * Each topic from ArgomentiGuida::argomento has a title, its own paragraphs and titled sections,
 * and testo() and blocchi() lay these out as plain text. The tests pin that layout and the
 * sections each topic carries. They check the facts the general topic quotes from
 * ArchivioPassword, Configurazione and Informazioni, and the wording it shares with the
 * collections topic. The last two tests read the PDF named by GUIDA_PDF, through pdftotext and
 * through ParolePdf, so the guide must be built before they run.
 */
#include "core/access/ArchivioPassword.h"
#include "core/app/Configurazione.h"
#include "core/help/ArgomentiGuida.h"
#include "core/help/Informazioni.h"

#include "support/FileProva.h"
#include "support/ParolePdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using Argomento = ArgomentiGuida::Argomento;

// Registers the enum with Qt's metatype system, which QTest::addColumn and QFETCH need in order to
// carry it through a data table.
Q_DECLARE_METATYPE(ArgomentiGuida::Argomento)

class TstGuida : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills the table that QtTest runs the slot of the same name over, once per
    // row.
    void argomenti_data();
    void argomenti();
    void separatori_data();
    void separatori();
    void sezioniAggiunte_data();
    void sezioniAggiunte();
    void attesaDopoLePasswordErrate();
    void recuperoDellaPassword();
    void generaleRiprendeLeRaccolte();
    void passwordDelPrimoAccesso();
    void informazioni();
    void guidaPdf();
    void guidaPdfOgniParagrafoUnaVolta();
};

void TstGuida::argomenti_data()
{
    QTest::addColumn<Argomento>("argomento");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("primaFrase");
    QTest::addColumn<int>("paragrafi");

    // The expected counts are of the topic's own paragraphs only, not of the paragraphs inside its
    // sections.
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
    // testo() joins blocks with a blank line, so the character after the first sentence tells
    // whether the first paragraph goes on. For the first two topics a space follows. For the
    // export topic the first paragraph is that sentence alone, so the separator's CR follows it.
    QVERIFY(letto.testo().startsWith(primaFrase + (argomento == Argomento::Esportazione ? "\r\n" : " ")));
}

void TstGuida::separatori_data()
{
    QTest::addColumn<Argomento>("argomento");
    // One row per topic, named by the enum's integer value, so a topic added to tutti() is tested
    // without a new row here.
    for (const Argomento argomento : ArgomentiGuida::tutti())
        QTest::addRow("%d", int(argomento)) << argomento;
}

void TstGuida::separatori()
{
    QFETCH(Argomento, argomento);
    const ArgomentoGuida letto = ArgomentiGuida::argomento(argomento);
    const QString testo = letto.testo();
    const QStringList blocchi = letto.blocchi();
    // The topic's own paragraphs come first, the sections after them.
    QCOMPARE(blocchi.mid(0, letto.paragrafi.size()), letto.paragrafi);
    // Splitting on the blank-line separator must give the blocks back exactly, so a paragraph
    // holding a blank line of its own would split in two and fail here.
    QCOMPARE(testo.split(QStringLiteral("\r\n\r\n")), blocchi);
    // With n blocks there are n - 1 separators of two CRs and two LFs each. These counts hold only
    // if no block holds a CR or LF of its own: for example, 3 blocks give 4 of each.
    QCOMPARE(testo.count(QLatin1Char('\r')), 2 * (blocchi.size() - 1));
    QCOMPARE(testo.count(QLatin1Char('\n')), 2 * (blocchi.size() - 1));
    QVERIFY(!testo.endsWith(QLatin1Char('\n')));
    QVERIFY(!letto.titolo.contains(QLatin1Char('\n')));
    // Titles end with a full stop; guidaPdf relies on this when it drops the last character of a
    // title before searching the PDF.
    QVERIFY(letto.titolo.endsWith(QLatin1Char('.')));
    QStringList paragrafi = letto.paragrafi;
    for (const ArgomentoGuida::Sezione& sezione : letto.sezioni) {
        // A heading, in capitals in the help window's plain text.
        QVERIFY2(!sezione.titolo.isEmpty() && sezione.titolo == sezione.titolo.trimmed() &&
                     !sezione.titolo.endsWith(QLatin1Char('.')) &&
                     !sezione.titolo.contains(QLatin1Char('\n')),
                 qPrintable(sezione.titolo));
        // The heading must appear as a whole block of its own, in upper case.
        QVERIFY(blocchi.contains(sezione.titolo.toUpper()));
        QVERIFY(!sezione.paragrafi.isEmpty());
        paragrafi += sezione.paragrafi;
    }
    // These rules keep every paragraph, the topic's and its sections', free of line breaks and
    // runs of blanks, which the separator counts above depend on.
    for (const QString& paragrafo : std::as_const(paragrafi)) {
        QVERIFY2(paragrafo == paragrafo.trimmed() && !paragrafo.isEmpty(), qPrintable(paragrafo));
        QVERIFY2(paragrafo.endsWith(QLatin1Char('.')), qPrintable(paragrafo));
        QVERIFY(!paragrafo.contains(QStringLiteral("  ")));
        QVERIFY(!paragrafo.contains(QLatin1Char('\n')));
    }
}

void TstGuida::sezioniAggiunte_data()
{
    QTest::addColumn<Argomento>("argomento");
    QTest::addColumn<QStringList>("titoli");
    QTest::addColumn<QStringList>("parole"); // each told somewhere in the sections
    // The help button of the start window, of the collection list and the
    // editor, and of the export window each reach the tools of its window.
    QTest::newRow("A") << Argomento::Generale
                       << QStringList{QStringLiteral("La password e i tentativi errati"),
                                      QStringLiteral("Se si dimentica la password"),
                                      QStringLiteral("Albografo dalla riga di comando")}
                       << QStringList{QStringLiteral("albografo-cli --help"), QStringLiteral("--cartella")};
    QTest::newRow("B") << Argomento::Raccolte << QStringList{QStringLiteral("Importare una raccolta"),
                                                             QStringLiteral("Dove mi trovo nell'archivio"),
                                                             QStringLiteral("Eliminare una scheda"),
                                                             QStringLiteral("La galleria delle copertine"),
                                                             QStringLiteral("Le statistiche della raccolta"),
                                                             QStringLiteral("I numeri non catalogati")}
                       << QStringList{QStringLiteral("Foto_accantonate_<data>_<ora>"),
                                      QStringLiteral("Aggiungi le schede a una raccolta esistente"),
                                      QStringLiteral("albografo-cli importa --aggiungi NOME SORGENTE"),
                                      QStringLiteral("albografo-cli elimina FILE POS"),
                                      QStringLiteral("Ctrl+Maiusc+Canc"),
                                      QStringLiteral("Ctrl+G"),
                                      QStringLiteral("Ctrl+T"),
                                      QStringLiteral("Ctrl+L"),
                                      QStringLiteral("PagGiù"),
                                      QStringLiteral("Numeri non catalogati")};
    QTest::newRow("C") << Argomento::Esportazione
                       << QStringList{QStringLiteral("Salvare l'archivio in formato .xlsx o .csv")}
                       << QStringList{QStringLiteral("apostrofo")};
}

void TstGuida::sezioniAggiunte()
{
    QFETCH(Argomento, argomento);
    QFETCH(QStringList, titoli);
    QFETCH(QStringList, parole);
    const ArgomentoGuida letto = ArgomentiGuida::argomento(argomento);
    QStringList trovati;
    QString testo;
    for (const ArgomentoGuida::Sezione& sezione : letto.sezioni) {
        trovati << sezione.titolo;
        // Section paragraphs are joined with blanks across all sections, so a word may be found
        // anywhere in them, but never in the topic's own paragraphs.
        testo += sezione.paragrafi.join(QLatin1Char(' ')) + QLatin1Char(' ');
    }
    // The titles must match exactly and in order, so an added, renamed or moved section fails
    // here.
    QCOMPARE(trovati, titoli);
    for (const QString& parola : std::as_const(parole))
        QVERIFY2(testo.contains(parola), qPrintable(parola));
}

// The section on a login's wait tells the wait the store imposes, and quotes
// the message the login window shows for it.
void TstGuida::attesaDopoLePasswordErrate()
{
    const ArgomentoGuida a = ArgomentiGuida::argomento(Argomento::Generale);
    // value() yields an empty section when the topic has none at that index, so a missing section
    // fails the contains checks instead of reading out of range.
    const QString sezione = a.sezioni.value(0).paragrafi.join(QLatin1Char(' '));
    // Each number the text spells out is checked against the store, so a change to the rule
    // without a change to the text fails. There are five free errors. The fifth error costs 2 s,
    // the sixth 4 s, and 1000 errors stop at the 30 s cap.
    QCOMPARE(ArchivioPassword::ErroriLiberi, 5);
    QVERIFY(sezione.contains(QStringLiteral("Dopo cinque password errate di seguito")));
    QCOMPARE(ArchivioPassword::attesaDopo(ArchivioPassword::ErroriLiberi - 1), 0);
    QCOMPARE(ArchivioPassword::attesaDopo(ArchivioPassword::ErroriLiberi), 2);
    QVERIFY(sezione.contains(QStringLiteral("due secondi dopo il quinto errore")));
    QCOMPARE(ArchivioPassword::attesaDopo(ArchivioPassword::ErroriLiberi + 1), 4);
    QVERIFY(sezione.contains(QStringLiteral("poi il doppio a ogni nuovo errore")));
    QCOMPARE(ArchivioPassword::AttesaMassima, 30);
    QCOMPARE(ArchivioPassword::attesaDopo(1000), 30);
    QVERIFY(sezione.contains(QStringLiteral("fino a un massimo di trenta secondi")));
    // The login window's message for the wait after the fifth error must appear in the section
    // word for word, inside typographic quotes.
    const QString messaggio = EsitoPassword::messaggioAttesa(ArchivioPassword::attesaDopo(5));
    QVERIFY2(sezione.contains(QString::fromUtf8("“%1”").arg(messaggio)), qPrintable(messaggio));
}

// How to get back in names the store's file, where the data folder is, and
// where each kind of copy keeps the store it came with.
void TstGuida::recuperoDellaPassword()
{
    const ArgomentoGuida a = ArgomentiGuida::argomento(Argomento::Generale);
    // The second section is found by position, so its title is checked before its text is used.
    QCOMPARE(a.sezioni.value(1).titolo, QStringLiteral("Se si dimentica la password"));
    const QString sezione = a.sezioni.value(1).paragrafi.join(QLatin1Char(' '));
    // Each path and name is matched literally. They are the store's file name, the default data
    // folder, the option that moves it, the store installed with the program, and the portable
    // archive named with the build's version.
    for (const QString& parola :
         {ArchivioPassword::NomeFile, QStringLiteral("~/.local/share/Albografo"),
          QStringLiteral("--cartella"), QStringLiteral("/usr/share/albografo/") + ArchivioPassword::NomeFile,
          QStringLiteral("albografo-%1-portatile.tar.gz").arg(QStringLiteral(ALBOGRAFO_VERSIONE)),
          QStringLiteral("password del primo accesso")})
        QVERIFY2(sezione.contains(parola), qPrintable(parola));
}

void TstGuida::generaleRiprendeLeRaccolte()
{
    const QStringList a = ArgomentiGuida::argomento(Argomento::Generale).paragrafi;
    const QStringList b = ArgomentiGuida::argomento(Argomento::Raccolte).paragrafi;
    // A's paragraphs 5 to 17 are B's 1 to 13; four of them with a few words changed.
    for (int i = 0; i < b.size(); ++i)
        if (i != 0 && i != 7 && i != 9 && i != 10)
            QCOMPARE(a[4 + i], b[i]);
    // The four changed paragraphs are rebuilt from the collections topic's paragraphs by one edit
    // each. Here a phrase is added at the start of the sentence after the first full stop.
    QCOMPARE(a[4], QString(b[0]).replace(QStringLiteral(". Per creare"),
                                         QString::fromUtf8(". Come già accennato, per creare")));
    // lastIndexOf plus 9, the length of "copertina", points just past the word's last occurrence,
    // which is where the general topic adds " del fumetto".
    const qsizetype copertina = b[7].lastIndexOf(QStringLiteral("copertina")) + 9;
    QCOMPARE(a[11], QString(b[7]).insert(copertina, QStringLiteral(" del fumetto")));
    // Checking first that the count is one makes each replace a single change, so the comparison
    // pins down exactly which word differs.
    QCOMPARE(b[9].count(QStringLiteral(" albo ")), 1);
    QCOMPARE(a[13], QString(b[9]).replace(QStringLiteral(" albo "), QStringLiteral(" volume ")));
    QCOMPARE(b[10].count(QStringLiteral("fumetti")), 1);
    QCOMPARE(a[14], QString(b[10]).replace(QStringLiteral("fumetti"), QStringLiteral("volumi del fumetto")));
}

void TstGuida::passwordDelPrimoAccesso()
{
    const QStringList a = ArgomentiGuida::argomento(Argomento::Generale).paragrafi;
    // The password comes from the build's macro, so the help text is tied to the build setting
    // instead of to a literal.
    const QString password = Configurazione::PasswordIniziale();
    QCOMPARE(password, QStringLiteral(ALBOGRAFO_PASSWORD_INIZIALE));
    // Paragraph 19 of the general topic's 21 quotes the password in typographic quotes. It also
    // tells the reader to type it without them and to change it later.
    QVERIFY2(a[18].contains(QString::fromUtf8("“%1”").arg(password)), qPrintable(a[18]));
    QVERIFY(a[18].contains(QStringLiteral("senza le virgolette")));
    QVERIFY(a[18].contains(QStringLiteral("Cambia password")));
    // Named in that paragraph alone, of all the topic's text.
    for (int i = 0; i < a.size(); ++i)
        QCOMPARE(a[i].contains(QString::fromUtf8("“%1”").arg(password)), i == 18);
    // Counting the bare password over the whole text, sections included, rules out its appearing
    // anywhere else, quoted or not.
    QCOMPARE(ArgomentiGuida::argomento(Argomento::Generale).testo().count(password), 1);
}

void TstGuida::informazioni()
{
    // Every value comes from a build macro: the version line, the host part of the maker's site
    // URL, and the support line.
    QCOMPARE(Informazioni::versione(), QStringLiteral("Versione %1").arg(QStringLiteral(ALBOGRAFO_VERSIONE)));
    QCOMPARE(Informazioni::nomeSito(), QUrl(QStringLiteral(ALBOGRAFO_SITO_PRODUTTORE)).host());
    // QUrl::host() is empty for a URL without a host, and then the comparison above would pass
    // with two empty strings.
    QVERIFY(!Informazioni::nomeSito().isEmpty());
    QCOMPARE(Informazioni::rigaAssistenza(), QStringLiteral("Assistenza: " ALBOGRAFO_EMAIL_ASSISTENZA));
}

void TstGuida::guidaPdf()
{
    // A file that exists but is not a PDF fails here, before pdftotext is run.
    QVERIFY(LeggiFile(QStringLiteral(GUIDA_PDF)).startsWith("%PDF-"));
    QProcess testo;
    // -layout keeps the page's columns in place, and the trailing "-" sends the text to standard
    // output.
    testo.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral(GUIDA_PDF), QStringLiteral("-")});
    // Waits up to 30 s. If pdftotext cannot be started, the wait returns false and the test stops
    // here.
    QVERIFY(testo.waitForFinished(30000));
    QCOMPARE(testo.exitCode(), 0);
    // simplified() turns every run of blanks and line breaks into one blank, so a paragraph that
    // wraps across lines still matches as one string.
    const QString letto = QString::fromUtf8(testo.readAllStandardOutput()).simplified();
    for (const Argomento argomento : ArgomentiGuida::tutti()) {
        const ArgomentoGuida contenuto = ArgomentiGuida::argomento(argomento);
        // Each title is searched for without its closing full stop. Only the topic's last
        // paragraph is compared, as a sample showing that the whole topic reached the PDF.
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
          "La scheda di un fumetto.", "La ricerca tra le schede.",
          // in the sections on the newer tools
          "L'importazione di un foglio di calcolo.", "Le statistiche di una raccolta."})
        QVERIFY2(letto.contains(QString::fromUtf8(didascalia)), didascalia);
    // Captions are numbered "Figura n – " with an en dash, and eleven or more must be found.
    const qsizetype figure = letto.count(QRegularExpression(QString::fromUtf8("Figura \\d+ – ")));
    QVERIFY2(figure >= 11, qPrintable(QString::number(figure)));
}

// The chapters' text in the PDF: every paragraph of the topics, sections
// included, as often as the topics hold it (the general topic tells most of
// the collections' paragraphs again), each line once and inside the page's
// text area, so that none is drawn again across a page break or cut off.
void TstGuida::guidaPdfOgniParagrafoUnaVolta()
{
    // The running head lies above the text area, the page number below it (mm).
    constexpr double FineTestata = 19;
    // A word counts as body text when its vertical centre lies between 19 and 277 mm. Body words
    // must then stay within 24 and 273 mm, with half a millimetre of tolerance either way.
    constexpr double InizioPiede = 277;
    constexpr double Cima = 24;
    constexpr double Fondo = 297 - 24;
    // ParolePdf gives each word of the PDF with its page number and its top and bottom in
    // millimetres.
    const QList<ParolaPdf> parole = ParolePdf(QStringLiteral(GUIDA_PDF));
    int pagine = 0;
    // The page count is the highest page that any word lies on.
    for (const ParolaPdf& parola : parole)
        pagine = std::max(pagine, parola.pagina);
    QVERIFY(pagine >= 4);
    QStringList righe;
    // After the title page and the contents.
    for (int pagina = 3; pagina <= pagine; ++pagina) {
        QList<ParolaPdf> corpo;
        for (const ParolaPdf& parola : parole) {
            // Words whose centre falls in the running head or the page-number band are left out.
            // Any other word that reaches past the text area by more than half a millimetre fails
            // the check below.
            if (parola.pagina != pagina || parola.centroY() < FineTestata || parola.centroY() > InizioPiede)
                continue;
            QVERIFY2(parola.cima >= Cima - 0.5 && parola.fondo <= Fondo + 0.5,
                     qPrintable(QStringLiteral("\"%1\" a pagina %2, da %3 a %4 mm")
                                    .arg(parola.testo)
                                    .arg(pagina)
                                    .arg(parola.cima)
                                    .arg(parola.fondo)));
            corpo.append(parola);
        }
        // RighePdf rebuilds each page's lines from its body words. Joining all pages lets a
        // paragraph that crosses a page break be found as one string.
        righe += RighePdf(corpo, pagina);
    }
    // Without blanks: a line may break within a word after a hyphen or a slash.
    auto senzaSpazi = [](QString testo) {
        return testo.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    // The joined text loses every blank, so paragraphs are compared character by character,
    // whatever the points where lines broke.
    const QString testo = senzaSpazi(righe.join(QLatin1Char(' ')));

    // Maps each paragraph to the number of times the topics hold it. A paragraph that the general
    // topic repeats from the collections topic is therefore expected twice.
    QHash<QString, int> volte;
    for (const Argomento argomento : ArgomentiGuida::tutti()) {
        const ArgomentoGuida contenuto = ArgomentiGuida::argomento(argomento);
        QStringList paragrafi = contenuto.paragrafi;
        for (const ArgomentoGuida::Sezione& sezione : contenuto.sezioni) {
            // A section title need only appear in the PDF; its count is not checked.
            QVERIFY2(testo.contains(senzaSpazi(sezione.titolo)), qPrintable(sezione.titolo));
            paragrafi += sezione.paragrafi;
        }
        for (const QString& paragrafo : std::as_const(paragrafi))
            ++volte[senzaSpazi(paragrafo)];
    }
    // An exact count catches both a line drawn twice across a page break, which gives too many,
    // and a line cut off or lost, which gives too few.
    for (auto paragrafo = volte.cbegin(); paragrafo != volte.cend(); ++paragrafo)
        QVERIFY2(testo.count(paragrafo.key()) == paragrafo.value(),
                 qPrintable(QStringLiteral("%1 volte invece di %2: %3")
                                .arg(testo.count(paragrafo.key()))
                                .arg(paragrafo.value())
                                .arg(paragrafo.key())));
}

QTEST_GUILESS_MAIN(TstGuida)
#include "tst_guida.moc"
