/*
 * Builds the one-page card template from constant tables. The name, the title bar and the photo
 * frame sit at fixed areas, and each entry of Blocchi becomes four objects. A compile-time check
 * ties the table to the card's text fields. riempi takes the texts in the card's field order,
 * shrinks the photo to the frame and writes each text into the memo its block names. The overload
 * for a stored card gathers the texts and delegates to it. titoloDocumento builds a name from the
 * title and the number.
 */
#include "grafica/output/ReportScheda.h"

#include "core/storage/TSchedaFumetto.h"
#include "core/storage/Testo.h"
#include "grafica/editor/Foto.h"
#include "grafica/output/ErroreReport.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const QString Arial = QStringLiteral("Arial");
const QColor BluReale(0x41, 0x69, 0xE1);
// 25.4 / 96 gives about 0.265 mm.
constexpr double UnPixel = 25.4 / 96; // outlines are one pixel of the template wide

// The objects above the photo, and the photo.
const QRectF AreaNome(1, 0.5, 188, 4);
const QRectF AreaBarraTitolo(1, 5, 188, 8);
const QRectF AreaTitolo(2, 6.2, 186, 6);
// Besides placing the frame, riempi uses this size to work out the photo's pixel size.
const QRectF AreaFoto(1, 16, 188, 106);

// A field's block: a header bar with its caption, a value box below it with
// the field's text. Left, Width and Top are the bar's; the caption and value
// memos stand 1 mm in from the bar's and the box's left edges and are 2 mm
// narrower, unless a width of their own is given.
struct Blocco
{
    const char* didascalia;
    const char* memoValore;
    Campo campo;
    double sinistra;
    double larghezza;
    double cima;
    double cimaDidascalia;
    double cimaValore;
    // The names the bar, the caption memo and the box take in the template.
    const char* barra;
    const char* memoDidascalia;
    const char* riquadro;
    // Zero means the width is derived from the bar's width, less one Rientro on each side.
    double larghezzaDidascalia = 0;
    double larghezzaValore = 0;
};

// The box starts 5 mm below the bar's top, 0.2 mm under the 4.8 mm bar. AUTORE's bar spans
// 125–129.8, its box 130–136, and its value memo starts at 131.
constexpr double AltezzaBarra = 4.8, AltezzaDidascalia = 3.6, DistanzaRiquadro = 5, AltezzaRiquadro = 6,
                 AltezzaValore = 4, Rientro = 1;

// Rows are 14 mm apart, from 125 down to 265. Blocks of width 93 at left 1 or 96 take half a row.
// The 44/47/93 trios split a row in three, and width 188 takes a whole row. The table is not in
// field order: riempi finds each text through the block's campo.
constexpr Blocco Blocchi[] = {
    {"AUTORE", "txtAutore", Campo::Autore, 1, 93, 125, 125.6, 131, "Shape39", "Memo28", "Shape40"},
    {"NAZIONE", "txtNazione", Campo::Nazione, 96, 93, 125, 125.6, 131, "Shape41", "Memo30", "Shape42"},
    {"DATA PUBBLICAZIONE", "txtData", Campo::Data, 1, 44, 139, 140, 145.4, "Shape37", "Memo26", "Shape38"},
    {"NUMERO ALBO", "txtNumero", Campo::Numero, 47, 47, 139, 140, 145.4, "Shape43", "Memo11", "Shape44"},
    {"CASA EDITRICE", "txtEditore", Campo::Editore, 96, 93, 139, 140, 145.4, "Shape35", "Memo24", "Shape36"},
    {"CITTA' PUBBLICAZIONE", "txtCitta", Campo::Citta, 1, 93, 153, 154, 159.4, "Shape33", "Memo22",
     "Shape34"},
    {"GENERE", "txtGenere", Campo::Genere, 96, 93, 153, 154, 159.4, "Shape31", "Memo20", "Shape32"},
    {"DIRETTORE", "txtDirettore", Campo::Direttore, 1, 93, 167, 168, 173.4, "Shape29", "Memo18", "Shape30"},
    {"LINGUA", "txtLingua", Campo::Lingua, 96, 93, 167, 168, 173.4, "Shape27", "Memo16", "Shape28"},
    {"DISEGNATORE", "txtDisegnatore", Campo::Disegnatore, 1, 93, 181, 182, 187.4, "Shape25", "Memo14",
     "Shape26"},
    {"CONTENUTI EXTRA", "txtContenuti", Campo::Contenuti, 96, 93, 181, 182, 187.4, "Shape23", "Memo12",
     "Shape24"},
    {"STATO CONSERVAZIONE", "txtStato", Campo::Stato, 1, 93, 195, 195.6, 201, "Shape19", "Memo8", "Shape20"},
    {"FORMATO", "txtFormato", Campo::Formato, 96, 93, 195, 195.6, 201, "Shape21", "Memo10", "Shape22"},
    {"POSIZIONE SU SCAFFALE", "txtPosizione", Campo::Posizione, 1, 93, 209, 210, 215.4, "Shape17", "Memo9",
     "Shape18"},
    {"CODICE SU ETICHETTA", "txtEtichetta", Campo::Etichetta, 96, 93, 209, 210, 215.4, "Shape13", "Memo6",
     "Shape14"},
    {"STORIA NARRATA", "txtStoria", Campo::Storia, 1, 188, 223, 224, 229.4, "Shape11", "Memo7", "Shape12"},
    {"PERSONAGGI", "txtPersonaggi", Campo::Personaggi, 1, 188, 237, 238, 243.4, "Shape7", "Memo5", "Shape8"},
    {"PREZZO", "txtPrezzo", Campo::Prezzo, 1, 44, 251, 252, 257.4, "Shape3", "Memo2", "Shape4"},
    {"PAGINE", "txtPagine", Campo::Pagine, 47, 47, 251, 252, 257.4, "Shape5", "Memo3", "Shape6"},
    {"GIUDIZIO", "txtGiudizio", Campo::Giudizio, 96, 93, 251, 252, 257.4, "Shape1", "Memo1", "Shape2"},
    {"NOTE", "txtNote", Campo::Note, 1, 188, 265, 265.6, 271, "Shape15", "titRaccomandazioni", "Shape16",
     185.8, 185.9},
};

