/*
 * Lists cards as rows through two maps: m_righe from row to card index, and m_rigaDi from card
 * index back to row. accoda appends rows as batches arrive, while ricalcolaRighe rebuilds both
 * maps under a model reset whenever order, filter or Mostra changes. A thumbnail role calls
 * miniatura, which either returns the cached picture or queues one request in m_caricatore,
 * de-duplicated by m_richieste. Results come back through pronta into prendi, which caches them
 * and signals the row. impostaRigheVisibili resizes the cache and drops waiting requests for rows
 * off screen.
 */
#include "grafica/editor/ModelloGalleria.h"

#include "core/storage/CartellaProgramma.h"
#include "grafica/editor/MiniaturaFoto.h"

ModelloGalleria::ModelloGalleria(const QString& nomeRaccolta, QObject* genitore)
    : QAbstractListModel(genitore), m_nomeRaccolta(nomeRaccolta), m_miniature(MiniatureInMemoria)
{
    connect(&m_caricatore, &CaricatoreMiniature::pronta, this, &ModelloGalleria::prendi);
}

ModelloGalleria::~ModelloGalleria() = default;

int ModelloGalleria::rowCount(const QModelIndex& genitore) const
{
    // A flat list: a valid parent has no children.
    return genitore.isValid() ? 0 : static_cast<int>(m_righe.size());
}

Qt::ItemFlags ModelloGalleria::flags(const QModelIndex& indice) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant ModelloGalleria::data(const QModelIndex& indice, int ruolo) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const qsizetype scheda = m_righe[indice.row()];
    switch (ruolo) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_schede.titolo(scheda);
    case RuoloNumero:
        return m_schede.numero(scheda);
    case RuoloPosizione:
        return m_schede.posizione(scheda);
    case RuoloMancante:
        return m_schede.mancante(scheda);
    case Qt::DecorationRole: {
        const Miniatura* m = miniatura(m_schede.posizione(scheda));
        // An empty variant both while the thumbnail loads and when it is absent;
        // RuoloStatoMiniatura tells the two apart.
        return m && !m->immagine.isNull() ? QVariant(m->immagine) : QVariant();
    }
    case RuoloStatoMiniatura: {
        const Miniatura* m = miniatura(m_schede.posizione(scheda));
        // A thumbnail not in the cache reads as loading, even after its request was dropped;
        // asking again re-requests it.
        const StatoMiniatura stato = !m                     ? StatoMiniatura::InCaricamento
                                     : m->immagine.isNull() ? StatoMiniatura::Assente
                                                            : StatoMiniatura::Pronta;
        return static_cast<int>(stato);
    }
    default:
        return {};
    }
}

const ModelloGalleria::Miniatura* ModelloGalleria::miniatura(qint64 posizione) const
{
    if (const Miniatura* m = m_miniature.object(posizione))
        return m;
    // Views may ask for the same row many times before it arrives; the set keeps it to one
    // request.
    if (!m_richieste.contains(posizione)) {
        m_richieste.insert(posizione);
        const QString numero = QString::number(posizione);
        m_caricatore.richiedi({posizione, CartellaProgramma::percorsoFoto(m_nomeRaccolta, numero),
                               CartellaProgramma::percorsoMiniatura(m_nomeRaccolta, numero)});
    }
    return nullptr;
}

void ModelloGalleria::prendi(qint64 posizione, const QImage& miniatura)
{
    // Results for requests dropped by impostaRigheVisibili, or already taken, are ignored, because
    // remove returns false for them.
    if (!m_richieste.remove(posizione))
        return;
    // The cards are read in file order from the first, so card i is at position i + 1.
    const bool mancante = m_schede.mancante(static_cast<qsizetype>(posizione - 1));
    // The cache takes ownership of the new entry and may evict others to stay within its maximum
    // cost.
    m_miniature.insert(posizione, new Miniatura{mancante ? MiniaturaFoto::grigia(miniatura) : miniatura});
    const int r = riga(posizione);
    // A card that is filtered out is only cached; no row is signalled.
    if (r >= 0) {
        const QModelIndex i = index(r);
        emit dataChanged(i, i, {Qt::DecorationRole, RuoloStatoMiniatura});
    }
}

int ModelloGalleria::riga(qint64 posizione) const
{
    // The cards are read in file order from the first, so card i is at position i + 1.
    const qint64 scheda = posizione - 1;
    // Position 5 gives card 4 and m_rigaDi[4]; position 0, or one past the cards read, gives -1.
    return scheda >= 0 && scheda < static_cast<qint64>(m_rigaDi.size()) ? m_rigaDi[scheda] : -1;
}

