#include "gui/search/VistaGalleria.h"

#include "grafica/editor/ModelloGalleria.h"
#include "gui/search/DelegatoGalleria.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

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
    // Always there, so that the width the columns share never changes with
    // the number of covers.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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

void VistaGalleria::resizeEvent(QResizeEvent* evento)
{
    // The columns share the whole width, rather than leaving a strip of it
    // empty at the right.
    const int larghezza = viewport()->width();
    const int colonne = std::max(1, larghezza / DelegatoGalleria::Cella.width());
    setGridSize(
        {std::max(DelegatoGalleria::Cella.width(), larghezza / colonne), DelegatoGalleria::Cella.height()});
    QListView::resizeEvent(evento);
}

void VistaGalleria::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        apriIndice(currentIndex());
        return;
    }
    QListView::keyPressEvent(evento);
}

QModelIndex VistaGalleria::moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori)
{
    // QListView pages through a grid of icons by one row at a time.
    if ((azione != MovePageDown && azione != MovePageUp) || model()->rowCount() == 0)
        return QListView::moveCursor(azione, modificatori);
    const int colonne = std::max(1, viewport()->width() / gridSize().width());
    const int righe = std::max(1, viewport()->height() / gridSize().height());
    const int passo = colonne * righe;
    const int attuale = std::max(0, currentIndex().row());
    const int ultima = model()->rowCount() - 1;
    int riga = azione == MovePageDown ? attuale + passo : attuale - passo;
    // At an end, the nearest cover of the same column.
    while (riga > ultima)
        riga -= colonne;
    while (riga < 0)
        riga += colonne;
    return model()->index(std::min(riga, ultima), 0);
}

void VistaGalleria::apriIndice(const QModelIndex& indice)
{
    if (indice.isValid())
        emit apri(m_modello->posizione(indice.row()));
}
