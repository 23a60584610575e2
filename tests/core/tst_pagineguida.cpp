#include "strumenti/PagineDocumento.h"
#include "support/ParolePdf.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The page as the guide lays it out, in millimetres.
constexpr double Lato = 22;
constexpr double Alto = 24;
constexpr double Basso = 24;
constexpr double AltezzaA4 = 297;

// Words that tell their place in the text: "p3w17xx" is word 17 of paragraph
// 3, with a tail of varying length so that lines break at varying places.
QStringList Parole(int paragrafo, int quante)
{
    QStringList parole;
    for (int i = 1; i <= quante; ++i)
        parole
            << QStringLiteral("p%1w%2%3").arg(paragrafo).arg(i).arg(QString((i * 7) % 5, QLatin1Char('x')));
    return parole;
}

} // namespace

class TstPagineGuida : public QObject
{
    Q_OBJECT

private slots:
    void ogniRigaUnaVoltaNellaSuaPagina_data();
    void ogniRigaUnaVoltaNellaSuaPagina();
};

void TstPagineGuida::ogniRigaUnaVoltaNellaSuaPagina_data()
{
    QTest::addColumn<QList<int>>("paragrafi"); // words in each
    QTest::newRow("paragrafi brevi") << QList<int>(40, 35);
    QTest::newRow("paragrafi lunghi") << QList<int>(12, 180);
    QTest::newRow("un paragrafo di più pagine") << QList<int>{30, 1500, 30};
}

void TstPagineGuida::ogniRigaUnaVoltaNellaSuaPagina()
{
    QFETCH(QList<int>, paragrafi);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("pagine.pdf"));

    QPdfWriter scrittore(percorso);
    scrittore.setPageSize(QPageSize(QPageSize::A4));
    scrittore.setPageMargins(QMarginsF(0, 0, 0, 0));
    const qreal mm = scrittore.resolution() / 25.4;
    const QRectF corpo = QRectF(0, 0, scrittore.width(), scrittore.height())
                             .adjusted(Lato * mm, Alto * mm, -Lato * mm, -Basso * mm);

    // Paragraphs as the guide sets them: justified, lines 128 % apart.
    QTextDocument documento;
    documento.documentLayout()->setPaintDevice(&scrittore);
    documento.setPageSize(corpo.size());
    documento.setDocumentMargin(0);
    QTextBlockFormat blocco;
    blocco.setAlignment(Qt::AlignJustify);
    blocco.setLineHeight(128, QTextBlockFormat::ProportionalHeight);
    blocco.setBottomMargin(8 * 96.0 / 72);
    QTextCharFormat caratteri;
    caratteri.setFontFamilies({QStringLiteral("Liberation Serif")});
    caratteri.setFontPointSize(11.5);
    caratteri.setForeground(Qt::black);
    QTextCursor cursore(&documento);
    QStringList attese;
    for (int i = 0; i < paragrafi.size(); ++i) {
        if (i == 0)
            cursore.setBlockFormat(blocco);
        else
            cursore.insertBlock(blocco);
        const QStringList parole = Parole(i + 1, paragrafi[i]);
        cursore.insertText(parole.join(QLatin1Char(' ')), caratteri);
        attese += parole;
    }

    const int pagine = documento.pageCount();
    QVERIFY2(pagine >= 3, qPrintable(QString::number(pagine)));
    // Some paragraph goes on over a page break: what the layout does there is
    // what is under test.
    int spezzati = 0;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* impaginato = b.layout();
        const qreal y = impaginato->position().y();
        spezzati +=
            PagineDocumento::pagina(y + impaginato->lineAt(0).y(), corpo.height()) !=
            PagineDocumento::pagina(y + impaginato->lineAt(impaginato->lineCount() - 1).y(), corpo.height());
    }
    QVERIFY(spezzati > 0);

    QPainter pittore(&scrittore);
    for (int i = 0; i < pagine; ++i) {
        if (i > 0)
            scrittore.newPage();
        pittore.save();
        pittore.translate(corpo.topLeft());
        PagineDocumento::disegna(pittore, documento, i);
        pittore.restore();
    }
    QVERIFY(pittore.end());

    // The text of the PDF, page after page, is the source's, each word once,
    // and all of it inside the page's text area: no line drawn again, cut off
    // above or below it.
    const QList<ParolaPdf> parole = ParolePdf(percorso);
    QStringList lette;
    for (int pagina = 1; pagina <= pagine; ++pagina)
        for (const QString& riga : RighePdf(parole, pagina))
            lette += riga.split(QLatin1Char(' '));
    QCOMPARE(lette, attese);
    for (const ParolaPdf& parola : parole)
        QVERIFY2(parola.cima >= Alto - 0.5 && parola.fondo <= AltezzaA4 - Basso + 0.5,
                 qPrintable(QStringLiteral("%1 a pagina %2, da %3 a %4 mm")
                                .arg(parola.testo)
                                .arg(parola.pagina)
                                .arg(parola.cima)
                                .arg(parola.fondo)));
}

QTEST_MAIN(TstPagineGuida)
#include "tst_pagineguida.moc"
