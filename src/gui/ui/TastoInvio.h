#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

// What Return (or Enter on the keypad) does in a window's edit box, said
// once for each box: it moves the focus on, or runs the window's command.
// The key goes no further, so a dialog's default button never sees it.
class TastoInvio : public QObject
{
    Q_OBJECT

public:
    // Return in casella runs azione; it lives as long as the box.
    static void esegui(QWidget* casella, std::function<void()> azione);
    // Return in casella gives the focus to prossimo.
    static void passaA(QWidget* casella, QWidget* prossimo);
    // Return in each box gives the focus to the next, and from the last back
    // to the first.
    static void anello(const QList<QWidget*>& caselle);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    TastoInvio(QWidget* casella, std::function<void()> azione);

    std::function<void()> m_azione;
};
