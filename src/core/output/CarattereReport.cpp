/*
 * Measures a report font from its own OpenType tables, so widths match what a PDF viewer lays out.
 * The metrics are read once, on the first query, into a shared Metriche record. Every later call
 * reuses that record, and each size in millimetres is a count of font units scaled by the point
 * size.
 */
#include "CarattereReport.h"

#include <QtEndian>

#include <algorithm>

struct CarattereReport::Metriche
{
    QRawFont faccia;
    // Replaced by the face's own figure; kept at least 1 so that mmPerUnita never divides by zero.
    int unitaPerEm = 1000;
    QList<quint16> avanzamenti; // by glyph, in font units
    int massimo = 0;
    double ascendente = 0; // font units
    double discendente = 0;
};

namespace {

constexpr double PuntiPerMm = 72 / 25.4;

// Reads a big-endian 16-bit field, giving 0 when it lies past the end of the table, so a missing
// or short table yields no advances.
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
    // Kerning and hinting would move glyphs away from the plain sum of hmtx advances that
    // larghezza computes.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const CarattereReport::Metriche& CarattereReport::metriche() const
{
    // Later calls return the cached record.
    if (m_metriche)
        return *m_metriche;
    auto metriche = std::make_shared<Metriche>();
    metriche->faccia = QRawFont::fromFont(font());
    QRawFont& faccia = metriche->faccia;
    metriche->unitaPerEm = std::max(1, qRound(faccia.unitsPerEm()));
    // With the pixel size equal to the units per em, ascent() and descent() come out directly in
    // font units.
    faccia.setPixelSize(metriche->unitaPerEm);
    metriche->ascendente = faccia.ascent();
    metriche->discendente = faccia.descent();

    // Advances straight from hmtx: the numbers a PDF viewer uses.
    const QByteArray hhea = faccia.fontTable("hhea");
    const QByteArray hmtx = faccia.fontTable("hmtx");
    // Offset 34 of hhea holds the count of full hmtx entries. Each entry is 4 bytes, an advance
    // followed by a side bearing, so the advance of glyph i is at 4*i.
    const int metricheOrizzontali = Leggi16(hhea, 34);
    for (int i = 0; i < metricheOrizzontali && 4 * i + 2 <= hmtx.size(); ++i)
        metriche->avanzamenti.append(Leggi16(hmtx, 4 * i));
    for (quint16 a : std::as_const(metriche->avanzamenti))
        metriche->massimo = std::max<int>(metriche->massimo, a);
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
    // For example, 10 pt at 1000 units per em gives 10 / 1000 / 2.8346 ≈ 0.003528 mm per unit, so
    // an advance of 500 is about 1.764 mm.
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
    // The advances are summed in 64 bits so that a long run of wide glyphs cannot overflow before
    // the sum is scaled.
    qint64 somma = 0;
    for (quint32 glifo : glifi)
        somma += avanzamento(glifo);
    return double(somma) * mmPerUnita();
}

QList<quint32> CarattereReport::glifi(const QString& testo) const
{
    return metriche().faccia.glyphIndexesForString(testo);
}
