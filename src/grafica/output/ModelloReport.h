#pragma once

#include "grafica/output/BandaReport.h"
#include "grafica/output/OggettoReport.h"

#include <QList>
#include <QPageLayout>
#include <QString>

// A report template: a page (paper, orientation, margins) with objects placed
// on it and, for a list, bands. Objects are drawn in the order they were
// added. Objects and bands are found by name, filled, and the template is
// then prepared (ReportPreparato) and drawn.
class ModelloReport
{
public:
    // The templates' own unit, 1/96 inch, in which some sizes are given.
    static constexpr double mmDaUnita(double unita) { return unita * 25.4 / 96; }
    static constexpr double unitaDaMm(double mm) { return mm * 96 / 25.4; }

    ModelloReport(const QString& nome, QPageSize::PageSizeId carta, QPageLayout::Orientation orientamento,
                  double margini);

    const QString& nome() const { return m_nome; }
    const QPageLayout& pagina() const { return m_pagina; }
    void impostaOrientamento(QPageLayout::Orientation orientamento);
    // The page inside the margins, in millimetres from the paper's corner.
    QRectF areaStampabile() const;

    // Objects lying on the page itself, drawn on every page.
    OggettoReport& aggiungi(const OggettoReport& oggetto);
    BandaReport& aggiungiBanda(const BandaReport& banda);
    const QList<OggettoReport>& oggetti() const { return m_oggetti; }
    QList<OggettoReport>& oggetti() { return m_oggetti; }
    const QList<BandaReport>& bande() const { return m_bande; }
    QList<BandaReport>& bande() { return m_bande; }

    // By name, among the page's objects and the bands' objects; each throws
    // ErroreReport when there is none or it is of another kind.
    OggettoReport& oggetto(const QString& nome);
    const OggettoReport& oggetto(const QString& nome) const;
    OggettoReport& memo(const QString& nome);
    OggettoReport& immagine(const QString& nome);
    BandaReport& banda(const QString& nome);

private:
    const OggettoReport* cerca(const QString& nome) const;

    QString m_nome;
    QPageLayout m_pagina;
    QList<OggettoReport> m_oggetti;
    QList<BandaReport> m_bande;
};
