#pragma once

#include <QLineEdit>

class Rettangolo;

// A password box of the login and change-password windows: masked, Verdana 14
// bold, with its yellow highlight behind it shown only while it has the focus.
class CasellaPassword : public QLineEdit
{
    Q_OBJECT

public:
    // The highlight is a sibling on the panel, just below the box.
    CasellaPassword(QWidget* pannello, const QString& nome, const QRect& posto,
                    const QString& nomeEvidenziazione, const QRect& postoEvidenziazione);

    Rettangolo* evidenziazione() const { return m_evidenziazione; }

protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    Rettangolo* m_evidenziazione;
};
