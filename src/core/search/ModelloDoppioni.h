#pragma once

#include "core/search/Doppioni.h"

#include <QAbstractTableModel>

// The duplicate cards for a table view, one row each, group after group: the
// issue they share on a group's first row only, so that where a group begins
// shows at a glance, then what tells each card apart. The order is the
// groups': by series, then by number.
class ModelloDoppioni : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Colonna
    {
        ColonnaAlbo,
        ColonnaScheda,
        ColonnaTitolo,
        ColonnaNumero,
        ColonnaEditore,
        ColonnaMancante,
        Colonne,
    };

    explicit ModelloDoppioni(QObject* genitore = nullptr);

    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // Replaces the groups with one reset.
    void impostaGruppi(const QList<GruppoDoppioni>& gruppi);
    // The position in the collection file of the card on a row.
    qint64 posizione(int riga) const { return m_righe[riga].scheda.posizione; }

private:
    struct Riga
    {
        SchedaDoppia scheda;
        QString albo; // on a group's first row only
    };
    QList<Riga> m_righe;
};
