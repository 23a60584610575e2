#pragma once

#include <algorithm>

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// The words of a PDF file with their boxes, as poppler's pdftotext -bbox
// reads them: where the text really lies on paper.
struct ParolaPdf
{
    int pagina = 0; // from 1
    QString testo;
    double sinistra = 0; // millimetres from the paper's top left corner
    double cima = 0;
    double destra = 0;
    double fondo = 0;

    double centroY() const { return (cima + fondo) / 2; }
};

inline QList<ParolaPdf> ParolePdf(const QString& percorso)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), percorso, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    QList<ParolaPdf> parole;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    int pagina = 0;
    constexpr double MmPerPunto = 25.4 / 72;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++pagina;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            ParolaPdf parola;
            parola.pagina = pagina;
            parola.sinistra = a.value(QLatin1String("xMin")).toDouble() * MmPerPunto;
            parola.cima = a.value(QLatin1String("yMin")).toDouble() * MmPerPunto;
            parola.destra = a.value(QLatin1String("xMax")).toDouble() * MmPerPunto;
            parola.fondo = a.value(QLatin1String("yMax")).toDouble() * MmPerPunto;
            parola.testo = xml.readElementText();
            parole.append(parola);
        }
    }
    return parole;
}

// The lines of a page from top to bottom, each the words whose vertical
// centres lie within half a millimetre of each other, left to right and
// joined by one blank. (pdftotext itself reads by columns.)
inline QStringList RighePdf(QList<ParolaPdf> parole, int pagina)
{
    parole.removeIf([&](const ParolaPdf& p) { return p.pagina != pagina; });
    std::sort(parole.begin(), parole.end(),
              [](const ParolaPdf& a, const ParolaPdf& b) { return a.centroY() < b.centroY(); });
    QList<QList<ParolaPdf>> righe;
    for (const ParolaPdf& p : std::as_const(parole))
        if (righe.isEmpty() || p.centroY() - righe.last().first().centroY() > 0.5)
            righe.append({p});
        else
            righe.last().append(p);
    QStringList testi;
    for (QList<ParolaPdf>& riga : righe) {
        std::sort(riga.begin(), riga.end(),
                  [](const ParolaPdf& a, const ParolaPdf& b) { return a.sinistra < b.sinistra; });
        QStringList parola;
        for (const ParolaPdf& p : std::as_const(riga))
            parola << p.testo;
        testi << parola.join(QLatin1Char(' '));
    }
    return testi;
}
