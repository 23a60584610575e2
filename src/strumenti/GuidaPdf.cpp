/*
 * Lays out the user guide as a PDF. The help topics become chapters in one paginated
 * QTextDocument, with section headings and window pictures placed by two fixed tables. The pages
 * are then drawn one by one after a title page and a contents page. riempiCapitoli fills the
 * chapters and records the page on which each chapter and section starts. scrivi uses those pages
 * for the contents, shifted by the two pages that come first, and to name the current chapter in
 * each page header. Headings and pictures that would end a page alone are pushed to the next page.
 */
#include "strumenti/GuidaPdf.h"

#include "strumenti/PagineDocumento.h"

#include "core/app/Configurazione.h"
#include "core/help/Informazioni.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <stdexcept>

using Argomento = ArgomentiGuida::Argomento;

namespace {

const QColor BluScuro(0x1E, 0x4E, 0x8C);
const QColor Acciaio(0x46, 0x82, 0xB4);
const QColor Grigio(0x55, 0x5B, 0x66);

QString Sans()
{
    return QStringLiteral("Liberation Sans");
}

QString Serif()
{
    return QStringLiteral("Liberation Serif");
}

QString TitoloGuida()
{
    return QStringLiteral("Guida all'utilizzo del software");
}

// Margins, paddings and pictures of a text document are measured in CSS
// pixels, 96 to the inch, whatever the device; fonts in points.
constexpr qreal PixelPerPunto = 96.0 / 72.0;

// The page, in millimetres.
constexpr qreal MargineLato = 22;
constexpr qreal MargineAlto = 24;
constexpr qreal MargineBasso = 24;

// Where a window's picture goes: after paragraph dopo (from 1) of a topic's
// own paragraphs, or of one of its sections when sezione names it.
struct PostoFigura
{
    // The key that aggiungiFigura accepts, and the name of the image resource in the document.
    const char* nome;
    Argomento argomento;
    // nullptr for the topic's own paragraphs; otherwise the title of one of its sections, compared
    // as text with the section titles from ArgomentiGuida.
    const char* sezione;
    // Counted from 1, while figureDopo counts paragraphs from 0 and adds one.
    int dopo;
    const char* didascalia;
};

// Several pictures may share a place, such as accesso and cambia-password after paragraph 19. They
// follow in this table's order, and figure numbers run through the whole guide in the order the
// pictures are placed.
const PostoFigura PostiFigure[] = {
    {"avvio", Argomento::Generale, nullptr, 3, "La finestra di avvio."},
    {"accesso", Argomento::Generale, nullptr, 19, "La finestra di accesso."},
    {"cambia-password", Argomento::Generale, nullptr, 19, "La finestra per cambiare la password."},
    {"crea", Argomento::Raccolte, nullptr, 1, "La creazione di una nuova raccolta."},
    {"apri", Argomento::Raccolte, nullptr, 4, "L'elenco delle raccolte."},
    {"fumetti", Argomento::Raccolte, nullptr, 6, "La scheda di un fumetto."},
    {"allegati", Argomento::Raccolte, nullptr, 9, "I file allegati a una scheda."},
    {"mancanti", Argomento::Raccolte, nullptr, 10, "L'elenco degli albi mancanti."},
    {"trova", Argomento::Raccolte, nullptr, 11, "La ricerca tra le schede."},
    {"importa", Argomento::Raccolte, "Importare una raccolta", 1, "L'importazione di un foglio di calcolo."},
    {"statistiche", Argomento::Raccolte, "Le statistiche della raccolta", 1,
     "Le statistiche di una raccolta."},
    {"esporta", Argomento::Esportazione, nullptr, 2, "La griglia dei dati da esportare."},
};

// Headings that split the two long topics for the reader: before paragraph
// prima (from 1).
struct Sezione
{
    Argomento argomento;
    // Counted from 1. A heading before paragraph 1 sits right under the chapter title, with less
    // space above it.
    int prima;
    const char* titolo;
};

// Only a topic's own paragraphs get these headings; the sections from ArgomentiGuida carry their
// own titles.
const Sezione Sezioni[] = {
    {Argomento::Generale, 1, "Che cos'è Albografo"},
    {Argomento::Generale, 5, "Raccolte e schede"},
    {Argomento::Generale, 18, "Rete, password e copie di sicurezza"},
    {Argomento::Raccolte, 1, "Creare, aprire ed eliminare una raccolta"},
    {Argomento::Raccolte, 6, "Le schede e le foto delle copertine"},
    {Argomento::Raccolte, 9, "Allegati, albi mancanti e ricerca"},
    {Argomento::Raccolte, 12, "Presentazione, stampa ed esportazione"},
};

// Every text block of the guide takes its characters from one of these: family, size in points,
// colour, weight and italic.
QTextCharFormat Carattere(const QString& famiglia, qreal punti, const QColor& colore,
                          int peso = QFont::Normal, bool corsivo = false)
{
    QTextCharFormat formato;
    formato.setFontFamilies({famiglia});
    formato.setFontPointSize(punti);
    formato.setFontWeight(peso);
    formato.setFontItalic(corsivo);
    formato.setForeground(colore);
    return formato;
}

// The same settings as a QFont, for text the painter draws directly on the title page and in the
// headers.
QFont Font(const QString& famiglia, qreal punti, int peso = QFont::Normal)
{
    QFont font(famiglia);
    font.setPointSizeF(punti);
    font.setWeight(QFont::Weight(peso));
    return font;
}

// A title without the full stop that ends it in the help window.
QString Intestazione(const QString& titolo)
{
    // Only one final full stop is dropped; for example, "Le raccolte." becomes "Le raccolte".
    return titolo.endsWith(QLatin1Char('.')) ? titolo.chopped(1) : titolo;
}

// The top of the block's first line in document coordinates: the layout's position plus the line's
// offset inside it. A block with no lines gives its layout's top.
qreal PrimaRiga(const QTextBlock& blocco)
{
    const QTextLayout* impaginato = blocco.layout();
    return impaginato->position().y() + (impaginato->lineCount() > 0 ? impaginato->lineAt(0).y() : 0);
}

// The top of the block's last line, so a block of several lines is judged by where it ends.
qreal UltimaRiga(const QTextBlock& blocco)
{
    const QTextLayout* impaginato = blocco.layout();
    const int righe = impaginato->lineCount();
    return impaginato->position().y() + (righe > 0 ? impaginato->lineAt(righe - 1).y() : 0);
}

// Block margins are in CSS pixels, so sizes given in points are converted; for example, 12 points
// becomes 16 pixels.
QTextBlockFormat Spaziatura(qreal sopraPunti, qreal sottoPunti)
{
    QTextBlockFormat formato;
    formato.setTopMargin(sopraPunti * PixelPerPunto);
    formato.setBottomMargin(sottoPunti * PixelPerPunto);
    return formato;
}

// A title underlined by a ruler across the page.
QTextBlockFormat Titolo()
{
    // The ruler under the title spans the whole text width, with 14 points of space below.
    QTextBlockFormat formato = Spaziatura(0, 14);
    formato.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                        QTextLength(QTextLength::PercentageLength, 100));
    return formato;
}