void ModelloGalleria::accoda(const SchedeGalleria& schede)
{
    if (schede.isEmpty())
        return;
    const qsizetype prima = m_schede.size();
    m_schede.accoda(schede);
    // New cards start at -1 until they are placed.
    m_rigaDi.resize(m_schede.size(), -1);
    std::vector<qsizetype> nuove;
    // Only the new cards are tested. Those that pass go after the existing rows whatever m_ordine
    // is.
    for (qsizetype i = prima; i < m_schede.size(); ++i) {
        if (passa(i))
            nuove.push_back(i);
    }
    if (nuove.empty())
        return;
    const int primaRiga = static_cast<int>(m_righe.size());
    // With 10 rows and 3 new cards that pass, rows 10 to 12 are inserted.
    beginInsertRows(QModelIndex(), primaRiga, primaRiga + static_cast<int>(nuove.size()) - 1);
    for (qsizetype i : nuove) {
        m_rigaDi[i] = static_cast<int>(m_righe.size());
        m_righe.push_back(i);
    }
    endInsertRows();
}

void ModelloGalleria::impostaOrdineSerie(std::vector<qint64> posizioni)
{
    m_ordineSerie = std::move(posizioni);
    // In any other order the positions are only stored, for when Serie is chosen.
    if (m_ordine == Ordine::Serie)
        ricalcolaRighe();
}

void ModelloGalleria::impostaOrdine(Ordine ordine)
{
    if (ordine == m_ordine)
        return;
    m_ordine = ordine;
    ricalcolaRighe();
}

void ModelloGalleria::impostaFiltro(const QString& titolo)
{
    // Rebuilds even when the text is unchanged.
    m_filtro = SchedeGalleria::Filtro(titolo);
    ricalcolaRighe();
}

void ModelloGalleria::impostaMostra(Mostra mostra)
{
    if (mostra == m_mostra)
        return;
    m_mostra = mostra;
    ricalcolaRighe();
}

bool ModelloGalleria::passa(qsizetype scheda) const
{
    switch (m_mostra) {
    case Mostra::Tutte:
        break;
    case Mostra::ConCopertina:
        if (!m_schede.foto(scheda))
            return false;
        break;
    case Mostra::Mancanti:
        if (!m_schede.mancante(scheda))
            return false;
        break;
    case Mostra::Posseduti:
        if (m_schede.mancante(scheda))
            return false;
        break;
    }
    return m_filtro.passa(m_schede, scheda);
}

void ModelloGalleria::ricalcolaRighe()
{
    beginResetModel();
    m_righe.clear();
    // Every card goes back to -1, so those that fail passa stay marked as filtered out.
    std::fill(m_rigaDi.begin(), m_rigaDi.end(), -1);
    const auto aggiungi = [&](qsizetype scheda) {
        if (passa(scheda)) {
            m_rigaDi[scheda] = static_cast<int>(m_righe.size());
            m_righe.push_back(scheda);
        }
    };
    // Until the series order is known, the rows fall back to file order.
    if (m_ordine == Ordine::Serie && !m_ordineSerie.empty()) {
        for (qint64 posizione : m_ordineSerie) {
            const qint64 scheda = posizione - 1;
            // Positions outside the cards read are skipped.
            if (scheda >= 0 && scheda < m_schede.size())
                aggiungi(scheda);
        }
    } else {
        for (qsizetype scheda = 0; scheda < m_schede.size(); ++scheda)
            aggiungi(scheda);
    }
    endResetModel();
}

void ModelloGalleria::impostaRigheVisibili(int prima, int ultima)
{
    QSet<qint64> visibili;
    // The range is clamped to the rows that exist. prima -2 and ultima 5 with 3 rows gives rows 0
    // to 2, and ultima < prima gives an empty set, so every waiting request is dropped.
    for (int r = std::max(prima, 0); r <= ultima && r < rowCount(); ++r)
        visibili.insert(posizione(r));
    m_visibili = static_cast<int>(visibili.size());
    // The thumbnails on screen always fit beside the fixed number kept.
    m_miniature.setMaxCost(MiniatureInMemoria + m_visibili);
    // Dropped keys leave m_richieste, so a later miniatura call requests them again.
    for (qint64 tolta : m_caricatore.trattieniSolo(visibili))
        m_richieste.remove(tolta);
}

void ModelloGalleria::attendiMiniature()
{
    m_caricatore.attendi();
}

qint64 ModelloGalleria::memoria() const
{
    // Counts the capacity of the vectors, not their size, since that is what they hold allocated.
    qint64 byte = m_schede.memoria() + static_cast<qint64>(m_righe.capacity() * sizeof(qsizetype)) +
                  static_cast<qint64>(m_rigaDi.capacity() * sizeof(int)) +
                  static_cast<qint64>(m_ordineSerie.capacity() * sizeof(qint64));
    // Adds the decoded bytes of each cached thumbnail.
    for (qint64 chiave : m_miniature.keys())
        byte += m_miniature.object(chiave)->immagine.sizeInBytes();
    return byte;
}
