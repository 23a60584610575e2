#pragma once

#include <QByteArray>
#include <QList>

class QRawFont;

// The font program a PDF embeds for a TrueType face: the face's own tables,
// with the outlines of the glyphs that are not used left empty. Glyph numbers
// stay as they are, so the text can name glyphs by their numbers in the face.
class SottoinsiemeTrueType
{
public:
    // usati[g] tells whether glyph g is drawn; glyph 0 and the parts of
    // composite glyphs are kept as well. Empty when the face has no TrueType
    // outlines (glyf and loca tables).
    static QByteArray crea(const QRawFont& faccia, const QList<bool>& usati);
};
