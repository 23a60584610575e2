#pragma once

#include "core/help/ArgomentiGuida.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QPdfWriter;
class QTextDocument;

// The user guide in PDF: a title page, a table of contents, and the help
// topics as chapters, with the pictures of the windows where they are given.
class GuidaPdf
{
public:
    // The pictures the guide has a place for: a window's picture goes by its
    // name (for example "avvio.png" as "avvio") after the paragraph that
    // tells of that window.
    static QStringList nomiFigure();

    // Throws std::invalid_argument for a name the guide has no place for.
    void aggiungiFigura(const QString& nome, const QImage& immagine);
    // The program's icon on the title page, from an SVG file.
    void impostaLogo(const QString& percorsoSvg) { m_logo = percorsoSvg; }

    // Returns false when the file cannot be written.
    bool scrivi(const QString& percorso) const;

private:
    struct Capitolo
    {
        QString titolo;
        int pagina; // in the chapters' own document, from 0
        QList<std::pair<QString, int>> sezioni;
    };

    void riempiCapitoli(QTextDocument& documento, QList<Capitolo>& capitoli, qreal larghezzaMm) const;
    void disegnaFrontespizio(QPainter& pittore, const QRectF& pagina, qreal mm) const;
    void disegnaIndice(QPainter& pittore, QPdfWriter& scrittore, const QRectF& corpo,
                       const QList<Capitolo>& capitoli, int primaPaginaCapitoli) const;
    static void disegnaPiede(QPainter& pittore, const QRectF& pagina, qreal mm, int numero, int totale,
                             const QString& intestazione);

    QHash<QByteArray, QImage> m_figure;
    QString m_logo;
};