QTextBlockFormat Paragrafo()
{
    // Justified, with lines at 128 percent of their natural height and 8 points after each
    // paragraph.
    QTextBlockFormat formato = Spaziatura(0, 8);
    formato.setAlignment(Qt::AlignJustify);
    formato.setLineHeight(128, QTextBlockFormat::ProportionalHeight);
    return formato;
}

// Adds a block with its text (the document's first block is there already)
// and returns it.
QTextBlock Blocco(QTextCursor& cursore, const QTextBlockFormat& blocco, const QTextCharFormat& caratteri,
                  const QString& testo)
{
    // A fresh document already has one empty block. The first call formats and fills that block
    // instead of inserting a second one, which would leave an empty line at the top.
    if (cursore.document()->isEmpty() && cursore.block().blockNumber() == 0) {
        cursore.setBlockFormat(blocco);
        cursore.setBlockCharFormat(caratteri);
    } else {
        cursore.insertBlock(blocco, caratteri);
    }
    // insertText leaves the cursor in the block just written, so the returned block is the new
    // one.
    cursore.insertText(testo, caratteri);
    return cursore.block();
}

// A picture centred in a block of its own: as wide as the text at most, never
// larger than the window was on a screen, nor taller than 120 mm.
QTextBlock Figura(QTextCursor& cursore, const QString& nome, const QImage& immagine, qreal larghezzaMm)
{
    // 96 CSS pixels per inch over 25.4 mm, about 3.78 pixels per millimetre.
    const qreal pixelMm = 96 / 25.4;
    const QString risorsa = QStringLiteral("figura:%1").arg(nome);
    // The image is registered under the URL figura:name so the image format can name it.
    cursore.document()->addResource(QTextDocument::ImageResource, QUrl(risorsa), immagine);
    const qreal rapporto = qreal(immagine.height()) / immagine.width();
    // A picture taken at more pixels than the screen had tells so by its dots
    // per metre; it keeps them all, for paper, at the window's size.
    const qreal pixelSchermo = std::max<qreal>(1, immagine.dotsPerMeterX() * 0.0254 / 96);
    // The smallest of three limits wins. For example, with a 166 mm text width (627 px) and a
    // 1200×900 picture at 96 dpi (pixelSchermo 1), the 120 mm height limit (454 px) divided by the
    // ratio 0.75 gives 605 px, so the picture is 605 by 454. At 192 dpi, pixelSchermo is 2 and the
    // same capture is capped at 600 px. The max with 1 keeps pictures with a low or missing dot
    // count from being enlarged.
    const qreal larghezza =
        std::min({larghezzaMm * pixelMm, immagine.width() / pixelSchermo, 120 * pixelMm / rapporto});
    QTextImageFormat formato;
    formato.setName(risorsa);
    formato.setWidth(larghezza);
    formato.setHeight(larghezza * rapporto);
    // 4 points above and 3 below; the caption that follows adds the rest of the gap.
    QTextBlockFormat blocco = Spaziatura(4, 3);
    blocco.setAlignment(Qt::AlignHCenter);
    // The picture gets a block of its own after the preceding paragraph.
    cursore.insertBlock(blocco);
    cursore.insertImage(formato);
    return cursore.block();
}

