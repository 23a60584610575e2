/*
 * Produces a TrueType font program that keeps every glyph's slot but empties the outlines of
 * glyphs not needed. It reads head, loca, glyf and maxp from the face. It marks glyph 0, the used
 * glyphs and, transitively, the parts of composite glyphs. It then rebuilds glyf with a
 * long-format loca and assembles a new font with a sorted table directory, per-table checksums and
 * the head table's checksum adjustment. The small helpers read and write big-endian numbers and
 * add up 32-bit words.
 */
#include "grafica/output/SottoinsiemeTrueType.h"

#include <QMap>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>

namespace {

quint32 Leggi32(const QByteArray& dati, qsizetype offset)
{
    // Reads past the end give 0 instead of touching memory outside the table, so a truncated table
    // reads as zeros.
    return offset + 4 <= dati.size() ? qFromBigEndian<quint32>(dati.constData() + offset) : 0;
}

quint16 Leggi16(const QByteArray& dati, qsizetype offset)
{
    return offset + 2 <= dati.size() ? qFromBigEndian<quint16>(dati.constData() + offset) : 0;
}

void Scrivi32(QByteArray& dati, quint32 valore)
{
    char byte[4];
    qToBigEndian(valore, byte);
    dati.append(byte, 4);
}

void Scrivi16(QByteArray& dati, quint16 valore)
{
    char byte[2];
    qToBigEndian(valore, byte);
    dati.append(byte, 2);
}

// Adds big-endian 32-bit words, padding the last one with zeros; the sum wraps modulo 2^32.
quint32 SommaDiControllo(const QByteArray& dati)
{
    quint32 somma = 0;
    for (qsizetype i = 0; i < dati.size(); i += 4) {
        quint32 parola = 0;
        for (qsizetype j = 0; j < 4; ++j)
            parola = (parola << 8) | (i + j < dati.size() ? quint8(dati[i + j]) : 0);
        somma += parola;
    }
    return somma;
}

// The glyphs a composite glyph is made of.
QList<quint32> Componenti(const QByteArray& glifo)
{
    QList<quint32> componenti;
    // A negative contour count in the glyph's first 16 bits marks a composite glyph. Components
    // start after the 10-byte glyph header; simple and empty glyphs have none.
    if (glifo.size() < 10 || qint16(Leggi16(glifo, 0)) >= 0)
        return componenti;
    constexpr quint16 ArgomentiParole = 0x0001, Scala = 0x0008, AltriComponenti = 0x0020, ScalaXY = 0x0040,
                      DueperDue = 0x0080;
    qsizetype offset = 10;
    // Starts with the more-components flag set so the loop runs at least once.
    quint16 segnali = AltriComponenti;
    while ((segnali & AltriComponenti) && offset + 4 <= glifo.size()) {
        segnali = Leggi16(glifo, offset);
        componenti.append(Leggi16(glifo, offset + 2));
        // Each component takes 4 bytes (flags and glyph index), then 4 or 2 bytes of arguments,
        // then 2, 4 or 8 bytes of transformation depending on its flags.
        offset += 4 + ((segnali & ArgomentiParole) ? 4 : 2);
        if (segnali & Scala)
            offset += 2;
        else if (segnali & ScalaXY)
            offset += 4;
        else if (segnali & DueperDue)
            offset += 8;
    }
    return componenti;
}

} // namespace

