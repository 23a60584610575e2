#include "VistaGalleria.h"

#include "DelegatoGalleria.h"
#include "editor/ModelloGalleria.h"

#include <QKeyEvent>
#include <QScrollBar>

VistaGalleria::VistaGalleria(QWidget* genitore, const QString& nome, ModelloGalleria* modello)
    : QListView(genitore), m_modello(modello)
{
    setObjectName(nome);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setUniformItemSizes(true);
    setGridSize(DelegatoGalleria::Cella);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(DelegatoGalleria::Cella.height() / 4);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new DelegatoGalleria(this));
    setModel(modello);
    connect(this, &QAbstractItemView::doubleClicked, this, &VistaGalleria::apriIndice);
    // After a new filter or order the same rows are other cards.
    connect(modello, &QAbstractItemModel::modelReset, this, [this] { m_visibili = {0, -1}; });
}

std::pair<int, int> VistaGalleria::righeVisibili() const
{
    const int righe = model()->rowCount();
    const int altezza = viewport()->height();
    // Rows run left to right, top to bottom: the cells' tops never decrease.
    const auto primaDa = [&](const auto& oltre) {
        int basso = 0;
        int alto = righe;
        while (basso < alto) {
            const int mezzo = basso + (alto - basso) / 2;
            if (oltre(visualRect(model()->index(mezzo, 0))))
                alto = mezzo;
            else
                basso = mezzo + 1;
        }
        return basso;
    };
    const int prima = primaDa([](const QRect& cella) { return cella.bottom() >= 0; });
    const int dopo = primaDa([&](const QRect& cella) { return cella.top() >= altezza; });
    return {prima, dopo - 1};
}

void VistaGalleria::paintEvent(QPaintEvent* evento)
{
    QListView::paintEvent(evento);
    // Laid out by now: the cells' places are those on screen.
    const std::pair<int, int> visibili = righeVisibili();
    if (visibili != m_visibili) {
        m_visibili = visibili;
        m_modello->impostaRigheVisibili(visibili.first, visibili.second);
    }
}

void VistaGalleria::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        apriIndice(currentIndex());
        return;
    }
    QListView::keyPressEvent(evento);
}

void VistaGalleria::apriIndice(const QModelIndex& indice)
{
    if (indice.isValid())
        emit apri(m_modello->posizione(indice.row()));
}
