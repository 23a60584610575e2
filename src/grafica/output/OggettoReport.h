#pragma once

#include "grafica/output/CarattereReport.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

// One named object of a report template, placed in millimetres from the top
// left of what holds it (the printable area of the page, or a band):
// - a memo: text in one font and colour, left-aligned or centred, over an
//   optional fill; never wrapped, cut at its edges with no ellipsis, printed
//   literally. A memo holds one line, vertically centred, unless it has a
//   line pitch: then it holds a line per pitch from its top;
// - a shape: a rectangle with an optional fill and an optional outline;
// - a picture: scaled to fit its area with its proportions kept, centred.
class OggettoReport
{
public:
    enum class Tipo
    {
        Memo,
        Forma,
        Immagine,
    };

    static OggettoReport memo(const QString& nome, const QRectF& area, const CarattereReport& carattere,
                              const QColor& colore, Qt::Alignment allineamento = Qt::AlignLeft,
                              const QString& testo = QString());
    // No fill or no outline: an invalid colour.
    static OggettoReport forma(const QString& nome, const QRectF& area, const QColor& riempimento,
                               const QColor& bordo, double spessoreBordo);
    static OggettoReport immagine(const QString& nome, const QRectF& area);

    Tipo tipo() const { return m_tipo; }
    const QString& nome() const { return m_nome; }
    const QRectF& area() const { return m_area; }
    void impostaAltezza(double altezza) { m_area.setHeight(altezza); }

    // Throws ErroreReport unless the object is of this kind.
    void richiedi(Tipo tipo) const;

    // Memo. Each setter throws ErroreReport on an object of another kind.
    const CarattereReport& carattere() const { return m_carattere; }
    const QColor& colore() const { return m_colore; }
    Qt::Alignment allineamento() const { return m_allineamento; }
    const QColor& sfondo() const { return m_riempimento; }
    void impostaSfondo(const QColor& sfondo);
    const QStringList& righe() const { return m_righe; }
    QString testo() const { return m_righe.join(QLatin1Char('\n')); }
    void impostaTesto(const QString& testo);
    void svuotaRighe();
    void impostaRighe(const QStringList& righe);
    double interlinea() const { return m_interlinea; }
    void impostaInterlinea(double interlinea);
    // Whether "[DATE]" becomes the date when the report is prepared; off,
    // square brackets print as they are.
    bool espressioni() const { return m_espressioni; }
    void impostaEspressioni(bool attive);

    // Shape.
    const QColor& riempimento() const { return m_riempimento; }
    const QColor& bordo() const { return m_bordo; }
    double spessoreBordo() const { return m_spessoreBordo; }

    // Picture: a copy, laid on white (the picture is not transparent).
    const QImage& figura() const { return m_figura; }
    void impostaFigura(const QImage& figura);

private:
    OggettoReport(Tipo tipo, const QString& nome, const QRectF& area);

    Tipo m_tipo;
    QString m_nome;
    QRectF m_area;
    CarattereReport m_carattere;
    QColor m_colore;
    Qt::Alignment m_allineamento = Qt::AlignLeft;
    QStringList m_righe;
    double m_interlinea = 0;
    bool m_espressioni = false;
    QColor m_riempimento;
    QColor m_bordo;
    double m_spessoreBordo = 0;
    QImage m_figura;
};