QByteArray SottoinsiemeTrueType::crea(const QRawFont& faccia, const QList<bool>& usati)
{
    const QByteArray head = faccia.fontTable("head");
    const QByteArray loca = faccia.fontTable("loca");
    const QByteArray glyf = faccia.fontTable("glyf");
    const QByteArray maxp = faccia.fontTable("maxp");
    if (head.size() < 54 || loca.isEmpty() || glyf.isEmpty() || maxp.size() < 6)
        return {};
    // maxp holds the glyph count at offset 4. A non-zero indexToLocFormat at head offset 50 means
    // loca holds 32-bit offsets.
    const int numeroGlifi = Leggi16(maxp, 4);
    const bool locaLunga = Leggi16(head, 50) != 0;
    auto inizio = [&](int g) -> quint32 {
        // A short loca stores each offset halved, hence the doubling.
        return locaLunga ? Leggi32(loca, 4 * g) : 2u * Leggi16(loca, 2 * g);
    };
    auto glifo = [&](int g) {
        const quint32 da = inizio(g), a = inizio(g + 1);
        // Equal offsets, as loca gives for a glyph with no outline, yield an empty glyph.
        return a > da ? glyf.mid(da, a - da) : QByteArray();
    };

    QList<bool> tenuti(numeroGlifi, false);
    // Glyph 0 is seeded so it is always kept.
    QList<int> daVedere{0};
    // Entries of usati beyond the glyph count are ignored; glyphs beyond usati's size count as
    // unused.
    for (int g = 0; g < std::min<int>(numeroGlifi, usati.size()); ++g)
        if (usati[g])
            daVedere.append(g);
    while (!daVedere.isEmpty()) {
        const int g = daVedere.takeLast();
        // Already kept glyphs are skipped, so shared parts and cycles end the walk. Component
        // numbers outside the face are dropped.
        if (g >= numeroGlifi || tenuti[g])
            continue;
        tenuti[g] = true;
        for (quint32 parte : Componenti(glifo(g)))
            daVedere.append(int(parte));
    }

    QByteArray nuovoGlyf;
    QByteArray nuovaLoca;
    // Every glyph keeps a loca entry. An unused glyph gets the same offset as the next one, that
    // is zero length, so glyph numbers do not change. Padding keeps each outline on a 4-byte
    // boundary.
    for (int g = 0; g < numeroGlifi; ++g) {
        Scrivi32(nuovaLoca, quint32(nuovoGlyf.size()));
        if (tenuti[g]) {
            nuovoGlyf.append(glifo(g));
            while (nuovoGlyf.size() % 4)
                nuovoGlyf.append('\0');
        }
    }
    // The closing entry gives loca numeroGlifi + 1 offsets, so the last glyph has an end.
    Scrivi32(nuovaLoca, quint32(nuovoGlyf.size()));

    QByteArray nuovoHead = head;
    qToBigEndian<quint32>(0, nuovoHead.data() + 8);  // checkSumAdjustment, set last
    qToBigEndian<quint16>(1, nuovoHead.data() + 50); // offsets in loca are 32-bit

    QMap<QByteArray, QByteArray> tabelle; // sorted by tag, as the directory must be
    tabelle.insert("head", nuovoHead);
    tabelle.insert("loca", nuovaLoca);
    tabelle.insert("glyf", nuovoGlyf);
    tabelle.insert("maxp", maxp);
    // These tables are copied unchanged when the face has them and left out otherwise.
    for (const char* tag : {"hhea", "hmtx", "cvt ", "fpgm", "prep"}) {
        const QByteArray tabella = faccia.fontTable(tag);
        if (!tabella.isEmpty())
            tabelle.insert(tag, tabella);
    }

    const quint16 numero = quint16(tabelle.size());
    quint16 potenza = 1, esponente = 0;
    // potenza ends as the largest power of two not above the table count. For 9 tables: potenza 8
    // and esponente 3, so the header says 128, 3 and 144 − 128 = 16.
    while (potenza * 2 <= numero) {
        potenza *= 2;
        ++esponente;
    }
    QByteArray font;
    Scrivi32(font, 0x00010000);
    Scrivi16(font, numero);
    Scrivi16(font, potenza * 16);
    Scrivi16(font, esponente);
    Scrivi16(font, numero * 16 - potenza * 16);
    // Table data starts after the 12-byte header and one 16-byte record per table.
    quint32 offset = 12 + 16u * numero;
    qsizetype posizioneHead = 0;
    for (auto it = tabelle.cbegin(); it != tabelle.cend(); ++it) {
        font.append(it.key());
        Scrivi32(font, SommaDiControllo(it.value()));
        Scrivi32(font, offset);
        Scrivi32(font, quint32(it.value().size()));
        if (it.key() == "head")
            posizioneHead = offset;
        // Offsets advance by each size rounded up to 4. This matches the padding loop below, which
        // walks the map in the same order.
        offset += (quint32(it.value().size()) + 3) & ~3u;
    }
    for (const QByteArray& tabella : std::as_const(tabelle)) {
        font.append(tabella);
        while (font.size() % 4)
            font.append('\0');
    }
    // Runs only once every table is in place: the font's checksum, taken with the adjustment still
    // zero, is subtracted from the TrueType constant and written at head offset 8.
    qToBigEndian<quint32>(0xB1B0AFBA - SommaDiControllo(font), font.data() + posizioneHead + 8);
    return font;
}
