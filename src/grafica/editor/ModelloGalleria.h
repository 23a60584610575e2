#pragma once

#include "core/search/SchedeGalleria.h"
#include "grafica/editor/CaricatoreMiniature.h"

#include <QAbstractListModel>
#include <QCache>
#include <QImage>
#include <QSet>

#include <vector>

// The cards of a collection for the cover gallery: one row per card, with
// its title (display text), number, position and cover thumbnail; in file
// order or by series and number (SchedeGalleria::leggi), filtered by the search window's rule
// for the Titolo box and by which cards to show (Mostra). Cards arrive in batches while the
// file is read.
//
// Thumbnails are loaded only for rows a view asks to draw: asking for a
// row's picture starts its loading in a worker thread, and the row changes
// once it is in. Memory is bounded: at most MiniatureInMemoria thumbnails
// beside those of the rows on screen, which the view names with
// impostaRigheVisibili; loads still waiting for rows no longer on screen are
// dropped there.
class ModelloGalleria : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Ruolo
    {
        RuoloPosizione = Qt::UserRole, // qint64
        RuoloNumero,                   // the card's Numero
        RuoloStatoMiniatura,           // StatoMiniatura
        RuoloMancante,                 // bool: the issue is missing
    };
    enum class StatoMiniatura
    {
        InCaricamento,
        Pronta,  // Qt::DecorationRole holds it
        Assente, // the card has no photo, or one that holds no picture
    };
    enum class Ordine
    {
        Archivio, // file order
        Serie,    // by series and number, once known
    };
    enum class Mostra
    {
        Tutte,
        ConCopertina, // the card's photo file exists (SchedeGalleria::foto)
        Mancanti,
        Posseduti,
    };
    static constexpr int MiniatureInMemoria = 160;

    // nomeRaccolta names the photo files.
    explicit ModelloGalleria(const QString& nomeRaccolta, QObject* genitore = nullptr);
    ~ModelloGalleria() override;

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // Cards read after those already in; they take the rows after the last.
    void accoda(const SchedeGalleria& schede);
    // The positions of all the cards by series and number, once the whole
    // file is read and every card is in.
    void impostaOrdineSerie(std::vector<qint64> posizioni);
    bool ordineSerieNoto() const { return !m_ordineSerie.empty() || m_schede.isEmpty(); }
    // By series before that order is known, the rows stay in file order.
    void impostaOrdine(Ordine ordine);
    Ordine ordine() const { return m_ordine; }
    // The text of a Titolo box, as typed.
    void impostaFiltro(const QString& titolo);
    // Applies together with the title filter.
    void impostaMostra(Mostra mostra);
    Mostra mostra() const { return m_mostra; }

    qint64 posizione(int riga) const { return m_schede.posizione(m_righe[riga]); }
    // The row of the card at posizione, -1 when it is filtered out.
    int riga(qint64 posizione) const;
    // Every card read so far, whatever the filter.
    qsizetype schede() const { return m_schede.size(); }

    // The rows from prima to ultima are on screen (none when ultima < prima).
    void impostaRigheVisibili(int prima, int ultima);
    // Runs until every thumbnail asked for is in.
    void attendiMiniature();
    int miniatureInMemoria() const { return m_miniature.size(); }
    // The bytes of the cards and of the thumbnails in memory.
    qint64 memoria() const;

private:
    struct Miniatura
    {
        // Null: no photo. A missing issue's is kept greyed
        // (MiniaturaFoto::grigia), as it is drawn, so it is greyed once.
        QImage immagine;
    };

    // The card passes the title filter and Mostra.
    bool passa(qsizetype scheda) const;
    void ricalcolaRighe();
    void prendi(qint64 posizione, const QImage& miniatura);
    // The thumbnail of the card at posizione, asked for when not in memory.
    const Miniatura* miniatura(qint64 posizione) const;

    QString m_nomeRaccolta;
    SchedeGalleria m_schede;
    std::vector<qint64> m_ordineSerie;
    Ordine m_ordine = Ordine::Archivio;
    SchedeGalleria::Filtro m_filtro;
    Mostra m_mostra = Mostra::Tutte;
    std::vector<qsizetype> m_righe; // the card behind each row
    std::vector<int> m_rigaDi;      // each card's row, -1 when filtered out
    // Keyed by position, so that they outlive a change of order or filter.
    mutable QCache<qint64, Miniatura> m_miniature;
    mutable QSet<qint64> m_richieste; // asked for, not yet in
    int m_visibili = 0;
    // Last: it stops before the rest goes, so no thumbnail arrives meanwhile.
    mutable CaricatoreMiniature m_caricatore;
};
