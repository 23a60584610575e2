#pragma once

#include <QImage>
#include <QStyledItemDelegate>

// How a card looks in the cover gallery: its cover thumbnail framed on
// white, or the placeholder picture when it has no photo, with the title
// (up to two lines) and the issue number underneath. A missing issue's cover
// comes greyed from the model (MiniaturaFoto::grigia) and carries an orange
// "mancante" badge in its top right corner.
class DelegatoGalleria : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The cell of every card.
    static constexpr QSize Cella{184, 280};

    explicit DelegatoGalleria(QObject* genitore = nullptr);

    void paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
               const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override;

private:
    // On the cover area's top right corner, inside it.
    void disegnaMancante(QPainter* pittore, const QRect& copertina) const;

    QImage m_segnaposto;
    QImage m_segnapostoGrigio; // for a missing issue
    QFont m_titolo;
    QFont m_numero;
    QFont m_mancante;
};
