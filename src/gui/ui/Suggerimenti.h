#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QLabel;
class QWidget;

// The hint bar of a window: while the mouse is over a command, the bar's
// label shows that command's hint; over one of the window's bare surfaces
// (its background, its panel, the rectangles drawn on it) the label is
// emptied. Passing over anything else (a label or a box lying on a surface,
// the bar itself) leaves the text as it was.
class Suggerimenti : public QObject
{
    Q_OBJECT

public:
    // etichetta: the label that shows the hints; it owns this object.
    explicit Suggerimenti(QLabel* etichetta);

    void aggiungiComando(QWidget* comando, const QString& suggerimento);
    // A surface empties the label only where the mouse is on the surface
    // itself, not on a control lying on it.
    void aggiungiSfondo(QWidget* superficie);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QLabel* m_etichetta;
    QHash<QObject*, QString> m_comandi;
    QSet<QObject*> m_sfondi;
};