// Every text field of the card but the title has a block; the title has its bar.
constexpr bool OgniCampoUnaVolta()
{
    // The index is checked against the array's size before it is used, so a field beyond the text
    // fields fails the check instead of reading past the array.
    bool visto[TSchedaFumetto::CampiTesto] = {};
    visto[static_cast<int>(Campo::Titolo)] = true;
    for (const Blocco& b : Blocchi) {
        const int i = static_cast<int>(b.campo);
        if (i >= TSchedaFumetto::CampiTesto || visto[i])
            return false;
        visto[i] = true;
    }
    // No repeats plus this count means every field but the title appears exactly once. With the 21
    // blocks above, the assertion holds only when CampiTesto is 22.
    return std::size(Blocchi) == TSchedaFumetto::CampiTesto - 1;
}
// Adding a text field to the card without a block here stops compilation.
static_assert(OgniCampoUnaVolta(), "one block for each text field but the title");

} // namespace

const QString ReportScheda::Nome = QStringLiteral("Scheda Fumetto");

ReportScheda::ReportScheda() : m_modello(Nome, QPageSize::A4, QPageLayout::Portrait, 10)
{
    const CarattereReport arial7(Arial, 7, false);
    const CarattereReport arial8(Arial, 8, false);
    const CarattereReport arial8Grassetto(Arial, 8, true);
    const CarattereReport arial12(Arial, 12, false);
    // A bar is filled and outlined in the same royal blue, one template pixel wide.
    auto barra = [](const QString& nome, const QRectF& area) {
        return OggettoReport::forma(nome, area, BluReale, BluReale, UnPixel);
    };

    m_modello.aggiungi(OggettoReport::memo(QStringLiteral("txtNome"), AreaNome, arial7, Qt::black,
                                           Qt::AlignLeft, QStringLiteral("NOME ARCHIVIO")));
    m_modello.aggiungi(barra(QStringLiteral("shpTitolo"), AreaBarraTitolo));
    m_modello.aggiungi(OggettoReport::memo(QStringLiteral("txtTitolo"), AreaTitolo, arial12, Qt::white,
                                           Qt::AlignHCenter, QStringLiteral("TITOLO")));
    // The photo stays empty until riempi sets it.
    m_modello.aggiungi(OggettoReport::immagine(QStringLiteral("imgLogo"), AreaFoto));

    for (const Blocco& b : Blocchi) {
        // A block 93 mm wide gets a 91 mm caption and value. NOTE overrides both with widths of
        // its own.
        const double larghezzaDidascalia =
            b.larghezzaDidascalia ? b.larghezzaDidascalia : b.larghezza - 2 * Rientro;
        const double larghezzaValore = b.larghezzaValore ? b.larghezzaValore : b.larghezza - 2 * Rientro;
        m_modello.aggiungi(
            barra(QLatin1String(b.barra), QRectF(b.sinistra, b.cima, b.larghezza, AltezzaBarra)));
        m_modello.aggiungi(OggettoReport::memo(
            QLatin1String(b.memoDidascalia),
            QRectF(b.sinistra + Rientro, b.cimaDidascalia, larghezzaDidascalia, AltezzaDidascalia),
            arial8Grassetto, Qt::white, Qt::AlignLeft, QLatin1String(b.didascalia)));
        // The invalid QColor() means the box has no fill, only a black outline one pixel wide.
        m_modello.aggiungi(
            OggettoReport::forma(QLatin1String(b.riquadro),
                                 QRectF(b.sinistra, b.cima + DistanzaRiquadro, b.larghezza, AltezzaRiquadro),
                                 QColor(), Qt::black, UnPixel));
        m_modello.aggiungi(OggettoReport::memo(
            QLatin1String(b.memoValore),
            QRectF(b.sinistra + Rientro, b.cimaValore, larghezzaValore, AltezzaValore), arial8, Qt::black));
    }
}

