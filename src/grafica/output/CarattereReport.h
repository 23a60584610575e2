#pragma once

#include <QFont>
#include <QList>
#include <QRawFont>
#include <QString>

#include <memory>

// A font of a report: the family the template names ("Arial", "Courier New",
// "Verdana"), a size in points, bold or not. The system substitutes the family
// (fontconfig gives Liberation Sans for Arial); every measure comes from the
// substitute's own tables at its design size, with no kerning and no hinting,
// which is also how a PDF viewer places the glyphs. So the layout, our PDF and
// Qt drawing on a printer put every glyph in the same place.
class CarattereReport
{
public:
    CarattereReport() = default;
    CarattereReport(const QString& famiglia, double punti, bool grassetto);

    const QString& famiglia() const { return m_famiglia; }
    double punti() const { return m_punti; }
    bool grassetto() const { return m_grassetto; }

    // For a QPainter: sized in points, so that the device's resolution turns
    // it into pixels once; no kerning and no hinting, as the measures here.
    QFont font() const;
    // The substituted face; its tables are what a PDF embeds.
    const QRawFont& faccia() const;
    int unitaPerEm() const;
    // Advance of a glyph in font units.
    int avanzamento(quint32 glifo) const;

    // Measures in millimetres at this size.
    double mmPerUnita() const;
    double ascendente() const;
    double discendente() const;
    // No glyph is wider than this: a text of n characters is at most n times as wide.
    double larghezzaMassima() const;
    double larghezza(const QList<quint32>& glifi) const;
    double larghezza(const QString& testo) const { return larghezza(glifi(testo)); }
    QList<quint32> glifi(const QString& testo) const;

private:
    struct Metriche;
    const Metriche& metriche() const;

    QString m_famiglia;
    double m_punti = 0;
    bool m_grassetto = false;
    // Resolved on first use and shared by the copies made after it.
    mutable std::shared_ptr<const Metriche> m_metriche;
};
