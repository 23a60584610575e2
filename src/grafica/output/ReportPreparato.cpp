/*
 * Prepares a report for drawing. The constructor copies the template, replaces "[DATE]" in memos
 * that take expressions, then impagina lays the bands out as Pezzo records. Inside impagina,
 * taglio chooses where a divisible band breaks and contenutoOltre says whether anything is left
 * past the break. Drawing reads those records: disegnaPagina draws the page objects and each
 * piece's band objects, disegnaOggetto keeps what falls in a piece, and disegnaRiga places one
 * line. disegna, immaginePagina and scriviPdf all go through disegnaPagina, each on a different
 * canvas.
 */
#include "grafica/output/ReportPreparato.h"

#include "core/app/ImpostazioniFormato.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/FileAtomico.h"
#include "grafica/output/ErroreReport.h"
#include "grafica/output/TelaPdf.h"
#include "grafica/output/TelaPittore.h"

#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

namespace {

// Sizes are sums of millimetre fractions: a hair's breadth decides nothing.
constexpr double Tolleranza = 1e-6;

// Control characters have no glyph: each prints as a blank.
QString Stampabile(const QString& riga)
{
    // Most lines have no control character and come back unchanged, with no copy made.
    if (std::none_of(riga.cbegin(), riga.cend(),
                     [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
        return riga;
    QString pulita = riga;
    for (QChar& c : pulita)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return pulita;
}

// The area a picture fills: scaled up or down to fit with its proportions
// kept, centred.
QRectF Adattato(const QSize& immagine, const QRectF& area)
{
    // An empty picture or area gives an empty rectangle, which also avoids dividing by a zero
    // width or height.
    if (immagine.isEmpty() || area.isEmpty())
        return {};
    // The smaller ratio wins: a 200×100 picture in a 50×50 area scales by 0.25 to 50×25, with 12.5
    // left above and below.
    const double scala = std::min(area.width() / immagine.width(), area.height() / immagine.height());
    const QSizeF dimensione(immagine.width() * scala, immagine.height() * scala);
    return QRectF(area.center() - QPointF(dimensione.width() / 2, dimensione.height() / 2), dimensione);
}

// The most pages a layout can need. A page after the first begins a band, or
// goes on with a divisible band after a line, at an object or a page's height
// further on; a band may also move once from a page that holds something else.
// A layout that asks for more is going round in circles, and is stopped
// before it fills the memory with empty pages.
qint64 PagineMassime(const QList<BandaReport>& bande, double altezzaPagina)
{
    // One band that is not divisible gives 1 + 2 = 3. A divisible band 250 high on a 200 page,
    // with two objects of which one is a memo of 10 lines, adds 2 + 2 + ceil(1.25) = 2, then 10,
    // for 17 in all.
    qint64 pagine = 1;
    for (const BandaReport& banda : bande) {
        pagine += 2;
        if (!banda.divisibile)
            continue;
        pagine += banda.oggetti.size() + qint64(std::ceil(banda.altezza / altezzaPagina));
        for (const OggettoReport& oggetto : banda.oggetti)
            if (oggetto.tipo() == OggettoReport::Tipo::Memo)
                pagine += oggetto.righe().size();
    }
    return pagine;
}

} // namespace

ReportPreparato::ReportPreparato(const ModelloReport& modello, const QDate& oggi) : m_modello(modello)
{
    // Formatted once and shared by every memo.
    const QString data = ImpostazioniFormato::dataBreve(oggi);
    auto sostituisci = [&](OggettoReport& oggetto) {
        if (oggetto.tipo() != OggettoReport::Tipo::Memo || !oggetto.espressioni())
            return;
        QStringList righe = oggetto.righe();
        righe.replaceInStrings(QStringLiteral("[DATE]"), data);
        // righe() is read-only, so the edited copy goes back through the setter.
        oggetto.impostaRighe(righe);
    };
    // m_modello is this object's copy, so the caller's template keeps its "[DATE]" markers.
    for (OggettoReport& oggetto : m_modello.oggetti())
        sostituisci(oggetto);
    for (BandaReport& banda : m_modello.bande())
        for (OggettoReport& oggetto : banda.oggetti)
            sostituisci(oggetto);
    impagina();
}

double ReportPreparato::taglio(const BandaReport& banda, double inizio, double limite)
{
    // The rest of the band fits above the limit, so it ends here whole.
    if (banda.altezza <= limite + Tolleranza)
        return banda.altezza;
    // Starts at the limit; each object can only pull the cut earlier.
    double taglio = limite;
    bool resta = false;
    for (const OggettoReport& oggetto : banda.oggetti) {
        const QRectF& area = oggetto.area();
        if (oggetto.tipo() == OggettoReport::Tipo::Memo && oggetto.interlinea() > 0) {
            // The first line that does not end above the limit moves on.
            const double passo = oggetto.interlinea();
            if (area.top() + oggetto.righe().size() * passo <= limite + Tolleranza)
                continue;
            resta = true;
            // Top 5, pitch 4, limit 20: floor(15 / 4) = 3 lines, so the cut falls at 17. The
            // tolerance keeps a line ending exactly at the limit: with limit 21, floor(16 / 4) = 4
            // and the cut falls at 21.
            const double intere = std::floor((limite - area.top()) / passo + Tolleranza);
            taglio = std::min(taglio, area.top() + std::max(0.0, intere) * passo);
        } else if (area.top() >= limite - Tolleranza) {
            resta = true;
        } else if (area.bottom() > limite + Tolleranza && area.top() >= inizio - Tolleranza) {
            // Across the limit: it moves on whole.
            resta = true;
            taglio = std::min(taglio, area.top());
        }
    }
    // Blank space alone never carries a band over to another page.
    return resta ? std::max(taglio, inizio) : banda.altezza;
}

bool ReportPreparato::contenutoOltre(const BandaReport& banda, double limite)
{
    // Line memos count while their last line ends past the limit; other objects count only if they
    // begin at or past it.
    return std::any_of(banda.oggetti.cbegin(), banda.oggetti.cend(), [&](const OggettoReport& oggetto) {
        if (oggetto.tipo() == OggettoReport::Tipo::Memo && oggetto.interlinea() > 0)
            return oggetto.area().top() + oggetto.righe().size() * oggetto.interlinea() > limite + Tolleranza;
        return oggetto.area().top() >= limite - Tolleranza;
    });
}

void ReportPreparato::impagina()
{
    // Printable height in millimetres; every band is laid into this.
    const double altezzaPagina = m_modello.areaStampabile().height();
    if (altezzaPagina <= Tolleranza)
        throw ErroreReport(
            QStringLiteral("il report \"%1\" non ha spazio da stampare tra i margini.").arg(nome()));
    // The cap is fixed before layout and checked on each new page.
    const qint64 massimo = PagineMassime(m_modello.bande(), altezzaPagina);
    m_pagine = {Pagina()};
    double y = 0;
    auto nuovaPagina = [&] {
        if (m_pagine.size() >= massimo)
            throw ErroreReport(QStringLiteral("il report \"%1\" non si impagina: chiede più pagine delle %2 "
                                              "che le sue righe possono occupare.")
                                   .arg(nome())
                                   .arg(massimo));
        m_pagine.append(Pagina());
        y = 0;
    };
    // The title first, the data, then the footer, whatever their order in the template.
    const QList<BandaReport>& bande = m_modello.bande();
    // stable_sort keeps bands of the same tipo in template order. Pieces record the template index
    // b, so drawing finds the band in m_modello.
    QList<int> ordine;
    for (int b = 0; b < bande.size(); ++b)
        ordine.append(b);
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](int a, int b) { return bande[a].tipo < bande[b].tipo; });
    for (int b : std::as_const(ordine)) {
        const BandaReport& banda = bande[b];
        if (!banda.divisibile) {
            // A band that does not fit moves whole to a new page, unless the page is still empty;
            // then it is placed there anyway.
            if (y > 0 && y + banda.altezza > altezzaPagina + Tolleranza)
                nuovaPagina();
            m_pagine.last().append({b, 0, banda.altezza, y});
            y += banda.altezza;
            continue;
        }
        double inizio = 0;
        for (;;) {
            // The limit is in band coordinates: with y 150 on a 200 page and inizio 0, the limit
            // is 50.
            double fine = taglio(banda, inizio, inizio + altezzaPagina - y);
            if (fine <= inizio + Tolleranza) {
                // Something is already on the page, so the band retries from the top of a new one.
                if (y > 0) {
                    nuovaPagina();
                    continue;
                }
                // Something taller than a page: cut where the page ends.
                fine = inizio + altezzaPagina;
            }
            m_pagine.last().append({b, inizio, fine, y});
            // Last piece: y advances by the whole rest of the band, altezza - inizio, including
            // blank space below fine.
            if (fine >= banda.altezza - Tolleranza || !contenutoOltre(banda, fine)) {
                y += banda.altezza - inizio;
                break;
            }
            // Otherwise the band goes on from fine at the top of a new page.
            nuovaPagina();
            inizio = fine;
        }
    }
}

void ReportPreparato::disegnaPagina(Tela& tela, int indice) const
{
    // The message counts pages from 1; qint64 keeps indice + 1 from overflowing.
    if (indice < 0 || indice >= numeroPagine())
        throw ErroreReport(
            QStringLiteral("il report \"%1\" non ha una pagina %2.").arg(nome()).arg(qint64(indice) + 1));
    const QPointF origine = m_modello.areaStampabile().topLeft();
    // Page objects get an unbounded part, so the test on their top never leaves them out.
    constexpr double Sempre = std::numeric_limits<double>::infinity();
    for (const OggettoReport& oggetto : m_modello.oggetti())
        disegnaOggetto(tela, oggetto, origine, -Sempre, Sempre);
    for (const Pezzo& pezzo : m_pagine[indice]) {
        // Where the band's top would lie on this page: with a piece from 120 at y 0, an object at
        // 130 is drawn 10 below the printable top.
        const QPointF angolo = origine + QPointF(0, pezzo.y - pezzo.inizio);
        for (const OggettoReport& oggetto : m_modello.bande()[pezzo.banda].oggetti)
            disegnaOggetto(tela, oggetto, angolo, pezzo.inizio, pezzo.fine);
    }
}

void ReportPreparato::disegnaOggetto(Tela& tela, const OggettoReport& oggetto, const QPointF& angolo,
                                     double inizio, double fine) const
{
    const QRectF area = oggetto.area();
    const bool multiriga = oggetto.tipo() == OggettoReport::Tipo::Memo && oggetto.interlinea() > 0;
    // Whatever begins in this part of its band is drawn here.
    if (!multiriga && (area.top() < inizio - Tolleranza || area.top() >= fine - Tolleranza))
        return;
    const QRectF qui = area.translated(angolo);
    switch (oggetto.tipo()) {
    case OggettoReport::Tipo::Forma:
        tela.rettangolo(qui, oggetto.riempimento(), oggetto.bordo(), oggetto.spessoreBordo());
        return;
    case OggettoReport::Tipo::Immagine:
        // A picture never set draws nothing.
        if (!oggetto.figura().isNull())
            tela.immagine(Adattato(oggetto.figura().size(), qui), oggetto.figura());
        return;
    case OggettoReport::Tipo::Memo:
        break;
    }

    if (!multiriga) {
        if (oggetto.sfondo().isValid())
            tela.rettangolo(qui, oggetto.sfondo(), QColor(), 0);
        // value(0) gives an empty string when the memo has no lines.
        const QString riga = oggetto.righe().value(0);
        if (riga.isEmpty())
            return;
        // The clip cuts text at the memo's edges.
        tela.ritaglia(qui);
        disegnaRiga(tela, oggetto, qui, riga);
        tela.liberaRitaglio();
        return;
    }

    // The lines that lie wholly in this part of the band.
    const double passo = oggetto.interlinea();
    const QStringList& righe = oggetto.righe();
    const qsizetype prima =
        std::max<qsizetype>(0, qsizetype(std::ceil((inizio - area.top()) / passo - Tolleranza)));
    const qsizetype dopoUltima =
        std::min<qsizetype>(righe.size(), qsizetype(std::floor((fine - area.top()) / passo + Tolleranza)));
    const QRectF visibile =
        qui.intersected(QRectF(qui.left(), angolo.y() + inizio, qui.width(), fine - inizio));
    if (oggetto.sfondo().isValid() && !visibile.isEmpty())
        tela.rettangolo(visibile, oggetto.sfondo(), QColor(), 0);
    if (prima >= dopoUltima)
        return;
    tela.ritaglia(visibile);
    for (qsizetype k = prima; k < dopoUltima; ++k)
        disegnaRiga(tela, oggetto, QRectF(qui.left(), qui.top() + k * passo, qui.width(), passo), righe[k]);
    tela.liberaRitaglio();
}

void ReportPreparato::disegnaRiga(Tela& tela, const OggettoReport& memo, const QRectF& riquadro,
                                  const QString& riga)
{
    const CarattereReport& carattere = memo.carattere();
    QString testo = Stampabile(riga);
    if (testo.isEmpty())
        return;
    double x = riquadro.left();
    // Any horizontal-centre flag centres; every other alignment draws from the left edge.
    const bool centrato = memo.allineamento() & Qt::AlignHCenter;
    // Measured only when it may matter: a left-aligned line that cannot
    // reach the right edge is drawn as it is.
    if (centrato || testo.size() * carattere.larghezzaMassima() > riquadro.width()) {
        const QList<quint32> glifi = carattere.glifi(testo);
        const double larghezza = carattere.larghezza(glifi);
        if (centrato)
            x += (riquadro.width() - larghezza) / 2;
        // What lies wholly outside the memo is left out; the clip cuts the
        // glyphs across its edges.
        if (larghezza > riquadro.width() && glifi.size() == testo.size()) {
            const double mmPerUnita = carattere.mmPerUnita();
            qsizetype primo = 0;
            // Skips glyphs that end at or before the left edge, moving x past each.
            while (primo < glifi.size() &&
                   x + carattere.avanzamento(glifi[primo]) * mmPerUnita <= riquadro.left()) {
                x += carattere.avanzamento(glifi[primo]) * mmPerUnita;
                ++primo;
            }
            qsizetype dopo = primo;
            // Takes glyphs up to and including the first that reaches the right edge; the clip
            // cuts that one.
            for (double fine = x; dopo < glifi.size() && fine < riquadro.right(); ++dopo)
                fine += carattere.avanzamento(glifi[dopo]) * mmPerUnita;
            testo = testo.mid(primo, dopo - primo);
        }
    }
    // The box from ascent to descent is centred vertically: a 6 mm row with ascent 3 and descent 1
    // puts the baseline at top + 1 + 3.
    const double lineaDiBase = riquadro.top() +
                               (riquadro.height() - carattere.ascendente() - carattere.discendente()) / 2 +
                               carattere.ascendente();
    tela.testo(QPointF(x, lineaDiBase), carattere, memo.colore(), testo);
}

void ReportPreparato::disegnaPagina(QPainter& pittore, int indice) const
{
    TelaPittore tela(pittore);
    disegnaPagina(tela, indice);
}

bool ReportPreparato::disegna(Tela& tela, const QList<int>& pagine, const Avanzamento& avanzamento) const
{
    QList<int> elenco = pagine;
    // An empty list means every page, in order.
    if (elenco.isEmpty())
        for (int i = 0; i < numeroPagine(); ++i)
            elenco.append(i);
    for (qsizetype i = 0; i < elenco.size(); ++i) {
        if (i > 0)
            tela.nuovaPagina();
        disegnaPagina(tela, elenco[i]);
        // The callback runs after each page; on false, the pages already drawn stay on the canvas.
        if (avanzamento && !avanzamento(int(i + 1), int(elenco.size())))
            return false;
    }
    return true;
}

QImage ReportPreparato::immaginePagina(int indice, int puntiPerPollice) const
{
    const QSizeF carta = pagina().fullRect(QPageLayout::Millimeter).size();
    // An A4 width of 210 mm at 96 dpi gives qRound(793.7) = 794 pixels.
    QImage immagine(qRound(carta.width() / 25.4 * puntiPerPollice),
                    qRound(carta.height() / 25.4 * puntiPerPollice), QImage::Format_RGB32);
    // 96 dpi over 0.0254 m per inch gives 3780 dots per metre.
    const int puntiPerMetro = qRound(puntiPerPollice / 0.0254);
    immagine.setDotsPerMeterX(puntiPerMetro);
    immagine.setDotsPerMeterY(puntiPerMetro);
    // The image starts uninitialised; filling it white makes untouched parts paper-coloured.
    immagine.fill(Qt::white);
    QPainter pittore(&immagine);
    disegnaPagina(pittore, indice);
    return immagine;
}

bool ReportPreparato::scriviPdf(const QString& percorso, const QList<int>& pagine,
                                const Avanzamento& avanzamento) const
{
    // Uses errno's cause when the failed call set one, otherwise the file's own error text.
    auto errore = [&](const FileAtomico& file, int codice) {
        return ErroreReport(QStringLiteral("impossibile scrivere il file \"%1\": %2.")
                                .arg(percorso, codice ? ErroreArchivio::causa(codice) : file.errorString()));
    };
    FileAtomico file(percorso);
    // Cleared before each call, so a stale errno is not reported as this failure's cause.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw errore(file, errno);
    TelaPdf tela(file, pagina(), nome());
    if (!disegna(tela, pagine, avanzamento)) {
        // Stopped: the output is abandoned and the destination keeps its previous content.
        file.annulla();
        return false;
    }
    // The PDF is finished before the file is committed.
    tela.termina();
    errno = 0;
    if (!file.conferma())
        throw errore(file, errno);
    return true;
}
