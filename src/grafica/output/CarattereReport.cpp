/*
 * Measures a report font from the substituted face's own tables. metriche() resolves the face
 * once: its units per em, ascent, descent, the hmtx advances and the glyphs of code points 0 to
 * 255. It keeps them in a shared Metriche, and every other accessor reads that cache. Measures
 * kept in font units become millimetres through mmPerUnita, which scales by the point size. glifi
 * turns text into glyph indexes, and larghezza sums their advances.
 */
#include "grafica/output/CarattereReport.h"

#include <QtEndian>

#include <algorithm>

// Built whole by metriche() and never changed afterwards, so copies of a CarattereReport can share
// one instance as const.
struct CarattereReport::Metriche
{
    QRawFont faccia;
    int unitaPerEm = 1000;
    QList<quint16> avanzamenti; // by glyph, in font units
    QList<quint32> latini;      // the glyphs of U+0000 to U+00FF, looked up once
    int massimo = 0;
    double ascendente = 0; // font units
    double discendente = 0;
};

namespace {

// 72 points per inch over 25.4 millimetres per inch, about 2.835 points per millimetre.
constexpr double PuntiPerMm = 72 / 25.4;

// Font tables store big-endian values; past the table's end it gives 0, so a missing or short
// table yields no entries rather than a read beyond its data.
quint16 Leggi16(const QByteArray& tabella, int offset)
{
    if (offset + 2 > tabella.size())
        return 0;
    return qFromBigEndian<quint16>(tabella.constData() + offset);
}

} // namespace

CarattereReport::CarattereReport(const QString& famiglia, double punti, bool grassetto)
    : m_famiglia(famiglia), m_punti(punti), m_grassetto(grassetto)
{}

QFont CarattereReport::font() const
{
    QFont font(m_famiglia);
    font.setPointSizeF(m_punti);
    font.setBold(m_grassetto);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const CarattereReport::Metriche& CarattereReport::metriche() const
{
    if (m_metriche)
        return *m_metriche;
    auto metriche = std::make_shared<Metriche>();
    metriche->faccia = QRawFont::fromFont(font());
    QRawFont& faccia = metriche->faccia;
    // unitsPerEm may be fractional or zero; rounding it with a floor of 1 keeps mmPerUnita from
    // dividing by zero.
    metriche->unitaPerEm = std::max(1, qRound(faccia.unitsPerEm()));
    // At a pixel size of one em, ascent() and descent() come back in font units.
    faccia.setPixelSize(metriche->unitaPerEm);
    metriche->ascendente = faccia.ascent();
    metriche->discendente = faccia.descent();

    // Advances straight from hmtx: the numbers a PDF viewer uses.
    const QByteArray hhea = faccia.fontTable("hhea");
    const QByteArray hmtx = faccia.fontTable("hmtx");
    // Offset 34 of hhea is numberOfHMetrics, the count of 4-byte (advance, left side bearing)
    // pairs at the start of hmtx, each with the advance first.
    const int metricheOrizzontali = Leggi16(hhea, 34);
    // Stops at whichever ends first, the declared count or the table's bytes.
    for (int i = 0; i < metricheOrizzontali && 4 * i + 2 <= hmtx.size(); ++i)
        metriche->avanzamenti.append(Leggi16(hmtx, 4 * i));
    for (quint16 a : std::as_const(metriche->avanzamenti))
        metriche->massimo = std::max<int>(metriche->massimo, a);
    // One QChar per code point, so latini[c] ends up as the glyph of code point c.
    QString latini(256, Qt::Uninitialized);
    for (int c = 0; c < 256; ++c)
        latini[c] = QChar(c);
    metriche->latini = faccia.glyphIndexesForString(latini);
    // Stored only once complete: until then m_metriche stays null and the next call resolves
    // again.
    m_metriche = std::move(metriche);
    return *m_metriche;
}

const QRawFont& CarattereReport::faccia() const
{
    return metriche().faccia;
}

int CarattereReport::unitaPerEm() const
{
    return metriche().unitaPerEm;
}

int CarattereReport::avanzamento(quint32 glifo) const
{
    const QList<quint16>& avanzamenti = metriche().avanzamenti;
    if (avanzamenti.isEmpty())
        return 0;
    // Glyphs past the last full entry share its advance (monospaced fonts).
    return avanzamenti[std::min<qsizetype>(glifo, avanzamenti.size() - 1)];
}

double CarattereReport::mmPerUnita() const
{
    // At 10 points and 2048 units per em: 10 / 2048 / 2.835, about 0.00172 mm per font unit.
    return m_punti / metriche().unitaPerEm / PuntiPerMm;
}

double CarattereReport::ascendente() const
{
    return metriche().ascendente * mmPerUnita();
}

double CarattereReport::discendente() const
{
    return metriche().discendente * mmPerUnita();
}

double CarattereReport::larghezzaMassima() const
{
    return metriche().massimo * mmPerUnita();
}

double CarattereReport::larghezza(const QList<quint32>& glifi) const
{
    qint64 somma = 0;
    for (quint32 glifo : glifi)
        somma += avanzamento(glifo);
    return double(somma) * mmPerUnita();
}

QList<quint32> CarattereReport::glifi(const QString& testo) const
{
    // Card texts are Windows-1252, almost all below U+0100: a table is much
    // faster than asking the font for each line.
    const Metriche& m = metriche();
    // Filled by index from the table, but only while every character is below U+0100 and the
    // lookup returned exactly 256 glyphs.
    QList<quint32> glifi(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        // A single character such as U+20AC sends the whole string to the font, discarding what
        // the table filled so far.
        if (c >= 256 || m.latini.size() != 256)
            return m.faccia.glyphIndexesForString(testo);
        glifi[i] = m.latini[c];
    }
    return glifi;
}
