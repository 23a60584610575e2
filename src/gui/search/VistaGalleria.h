#pragma once

#include <QListView>

class ModelloGalleria;

// The covers of the gallery in a grid that fills its width, each card in a
// cell of the same size. After each paint it names the rows on screen to its
// model, which loads only their thumbnails. A double click or Return on a
// cover opens its card; PageDown and PageUp go a screen of covers on or back
// in the same column.
class VistaGalleria : public QListView
{
    Q_OBJECT

public:
    VistaGalleria(QWidget* genitore, const QString& nome, ModelloGalleria* modello);

    // The first and last row on screen; prima > ultima when none is.
    std::pair<int, int> righeVisibili() const;

signals:
    void apri(qint64 posizione);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override;

private:
    void apriIndice(const QModelIndex& indice);

    ModelloGalleria* m_modello;
    std::pair<int, int> m_visibili{0, -1};
};
