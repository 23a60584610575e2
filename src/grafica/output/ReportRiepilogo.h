#pragma once

#include "core/search/Riepilogo.h"
#include "grafica/output/ModelloReport.h"
#include "grafica/output/ReportPreparato.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The list report "Riepilogo dati" of the search window and the
// missing-issues summary: A4 landscape, the window's title in a band at the
// top of the first page, every list line in an 8-point fixed-width font
// across as many pages as needed, and the date of printing once after the
// last line.
class ReportRiepilogo
{
public:
    static const QString Nome;
    static const QString TitoloRicerca;  // the search window's
    static const QString TitoloMancanti; // the missing-issues summary's
    // The height rule, in the template's units of 1/96 inch: each line takes
    // 12.822 (3.39 mm), and the band 10 more than its lines.
    static constexpr double UnitaPerRiga = 12.822;
    static constexpr double UnitaOltreLeRighe = 10;

    ReportRiepilogo();

    const ModelloReport& modello() const { return m_modello; }
    ModelloReport& modello() { return m_modello; }

    // Overwrites the title, the lines and the heights of any earlier filling.
    void riempi(const QString& titolo, const QStringList& righe);
    void riempi(const QString& titolo, const QList<VoceRiepilogo>& voci);
    // What a printed list is called (its file's name, say): the collection's
    // name, then the list's title.
    static QString titoloDocumento(const QString& nomeRaccolta, const QString& titolo);

    ReportPreparato prepara(const QDate& oggi = QDate::currentDate()) const
    {
        return ReportPreparato(m_modello, oggi);
    }

private:
    ModelloReport m_modello;
};
