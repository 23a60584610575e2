#pragma once

#include "core/search/Riepilogo.h"

#include <QAbstractListModel>

// The entries of a search or missing-issues list for a QListView: the line as
// display text, the card's position under RuoloPosizione. The entries live
// here, not in one item per card, so a list of 100,000 cards fills at once.
class ModelloRiepilogo : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int RuoloPosizione = Qt::UserRole;

    explicit ModelloRiepilogo(QObject* genitore = nullptr);

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;

    // Replaces the entries, already in the list's order, with one reset.
    void impostaVoci(QList<VoceRiepilogo> voci);
    void svuota() { impostaVoci({}); }

    const QList<VoceRiepilogo>& voci() const { return m_voci; }
    // The position of the card behind row riga, as opened by a double-click.
    qint64 posizione(int riga) const { return m_voci.at(riga).posizione; }

private:
    QList<VoceRiepilogo> m_voci;
};
