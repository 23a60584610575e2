#include "core/search/SchedeGalleria.h"

#include "core/search/ElencoCompatto.h"
#include "core/storage/ScansioneSchede.h"
#include "core/storage/Testo.h"

namespace {

QString InTesto(QByteArrayView byte)
{
    QString testo(byte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < byte.size(); ++i)
        testo[i] = QChar(DaWindows1252(static_cast<std::uint8_t>(byte[i])));
    return testo;
}

} // namespace

std::optional<std::vector<qint64>> SchedeGalleria::leggi(const QString& percorso, SchedeGalleria& lotto,
                                                         const Avanzamento& avanzamento)
{
    // The list order comes from the list's own entries, so that it is the
    // search list's to the last blank.
    ElencoCompatto elenco;
    if (!ScansioneSchede::percorri(percorso, ArchivioSchede::Modo::SolaLettura, SchedePerLotto, avanzamento,
                                   [&lotto, &elenco](const TSchedaFumetto& scheda, qint64 posizione) {
                                       lotto.aggiungi(scheda, posizione);
                                       elenco.aggiungi(scheda, posizione);
                                   }))
        return std::nullopt;
    elenco.ordina();
    std::vector<qint64> ordine;
    ordine.reserve(elenco.size());
    for (qsizetype i = 0; i < elenco.size(); ++i)
        ordine.push_back(elenco.posizione(i));
    return ordine;
}

void SchedeGalleria::aggiungi(const TSchedaFumetto& scheda, qint64 posizione)
{
    const QByteArrayView titolo = scheda.byteRifilati(Campo::Titolo);
    const QByteArrayView numero = scheda.byteRifilati(Campo::Numero);
    m_voci.push_back({posizione, static_cast<quint32>(m_testi.size()),
                      static_cast<std::uint8_t>(titolo.size()), static_cast<std::uint8_t>(numero.size())});
    m_testi.append(titolo);
    m_testi.append(numero);
}

void SchedeGalleria::accoda(const SchedeGalleria& altre)
{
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
    return InTesto(byteTitolo(i));
}

QString SchedeGalleria::numero(qsizetype i) const
{
    const Voce& voce = m_voci[i];
    return InTesto(QByteArrayView(m_testi.constData() + voce.inizio + voce.titolo, voce.numero));
}

qint64 SchedeGalleria::memoria() const
{
    return static_cast<qint64>(m_voci.capacity() * sizeof(Voce)) + m_testi.capacity();
}

SchedeGalleria::Filtro::Filtro(const QString& titolo)
{
    m_filtro.impostaTesto(0, titolo);
}

bool SchedeGalleria::Filtro::passa(const SchedeGalleria& schede, qsizetype i) const
{
    if (vuoto())
        return true;
    const QByteArrayView titolo = schede.byteTitolo(i);
    m_scheda.impostaByte(Campo::Titolo, QByteArray::fromRawData(titolo.data(), titolo.size()));
    return m_filtro.corrisponde(m_scheda);
}
