/*
 * Builds the summary list template as three bands: a slate grey title band, a data band with one
 * fixed-width memo holding every line, and a footer whose memo carries [DATE] with expressions on.
 * The constructor lays the bands out once. riempi then overwrites the title text, the memo's lines
 * and both heights, so the same object can be filled again for another list. Memos and the data
 * band are looked up by the names given here, so those names must stay in step.
 */
#include "grafica/output/ReportRiepilogo.h"

#include "core/storage/Testo.h"

namespace {

const QColor GrigioArdesia(0x70, 0x80, 0x90);
const QString Verdana = QStringLiteral("Verdana");

} // namespace

const QString ReportRiepilogo::Nome = QStringLiteral("Riepilogo dati");
const QString ReportRiepilogo::TitoloRicerca = QStringLiteral("Riepilogo fumetti in archivio");
const QString ReportRiepilogo::TitoloMancanti = QStringLiteral("Riepilogo albi mancanti");

ReportRiepilogo::ReportRiepilogo() : m_modello(Nome, QPageSize::A4, QPageLayout::Landscape, 10)
{
    BandaReport titolo{BandaReport::Tipo::Titolo, QStringLiteral("ReportTitle"), 8, false, {}};
    OggettoReport txtTitolo = OggettoReport::memo(QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5),
                                                  CarattereReport(Verdana, 9, true), Qt::white,
                                                  Qt::AlignHCenter, QStringLiteral("Riepilogo"));
    txtTitolo.impostaSfondo(GrigioArdesia);
    titolo.oggetti << txtTitolo;
    m_modello.aggiungiBanda(titolo);

    // The height 28 only holds until riempi, which sets the band from the number of lines.
    BandaReport dati{BandaReport::Tipo::DatiPrincipali, QStringLiteral("MasterData"), 28, true, {}};
    OggettoReport txtRiepilogo =
        OggettoReport::memo(QStringLiteral("txtRiepilogo"), QRectF(3, 0, 273, 27),
                            CarattereReport(QStringLiteral("Courier New"), 8, false), Qt::black);
    txtRiepilogo.svuotaRighe();
    // The spacing comes from the same constant riempi multiplies by the line count, so the memo's
    // height fits its lines exactly.
    txtRiepilogo.impostaInterlinea(ModelloReport::mmDaUnita(UnitaPerRiga));
    dati.oggetti << txtRiepilogo;
    m_modello.aggiungiBanda(dati);

    BandaReport piede{BandaReport::Tipo::PiePagina, QStringLiteral("Footer"), 8, false, {}};
    OggettoReport txtPagina = OggettoReport::memo(
        QStringLiteral("txtPagina"), QRectF(3, 2, 272, 5), CarattereReport(Verdana, 8, true), Qt::white,
        Qt::AlignHCenter, QStringLiteral("Stampa eseguita in data [DATE]"));
    txtPagina.impostaSfondo(GrigioArdesia);
    // Only this memo has expressions switched on, and its text is the one that carries [DATE].
    txtPagina.impostaEspressioni(true);
    piede.oggetti << txtPagina;
    m_modello.aggiungiBanda(piede);
}

void ReportRiepilogo::riempi(const QString& titolo, const QStringList& righe)
{
    m_modello.memo(QStringLiteral("txtTitolo")).impostaTesto(titolo);
    OggettoReport& txtRiepilogo = m_modello.memo(QStringLiteral("txtRiepilogo"));
    txtRiepilogo.impostaRighe(righe);
    // For 10 lines: 10 × 12.822 = 128.22 units, about 33.9 mm. The band gets 10 units more, about
    // 36.6 mm. With no lines the memo is 0 high and the band keeps only its 10 extra units.
    const double altezza = ModelloReport::mmDaUnita(righe.size() * UnitaPerRiga);
    txtRiepilogo.impostaAltezza(altezza);
    // The band is found by the name "MasterData" given in the constructor.
    m_modello.banda(QStringLiteral("MasterData")).altezza =
        altezza + ModelloReport::mmDaUnita(UnitaOltreLeRighe);
}

// Only each entry's riga is printed; the entry's other members are not used here.
void ReportRiepilogo::riempi(const QString& titolo, const QList<VoceRiepilogo>& voci)
{
    QStringList righe;
    righe.reserve(voci.size());
    for (const VoceRiepilogo& voce : voci)
        righe.append(voce.riga);
    riempi(titolo, righe);
}

QString ReportRiepilogo::titoloDocumento(const QString& nomeRaccolta, const QString& titolo)
{
    // A name that is blank after Rifila leaves the bare title. "Archivio" with TitoloMancanti
    // gives "Archivio - Riepilogo albi mancanti".
    const QString raccolta = Rifila(nomeRaccolta);
    return raccolta.isEmpty() ? titolo : raccolta + QStringLiteral(" - ") + titolo;
}