// A heading, or a picture, never ends a page apart from what follows it: it
// moves to the next page.
void TieniColSeguente(QTextDocument& documento, const QList<QTextBlock>& blocchi)
{
    // The page height in document units, used to turn a y position into a page number.
    const qreal altezza = documento.pageSize().height();
    // Each pass forces at most one block onto a new page and then starts over, because a break
    // changes the layout of everything after it. The loop ends when a pass moves nothing.
    for (bool spostato = true; spostato;) {
        spostato = false;
        // Lines are placed lazily; this places them all before they are read.
        documento.pageCount();
        for (const QTextBlock& blocco : blocchi) {
            QTextBlockFormat formato = blocco.blockFormat();
            // A block is left alone when its last line and the next block's first line fall on the
            // same page. The second test keeps the loop finite: a block already forced to a new
            // page is not changed again, even if it still sits apart from what follows.
            if (PagineDocumento::pagina(UltimaRiga(blocco), altezza) ==
                    PagineDocumento::pagina(PrimaRiga(blocco.next()), altezza) ||
                (formato.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                continue;
            formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(blocco).setBlockFormat(formato);
            spostato = true;
            break;
        }
    }
}

} // namespace

// The names come in the table's order.
QStringList GuidaPdf::nomiFigure()
{
    QStringList nomi;
    for (const PostoFigura& posto : PostiFigure)
        nomi.append(QString::fromLatin1(posto.nome));
    return nomi;
}

void GuidaPdf::aggiungiFigura(const QString& nome, const QImage& immagine)
{
    // The check goes by the place table, so a name not listed there is refused before anything is
    // stored.
    if (!nomiFigure().contains(nome))
        throw std::invalid_argument(
            QStringLiteral("la guida non ha un posto per la figura \"%1\"; i nomi sono: %2")
                .arg(nome, nomiFigure().join(QStringLiteral(", ")))
                .toStdString());
    // Keys are Latin-1 bytes, to match the table's char strings in figureDopo. A second picture
    // with the same name replaces the first.
    m_figure.insert(nome.toLatin1(), immagine);
}

void GuidaPdf::riempiCapitoli(QTextDocument& documento, QList<Capitolo>& capitoli, qreal larghezzaMm) const
{
    QTextCursor cursore(&documento);
    QList<QTextBlock> daTenereColSeguente;
    QList<std::pair<QTextBlock, int>> ancore; // each chapter's (-1) and section's first block
    // Counts across all chapters, so figure numbers never restart.
    int figure = 0;
    // A section's heading, listed in the contents under its chapter.
    auto intestaSezione = [&](const QString& titolo, qreal sopraPunti) {
        // Page 0 holds the place; the real page is written in after layout, once headings and
        // pictures have been moved.
        capitoli.last().sezioni.append({titolo, 0});
        const QTextBlock blocco = Blocco(cursore, Spaziatura(sopraPunti, 5),
                                         Carattere(Sans(), 13.5, BluScuro, QFont::Bold), titolo);
        // The anchor keeps the section's index within its chapter, so its page can be written back
        // later.
        ancore.append({blocco, int(capitoli.last().sezioni.size() - 1)});
        daTenereColSeguente.append(blocco);
    };
    // The pictures given for after paragraph i (from 0) of a topic's own
    // paragraphs (no section) or of its section of that title.
    auto figureDopo = [&](Argomento argomento, const QString& sezione, int i) {
        for (const PostoFigura& posto : PostiFigure) {
            // A null sezione converts to a null string, which equals the QString() passed for a
            // topic's own paragraphs. Places without a given picture are skipped, so the guide
            // builds with any subset of pictures.
            if (posto.argomento != argomento || QString::fromUtf8(posto.sezione) != sezione ||
                posto.dopo != i + 1 || !m_figure.contains(posto.nome))
                continue;
            daTenereColSeguente.append(
                Figura(cursore, QString::fromLatin1(posto.nome), m_figure[posto.nome], larghezzaMm));
            QTextBlockFormat didascalia = Spaziatura(0, 12);
            didascalia.setAlignment(Qt::AlignHCenter);
            // A number is used only when a picture is placed; for example, the third picture
            // placed reads Figura 3.
            Blocco(cursore, didascalia, Carattere(Sans(), 9.5, Grigio, QFont::Normal, true),
                   QStringLiteral("Figura %1 – %2").arg(++figure).arg(QString::fromUtf8(posto.didascalia)));
        }
    };

    for (const Argomento argomento : ArgomentiGuida::tutti()) {
        const ArgomentoGuida contenuto = ArgomentiGuida::argomento(argomento);
        // The chapter title without its final full stop; its page is set after layout.
        capitoli.append({Intestazione(contenuto.titolo), 0, {}});

        QTextBlockFormat etichetta = Spaziatura(0, 4);
        // Every chapter after the first starts on a new page.
        if (capitoli.size() > 1)
            etichetta.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // The -1 marks a chapter's anchor, as opposed to a section's index.
        ancore.append({Blocco(cursore, etichetta, Carattere(Sans(), 11, Acciaio, QFont::Bold),
                              QStringLiteral("CAPITOLO %1").arg(capitoli.size())),
                       -1});
        Blocco(cursore, Titolo(), Carattere(Sans(), 24, BluScuro, QFont::Bold), capitoli.last().titolo);

        for (int i = 0; i < contenuto.paragrafi.size(); ++i) {
            for (const Sezione& sezione : Sezioni) {
                if (sezione.argomento != argomento || sezione.prima != i + 1)
                    continue;
                // A heading right under the chapter title gets 2 points above it; the others get
                // 12.
                intestaSezione(QString::fromUtf8(sezione.titolo), i == 0 ? 2 : 12);
            }

            Blocco(cursore, Paragrafo(), Carattere(Serif(), 11.5, Qt::black), contenuto.paragrafi[i]);
            figureDopo(argomento, QString(), i);
        }

        // The tools the topic's windows gained, after the topic's own paragraphs.
        for (const ArgomentoGuida::Sezione& sezione : contenuto.sezioni) {
            intestaSezione(sezione.titolo, 12);
            for (int i = 0; i < sezione.paragrafi.size(); ++i) {
                Blocco(cursore, Paragrafo(), Carattere(Serif(), 11.5, Qt::black), sezione.paragrafi[i]);
                figureDopo(argomento, sezione.titolo, i);
            }
        }
    }

    const qreal altezza = documento.pageSize().height();
    // Pages are read only after the breaks are settled; otherwise the contents would point to
    // pages from before the moves.
    TieniColSeguente(documento, daTenereColSeguente);
    int capitolo = -1;
    // Anchors are in document order, each chapter's before its sections, so capitolo is always the
    // chapter the section belongs to.
    for (const auto& [blocco, sezione] : ancore) {
        const int pagina = PagineDocumento::pagina(PrimaRiga(blocco), altezza);
        if (sezione < 0)
            capitoli[++capitolo].pagina = pagina;
        else
            capitoli[capitolo].sezioni[sezione].second = pagina;
    }
}

// Draws straight with the painter in device units, where mm is the number of units per millimetre.
// Positions are fixed millimetres from the top, and the last two lines are measured up from the
// bottom edge.
void GuidaPdf::disegnaFrontespizio(QPainter& pittore, const QRectF& pagina, qreal mm) const
{
    // The gradient runs from steel blue at the top to white at 55 percent of the page height;
    // below that the page stays white.
    QLinearGradient sfumatura(pagina.topLeft(),
                              QPointF(pagina.left(), pagina.top() + pagina.height() * 0.55));
    sfumatura.setColorAt(0, Acciaio);
    sfumatura.setColorAt(1, Qt::white);
    pittore.fillRect(pagina, sfumatura);

    const qreal centro = pagina.center().x();
    // An unset or unreadable logo is skipped, and the rest of the page is drawn as usual.
    if (!m_logo.isEmpty()) {
        QSvgRenderer logo(m_logo);
        if (logo.isValid()) {
            const qreal lato = 62 * mm;
            QSizeF misura = logo.defaultSize();
            // The logo is scaled to fit a 62 mm square, keeping its proportions, and centred
            // across the page 42 mm from the top.
            misura.scale(lato, lato, Qt::KeepAspectRatio);
            logo.render(&pittore, QRectF(QPointF(centro - misura.width() / 2, 42 * mm), misura));
        }
    }

    // Each line is centred in a band the full width of the page, running from alto to alto plus
    // altezza millimetres.
    auto riga = [&](const QString& testo, const QFont& font, const QColor& colore, qreal alto,
                    qreal altezza) {
        pittore.setFont(font);
        pittore.setPen(colore);
        pittore.drawText(QRectF(pagina.left(), alto * mm, pagina.width(), altezza * mm), Qt::AlignCenter,
                         testo);
    };
    riga(Informazioni::nome(), Font(Sans(), 40, QFont::Bold), BluScuro, 118, 20);
    riga(Informazioni::sottotitolo(), Font(Sans(), 17), Grigio, 138, 10);
    pittore.setPen(QPen(Acciaio, 0.6 * mm));
    pittore.drawLine(QPointF(centro - 35 * mm, 156 * mm), QPointF(centro + 35 * mm, 156 * mm));
    riga(TitoloGuida(), Font(Serif(), 22), Qt::black, 164, 14);

    // The page height in millimetres; on A4 the version line therefore starts 255 mm from the top.
    const qreal fondo = pagina.bottom() / mm;
    riga(Informazioni::versione(), Font(Sans(), 11), Grigio, fondo - 42, 7);
    riga(Informazioni::nomeSito() + QStringLiteral("   ·   ") + Configurazione::EmailAssistenza(),
         Font(Sans(), 10), Grigio, fondo - 34, 7);
}

// Lays out the contents in a QTextDocument of its own, sized to the text area of the PDF page, and
// paints it onto the current page. The clip covers one page's text area, so only what fits there
// is drawn.
void GuidaPdf::disegnaIndice(QPainter& pittore, QPdfWriter& scrittore, const QRectF& corpo,
                             const QList<Capitolo>& capitoli, int primaPaginaCapitoli) const
{
    QTextDocument indice;
    // Laying out on the PDF writer makes the font metrics match the printed page.
    indice.documentLayout()->setPaintDevice(&scrittore);
    indice.setPageSize(corpo.size());
    indice.setDocumentMargin(0);

    QTextCursor cursore(&indice);
    Blocco(cursore, Titolo(), Carattere(Sans(), 24, BluScuro, QFont::Bold), QStringLiteral("Indice"));
    cursore.insertBlock(QTextBlockFormat(), Carattere(Serif(), 11.5, Qt::black));

    // One row per chapter plus one per section, counted up front because the table's size is set
    // when it is inserted.
    int righe = 0;
    for (const Capitolo& capitolo : capitoli)
        righe += 1 + int(capitolo.sezioni.size());
    QTextTableFormat tabella;
    tabella.setBorder(0);
    tabella.setCellSpacing(0);
    tabella.setCellPadding(3);
    tabella.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // The columns hold the chapter number, the title and the page, at 8, 82 and 10 percent of the
    // width.
    tabella.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 8),
                                       QTextLength(QTextLength::PercentageLength, 82),
                                       QTextLength(QTextLength::PercentageLength, 10)});
    QTextTable* voci = cursore.insertTable(righe, 3, tabella);
    int riga = 0;
    auto voce = [&](const QString& numero, const QString& testo, int pagina, bool capitolo) {
        const QTextCharFormat caratteri =
            capitolo ? Carattere(Sans(), 12.5, BluScuro, QFont::Bold) : Carattere(Serif(), 11.5, Qt::black);
        // Printed pages are shifted from the chapters' document; for example, with
        // primaPaginaCapitoli 3, a chapter starting on its page 0 reads page 3.
        const QString celle[] = {numero, testo, QString::number(primaPaginaCapitoli + pagina)};
        for (int colonna = 0; colonna < 3; ++colonna) {
            QTextCursor cella = voci->cellAt(riga, colonna).firstCursorPosition();
            // Chapter rows after the first get 8 points above them, which sets each chapter apart
            // from the sections of the one before.
            QTextBlockFormat blocco = Spaziatura(capitolo && riga > 0 ? 8 : 1, 0);
            blocco.setAlignment(colonna == 2 ? Qt::AlignRight : Qt::AlignLeft);
            cella.setBlockFormat(blocco);
            cella.insertText(celle[colonna], caratteri);
        }
        ++riga;
    };
    for (int i = 0; i < capitoli.size(); ++i) {
        voce(QString::number(i + 1), capitoli[i].titolo, capitoli[i].pagina, true);
        for (const auto& [sezione, pagina] : capitoli[i].sezioni)
            voce(QString(), sezione, pagina, false);
    }
    // Leaves the table, so the closing section comes after it.
    cursore.movePosition(QTextCursor::End);

    Blocco(cursore, Spaziatura(30, 6), Carattere(Sans(), 13.5, BluScuro, QFont::Bold),
           QStringLiteral("Come usare questa guida"));
    const QString testi[] = {
        QStringLiteral(
            "Questa guida raccoglie, in forma stampabile, gli argomenti della guida in linea di "
            "Albografo, che si apre con il pulsante della guida presente nella finestra di avvio, "
            "nelle finestre delle raccolte, nella scheda dei fumetti e nella finestra di esportazione."),
        QStringLiteral(
            "Per domande e suggerimenti è possibile scrivere all'indirizzo %1 oppure visitare il sito "
            "%2.")
            .arg(Configurazione::EmailAssistenza(), Informazioni::nomeSito()),
    };
    for (const QString& testo : testi)
        Blocco(cursore, Paragrafo(), Carattere(Serif(), 11.5, Qt::black), testo);

    // The layout draws from the origin, so the painter is moved to the text area's top left and
    // restored afterwards.
    pittore.save();
    pittore.translate(corpo.topLeft());
    QAbstractTextDocumentLayout::PaintContext contesto;
    contesto.clip = QRectF(QPointF(0, 0), corpo.size());
    indice.documentLayout()->draw(&pittore, contesto);
    pittore.restore();
}