void ReportScheda::riempi(const QString& nomeRaccolta, const QStringList& testi, const Foto& foto)
{
    // Checked before any testi[...] below, which index by field number.
    if (testi.size() != TSchedaFumetto::CampiTesto)
        throw ErroreReport(QStringLiteral("la scheda da stampare ha %1 campi invece di %2.")
                               .arg(testi.size())
                               .arg(TSchedaFumetto::CampiTesto));
    // Any orientation set through modello() before is undone, so the card always prints portrait.
    m_modello.impostaOrientamento(QPageLayout::Portrait);

    QImage figura;
    if (!foto.isNull()) {
        // At most RisoluzioneFoto on paper, never more pixels than the photo has.
        const QSize dimensione = foto.dimensione();
        // 300 / 25.4 gives about 11.81 px/mm, so the frame holds at most about 2220 × 1252 px. A
        // 6000 × 4000 photo gives scala = min(1, 0.370, 0.313) = 0.313 and shrinks to 1878 × 1252.
        // An 800 × 600 photo keeps scala 1. The max(1, …) keeps a very thin photo at least one
        // pixel wide and high.
        const double pixelPerMm = RisoluzioneFoto / 25.4;
        const double scala = std::min({1.0, AreaFoto.width() * pixelPerMm / dimensione.width(),
                                       AreaFoto.height() * pixelPerMm / dimensione.height()});
        figura = foto.ridotta(QSize(std::max(1, int(std::lround(dimensione.width() * scala))),
                                    std::max(1, int(std::lround(dimensione.height() * scala)))));
        if (figura.isNull())
            throw ErroreReport(QStringLiteral("impossibile leggere la foto della scheda."));
    }
    // A null photo sets a null image, which clears the previous card's picture from a template
    // filled again.
    m_modello.immagine(QStringLiteral("imgLogo")).impostaFigura(figura);

    // The title has no block, so it is written through its own index.
    m_modello.memo(QStringLiteral("txtTitolo")).impostaTesto(Rifila(testi[static_cast<int>(Campo::Titolo)]));
    m_modello.memo(QStringLiteral("txtNome")).impostaTesto(Rifila(nomeRaccolta));
    for (const Blocco& b : Blocchi)
        m_modello.memo(QLatin1String(b.memoValore)).impostaTesto(Rifila(testi[static_cast<int>(b.campo)]));
}

void ReportScheda::riempi(const QString& nomeRaccolta, const TSchedaFumetto& scheda, const Foto& foto)
{
    QStringList testi;
    // Collects the texts for indexes 0 to CampiTesto − 1, the order riempi expects.
    for (int i = 0; i < TSchedaFumetto::CampiTesto; ++i)
        testi << scheda.testo(TSchedaFumetto::campo(i));
    riempi(nomeRaccolta, testi, foto);
}

QString ReportScheda::titoloDocumento(const QStringList& testi)
{
    // value() gives an empty string for a missing index, so a short list still works. trimmed()
    // drops the joining space when the number is empty: "Topolino" and "" give "Topolino".
    return (Rifila(testi.value(static_cast<int>(Campo::Titolo))) + QLatin1Char(' ') +
            Rifila(testi.value(static_cast<int>(Campo::Numero))))
        .trimmed();
}
