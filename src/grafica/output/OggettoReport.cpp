/*
 * Builds report objects through one factory per kind, each filling only the fields its kind uses.
 * Every memo or picture setter first calls richiedi, so a call on the wrong kind throws an
 * ErroreReport naming the object and the kind it lacks. A memo's background and a shape's fill
 * share m_riempimento. Pictures with an alpha channel are flattened onto white when set.
 */
#include "grafica/output/OggettoReport.h"

#include "grafica/output/ErroreReport.h"

#include <QPainter>

OggettoReport::OggettoReport(Tipo tipo, const QString& nome, const QRectF& area)
    : m_tipo(tipo), m_nome(nome), m_area(area)
{}

OggettoReport OggettoReport::memo(const QString& nome, const QRectF& area, const CarattereReport& carattere,
                                  const QColor& colore, Qt::Alignment allineamento, const QString& testo)
{
    OggettoReport memo(Tipo::Memo, nome, area);
    memo.m_carattere = carattere;
    memo.m_colore = colore;
    memo.m_allineamento = allineamento;
    // The text becomes a single entry; newlines inside it are not split into separate lines here.
    memo.m_righe = QStringList{testo};
    return memo;
}

OggettoReport OggettoReport::forma(const QString& nome, const QRectF& area, const QColor& riempimento,
                                   const QColor& bordo, double spessoreBordo)
{
    OggettoReport forma(Tipo::Forma, nome, area);
    forma.m_riempimento = riempimento;
    forma.m_bordo = bordo;
    forma.m_spessoreBordo = spessoreBordo;
    return forma;
}

OggettoReport OggettoReport::immagine(const QString& nome, const QRectF& area)
{
    return OggettoReport(Tipo::Immagine, nome, area);
}

void OggettoReport::richiedi(Tipo tipo) const
{
    if (m_tipo == tipo)
        return;
    // Indexed by Tipo's value, so the order must follow the enum: Memo, Forma, Immagine.
    static const char* const Nomi[] = {"un testo", "una forma", "un'immagine"};
    throw ErroreReport(QStringLiteral("l'oggetto \"%1\" del report non \u00e8 %2.")
                           .arg(m_nome, QLatin1String(Nomi[static_cast<int>(tipo)])));
}

void OggettoReport::impostaSfondo(const QColor& sfondo)
{
    richiedi(Tipo::Memo);
    // The same field a shape reads as its fill.
    m_riempimento = sfondo;
}

void OggettoReport::impostaTesto(const QString& testo)
{
    richiedi(Tipo::Memo);
    // Replaces every line with this single one.
    m_righe = QStringList{testo};
}

void OggettoReport::svuotaRighe()
{
    richiedi(Tipo::Memo);
    m_righe.clear();
}

void OggettoReport::impostaRighe(const QStringList& righe)
{
    richiedi(Tipo::Memo);
    m_righe = righe;
}

void OggettoReport::impostaInterlinea(double interlinea)
{
    richiedi(Tipo::Memo);
    m_interlinea = interlinea;
}

void OggettoReport::impostaEspressioni(bool attive)
{
    richiedi(Tipo::Memo);
    m_espressioni = attive;
}

void OggettoReport::impostaFigura(const QImage& figura)
{
    richiedi(Tipo::Immagine);
    if (!figura.hasAlphaChannel()) {
        m_figura = figura;
        return;
    }
    // Same size, opaque RGB32 and filled white, so transparent pixels come out white once the
    // picture is drawn over it.
    QImage suBianco(figura.size(), QImage::Format_RGB32);
    suBianco.fill(Qt::white);
    QPainter pittore(&suBianco);
    pittore.drawImage(0, 0, figura);
    // Painting ends before the image is copied into m_figura.
    pittore.end();
    m_figura = suBianco;
}
