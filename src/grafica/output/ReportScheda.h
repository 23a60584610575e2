#pragma once

#include "grafica/output/ModelloReport.h"
#include "grafica/output/ReportPreparato.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Foto;
class TSchedaFumetto;

// The card report "Scheda Fumetto": one A4 portrait sheet with the
// collection's name, the title in a royal blue bar, the cover photo and a
// block (bar, caption, box, value) for each of 21 fields. The template is
// built from the tables in ReportScheda.cpp.
class ReportScheda
{
public:
    static const QString Nome;
    // The photo is kept at this resolution on paper at most: enough for any
    // printer, and a camera's 50 megapixels do not travel into a PDF.
    static constexpr int RisoluzioneFoto = 300;

    ReportScheda();

    const ModelloReport& modello() const { return m_modello; }
    ModelloReport& modello() { return m_modello; }

    // Fills the template as the editor shows the card: testi are the texts
    // of Titolo … Note (TSchedaFumetto::CampiTesto of them, in the card's
    // order), each printed trimmed; foto is the picture in the photo frame
    // (a null photo leaves the photo area white). Throws ErroreReport when
    // the texts are not as many as the fields or the photo cannot be read.
    void riempi(const QString& nomeRaccolta, const QStringList& testi, const Foto& foto);
    // The same from a card as stored.
    void riempi(const QString& nomeRaccolta, const TSchedaFumetto& scheda, const Foto& foto);
    // What the printed card is called (its file's name, say): the title and
    // the number of the texts riempi takes, trimmed.
    static QString titoloDocumento(const QStringList& testi);

    ReportPreparato prepara(const QDate& oggi = QDate::currentDate()) const
    {
        return ReportPreparato(m_modello, oggi);
    }

private:
    ModelloReport m_modello;
};
