#pragma once

#include <QImage>
#include <QStyledItemDelegate>

// How a card looks in the cover gallery: its cover thumbnail framed on
// white, or the placeholder picture when it has no photo, with the title
// (up to two lines) and the issue number underneath.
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
    QImage m_segnaposto;
    QFont m_titolo;
    QFont m_numero;
};
