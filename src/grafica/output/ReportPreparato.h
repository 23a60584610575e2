#pragma once

#include "grafica/output/ModelloReport.h"

#include <QDate>
#include <QImage>
#include <QList>

#include <functional>

class QPainter;
class Tela;

// A report ready to be drawn: a copy of its filled template, with "[DATE]"
// replaced in the memos that take expressions, laid out on pages. Laying out
// keeps only where each band's parts go, so a list of 100,000 lines costs a
// few bytes a page; each page is drawn on request, by one routine, whatever
// it is drawn on.
class ReportPreparato
{
public:
    // The part [inizio, fine) of a band, in millimetres from the band's top,
    // standing y millimetres below the top of a page's printable area.
    struct Pezzo
    {
        int banda = 0;
        double inizio = 0;
        double fine = 0;
        double y = 0;
    };
    using Pagina = QList<Pezzo>;
    // Told how many of the pages to draw are drawn, after each page; false stops.
    using Avanzamento = std::function<bool(int disegnate, int totale)>;

    // Throws ErroreReport when the page has no room between its margins, or
    // when laying out asks for more pages than the bands' lines and objects
    // can fill, which only a fault in the layout can do.
    explicit ReportPreparato(const ModelloReport& modello, const QDate& oggi = QDate::currentDate());

    const QString& nome() const { return m_modello.nome(); }
    const ModelloReport& modello() const { return m_modello; }
    const QPageLayout& pagina() const { return m_modello.pagina(); }
    int numeroPagine() const { return int(m_pagine.size()); }
    const QList<Pagina>& pagine() const { return m_pagine; }

    // Draws page indice (from 0) on the page the canvas is at. Every drawing
    // of a report, on screen, on paper or into a PDF, goes through here.
    void disegnaPagina(Tela& tela, int indice) const;
    // The same through a painter in device pixels (see TelaPittore): a
    // printer's page, a preview page, an image.
    void disegnaPagina(QPainter& pittore, int indice) const;
    // The given pages (all when none are given) one after another, a new
    // canvas page between two; false when avanzamento stopped it.
    bool disegna(Tela& tela, const QList<int>& pagine = {}, const Avanzamento& avanzamento = {}) const;
    // One page as a picture of the paper at the given resolution.
    QImage immaginePagina(int indice, int puntiPerPollice) const;
    // Writes the given pages (all when none are given) as a PDF file, which is
    // replaced only once complete: false, with the file untouched, when
    // avanzamento stopped it. Throws ErroreReport when it cannot be written.
    bool scriviPdf(const QString& percorso, const QList<int>& pagine = {},
                   const Avanzamento& avanzamento = {}) const;

private:
    void impagina();
    // Where a part of a band that begins at inizio ends when the page ends at
    // limite: between lines and objects; inizio when nothing fits.
    static double taglio(const BandaReport& banda, double inizio, double limite);
    // Whether lines or objects of the band are still to be drawn from limite on.
    static bool contenutoOltre(const BandaReport& banda, double limite);
    void disegnaOggetto(Tela& tela, const OggettoReport& oggetto, const QPointF& angolo, double inizio,
                        double fine) const;
    static void disegnaRiga(Tela& tela, const OggettoReport& memo, const QRectF& riquadro,
                            const QString& riga);

    ModelloReport m_modello;
    QList<Pagina> m_pagine;
};