// Draws the running header over a thin rule, with the program and guide title on the left and
// intestazione on the right, and the page count centred near the bottom. It is drawn over the
// finished page.
void GuidaPdf::disegnaPiede(QPainter& pittore, const QRectF& pagina, qreal mm, int numero, int totale,
                            const QString& intestazione)
{
    // The header band sits 11 to 17 mm from the top, inside the 24 mm top margin, and is as wide
    // as the text.
    const QRectF testa(MargineLato * mm, 11 * mm, pagina.width() - 2 * MargineLato * mm, 6 * mm);
    pittore.setFont(Font(Sans(), 8.5));
    pittore.setPen(Grigio);
    pittore.drawText(testa, Qt::AlignLeft | Qt::AlignBottom,
                     Informazioni::nome() + QStringLiteral(" · ") + TitoloGuida());
    pittore.drawText(testa, Qt::AlignRight | Qt::AlignBottom, intestazione);
    pittore.setPen(QPen(Acciaio, 0.25 * mm));
    pittore.drawLine(QPointF(testa.left(), testa.bottom() + 1.5 * mm),
                     QPointF(testa.right(), testa.bottom() + 1.5 * mm));

    pittore.setPen(Grigio);
    // The footer starts 16 mm above the bottom edge, inside the 24 mm bottom margin.
    const QRectF piede(testa.left(), pagina.bottom() - 16 * mm, testa.width(), 6 * mm);
    pittore.drawText(piede, Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Pagina %1 di %2").arg(numero).arg(totale));
}

bool GuidaPdf::scrivi(const QString& percorso) const
{
    QPdfWriter scrittore(percorso);
    scrittore.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins let the painter use the whole sheet; the text area is cut out by hand below.
    scrittore.setPageMargins(QMarginsF(0, 0, 0, 0));
    scrittore.setTitle(Informazioni::nome() + QStringLiteral(" - ") + TitoloGuida());
    scrittore.setCreator(Informazioni::nome() + QLatin1Char(' ') + Configurazione::Versione());

    // resolution is in dots per inch, so mm is device units per millimetre; for example, about
    // 47.2 at 1200 dpi.
    const qreal mm = scrittore.resolution() / 25.4;
    const QRectF pagina(0, 0, scrittore.width(), scrittore.height());
    // On A4 this leaves 166 by 249 mm for the text.
    const QRectF corpo =
        pagina.adjusted(MargineLato * mm, MargineAlto * mm, -MargineLato * mm, -MargineBasso * mm);

    QTextDocument capitoli;
    capitoli.documentLayout()->setPaintDevice(&scrittore);
    capitoli.setPageSize(corpo.size());
    capitoli.setDocumentMargin(0);
    QList<Capitolo> elenco;
    // The width in millimetres caps the pictures at the text width.
    riempiCapitoli(capitoli, elenco, corpo.width() / mm);

    // The title page, the contents, then the chapters.
    constexpr int PrimaPaginaCapitoli = 3;
    // pageCount forces the full layout, after riempiCapitoli has settled the breaks.
    const int pagineCapitoli = capitoli.pageCount();
    // For example, 10 chapter pages give 12 in all: the title page, the contents, then the 10.
    const int totale = PrimaPaginaCapitoli - 1 + pagineCapitoli;

    QPainter pittore;
    // If the writer cannot open the file, begin fails and nothing is drawn.
    if (!pittore.begin(&scrittore))
        return false;
    disegnaFrontespizio(pittore, pagina, mm);
    // The title page has no header or footer.
    scrittore.newPage();
    disegnaIndice(pittore, scrittore, corpo, elenco, PrimaPaginaCapitoli);
    disegnaPiede(pittore, pagina, mm, 2, totale, QStringLiteral("Indice"));

    int capitolo = 0;
    for (int i = 0; i < pagineCapitoli; ++i) {
        scrittore.newPage();
        // Moves to the last chapter that starts on or before this page, so the header names the
        // chapter in progress. Pages are visited in order, so the index only moves forward.
        while (capitolo + 1 < elenco.size() && elenco[capitolo + 1].pagina <= i)
            ++capitolo;
        pittore.save();
        pittore.translate(corpo.topLeft());
        PagineDocumento::disegna(pittore, capitoli, i);
        pittore.restore();
        disegnaPiede(pittore, pagina, mm, PrimaPaginaCapitoli + i, totale,
                     QStringLiteral("%1. %2").arg(capitolo + 1).arg(elenco[capitolo].titolo));
    }
    // end finishes the file, and its result is what scrivi reports.
    return pittore.end();
}
