/*
 * Builds the gallery's list of cards and, in the same scan, their order by series and number.
 * leggi hands each card to aggiungi, which appends its trimmed title and number bytes to one
 * shared block and records where they start and how long they are. accoda joins lots read
 * separately by shifting the offsets of the later lot. While reading, leggi also gives each card a
 * Posto; afterwards the series numbers are turned into the rank of their keys, and the places are
 * sorted.
 */
#include "core/search/SchedeGalleria.h"

#include "core/search/Lacune.h"
#include "core/search/RicercaSchede.h"
#include "core/search/SerieTitoli.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/LettereAZ.h"
#include "core/storage/ScansioneSchede.h"
#include "core/storage/Testo.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <numeric>

namespace {

// A card as the order by series and number needs it.
struct Posto
{
    qint64 posizione;
    qint64 numero; // when testo is -1
    qint32 serie;  // of SerieTitoli, then its place among the series
    qint32 testo;  // of a Numero that is no whole number, in altri; -1 for a whole number
};

} // namespace

std::optional<std::vector<qint64>> SchedeGalleria::leggi(const QString& percorso, SchedeGalleria& lotto,
                                                         const Avanzamento& avanzamento,
                                                         const QString& nomeRaccolta)
{
    SerieTitoli serie;
    std::vector<Posto> posti;
    QStringList altri;
    if (!ScansioneSchede::percorri(
            percorso, ArchivioSchede::Modo::SolaLettura, SchedePerLotto, avanzamento,
            [&](const TSchedaFumetto& scheda, qint64 posizione) {
                // An empty nomeRaccolta skips the file lookup, so no card gets a photo.
                const bool foto =
                    !nomeRaccolta.isEmpty() &&
                    QFileInfo(CartellaProgramma::percorsoFoto(nomeRaccolta, QString::number(posizione)))
                        .isFile();
                lotto.aggiungi(scheda, posizione, foto);
                const QByteArrayView numero = scheda.byteRifilati(Campo::Numero);
                const std::optional<qint64> intero = Lacune::numeroIntero(numero);
                // A Numero that is not a whole number still gets 0 here; the sort only compares
                // numero between two whole numbers.
                Posto posto{posizione, intero.value_or(0),
                            static_cast<qint32>(serie.aggiungi(scheda.byteRifilati(Campo::Titolo))), -1};
                // The decoded text is kept apart in altri, and testo holds its index there.
                if (!intero) {
                    posto.testo = static_cast<qint32>(altri.size());
                    altri << TestoDaWindows1252(numero);
                }
                posti.push_back(posto);
            }))
        return std::nullopt;
    // The series are ordered once, by their keys, and the cards by the place of theirs.
    std::vector<qint32> perChiave(static_cast<std::size_t>(serie.size()));
    // perChiave lists the series numbers in key order; postoSerie inverts it. For example, met
    // first "TEX" (0), then "DYLAN" (1): perChiave is {1, 0}, so postoSerie is {1, 0} and DYLAN's
    // cards get place 0.
    std::iota(perChiave.begin(), perChiave.end(), 0);
    std::sort(perChiave.begin(), perChiave.end(),
              [&serie](qint32 a, qint32 b) { return serie.chiave(a) < serie.chiave(b); });
    std::vector<qint32> postoSerie(perChiave.size());
    for (std::size_t i = 0; i < perChiave.size(); ++i)
        postoSerie[static_cast<std::size_t>(perChiave[i])] = static_cast<qint32>(i);
    for (Posto& p : posti)
        p.serie = postoSerie[static_cast<std::size_t>(p.serie)];
    // Positions are all different, so the order is total.
    std::sort(posti.begin(), posti.end(), [&altri](const Posto& a, const Posto& b) {
        if (a.serie != b.serie)
            return a.serie < b.serie;
        // Within a series, whole numbers come before every text number.
        if ((a.testo < 0) != (b.testo < 0))
            return a.testo < 0;
        if (a.testo < 0 && a.numero != b.numero)
            return a.numero < b.numero;
        if (a.testo >= 0) {
            // Here both are texts, since the two testo values have the same sign.
            if (const int confronto = ConfrontaAZ(altri[a.testo], altri[b.testo]); confronto != 0)
                return confronto < 0;
        }
        return a.posizione < b.posizione;
    });
    std::vector<qint64> ordine;
    ordine.reserve(posti.size());
    for (const Posto& p : posti)
        ordine.push_back(p.posizione);
    return ordine;
}

void SchedeGalleria::aggiungi(const TSchedaFumetto& scheda, qint64 posizione, bool foto)
{
    const QByteArrayView titolo = scheda.byteRifilati(Campo::Titolo);
    const QByteArrayView numero = scheda.byteRifilati(Campo::Numero);
    // inizio is the title's offset in m_testi; the number's bytes follow the title's right away,
    // which numero() relies on.
    m_voci.push_back({posizione, static_cast<quint32>(m_testi.size()),
                      static_cast<std::uint8_t>(titolo.size()), static_cast<std::uint8_t>(numero.size()),
                      RicercaSchede::mancante(scheda.dati()), foto});
    m_testi.append(titolo);
    m_testi.append(numero);
}

void SchedeGalleria::accoda(const SchedeGalleria& altre)
{
    // The offset is taken before altre's bytes are appended, so it is the length of this block
    // alone.
    const auto spostamento = static_cast<quint32>(m_testi.size());
    m_voci.reserve(m_voci.size() + altre.m_voci.size());
    for (Voce voce : altre.m_voci) {
        voce.inizio += spostamento;
        m_voci.push_back(voce);
    }
    m_testi.append(altre.m_testi);
}

QByteArrayView SchedeGalleria::byteTitolo(qsizetype i) const
{
    const Voce& voce = m_voci[i];
    return QByteArrayView(m_testi.constData() + voce.inizio, voce.titolo);
}

QString SchedeGalleria::titolo(qsizetype i) const
{
    return TestoDaWindows1252(byteTitolo(i));
}

QString SchedeGalleria::numero(qsizetype i) const
{
    const Voce& voce = m_voci[i];
    return TestoDaWindows1252(QByteArrayView(m_testi.constData() + voce.inizio + voce.titolo, voce.numero));
}

qint64 SchedeGalleria::memoria() const
{
    // Uses capacity, so room reserved but not yet filled is counted too.
    return static_cast<qint64>(m_voci.capacity() * sizeof(Voce)) + m_testi.capacity();
}

SchedeGalleria::Filtro::Filtro(const QString& titolo)
{
    m_filtro.impostaTesto(0, titolo);
}

bool SchedeGalleria::Filtro::passa(const SchedeGalleria& schede, qsizetype i) const
{
    // An empty box passes every card without touching the card.
    if (vuoto())
        return true;
    const QByteArrayView titolo = schede.byteTitolo(i);
    // fromRawData borrows the gallery's bytes without a copy; m_scheda is mutable so that passa
    // can stay const.
    m_scheda.impostaByte(Campo::Titolo, QByteArray::fromRawData(titolo.data(), titolo.size()));
    return m_filtro.corrisponde(m_scheda);
}
