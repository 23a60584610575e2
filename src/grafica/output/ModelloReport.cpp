/*
 * Holds a template's page layout, its page objects and its bands, and hands out references to them
 * so they can be filled. Objects and bands are also looked up by name. A missing name, or an
 * object of another kind than asked, becomes an ErroreReport naming the template. Lookups are
 * linear and return the first match.
 */
#include "grafica/output/ModelloReport.h"

#include "grafica/output/ErroreReport.h"

// The same margin on all four sides, in millimetres like the page.
ModelloReport::ModelloReport(const QString& nome, QPageSize::PageSizeId carta,
                             QPageLayout::Orientation orientamento, double margini)
    : m_nome(nome), m_pagina(QPageSize(carta), orientamento, QMarginsF(margini, margini, margini, margini),
                             QPageLayout::Millimeter)
{}

void ModelloReport::impostaOrientamento(QPageLayout::Orientation orientamento)
{
    m_pagina.setOrientation(orientamento);
}

QRectF ModelloReport::areaStampabile() const
{
    return m_pagina.paintRect(QPageLayout::Millimeter);
}

// The reference points into m_oggetti; a later append may move the list's elements and leave it
// dangling.
OggettoReport& ModelloReport::aggiungi(const OggettoReport& oggetto)
{
    m_oggetti.append(oggetto);
    return m_oggetti.last();
}

// As with aggiungi, a later append may invalidate the returned reference.
BandaReport& ModelloReport::aggiungiBanda(const BandaReport& banda)
{
    m_bande.append(banda);
    return m_bande.last();
}

// Page objects are searched before band objects and bands in order, so a name used twice finds the
// first; null when none matches.
const OggettoReport* ModelloReport::cerca(const QString& nome) const
{
    for (const OggettoReport& oggetto : m_oggetti)
        if (oggetto.nome() == nome)
            return &oggetto;
    for (const BandaReport& banda : m_bande)
        for (const OggettoReport& oggetto : banda.oggetti)
            if (oggetto.nome() == nome)
                return &oggetto;
    return nullptr;
}

const OggettoReport& ModelloReport::oggetto(const QString& nome) const
{
    const OggettoReport* trovato = cerca(nome);
    if (!trovato)
        throw ErroreReport(
            QStringLiteral("il report \"%1\" non ha un oggetto di nome \"%2\".").arg(m_nome, nome));
    return *trovato;
}

OggettoReport& ModelloReport::oggetto(const QString& nome)
{
    // *this is not const here, so dropping const from the shared lookup gives back access the
    // caller already has.
    return const_cast<OggettoReport&>(std::as_const(*this).oggetto(nome));
}

OggettoReport& ModelloReport::memo(const QString& nome)
{
    OggettoReport& trovato = oggetto(nome);
    trovato.richiedi(OggettoReport::Tipo::Memo);
    return trovato;
}

OggettoReport& ModelloReport::immagine(const QString& nome)
{
    OggettoReport& trovato = oggetto(nome);
    trovato.richiedi(OggettoReport::Tipo::Immagine);
    return trovato;
}

// The first band with that name; unlike objects, bands are not checked for a kind.
BandaReport& ModelloReport::banda(const QString& nome)
{
    for (BandaReport& banda : m_bande)
        if (banda.nome == nome)
            return banda;
    throw ErroreReport(QStringLiteral("il report \"%1\" non ha una banda di nome \"%2\".").arg(m_nome, nome));
}
