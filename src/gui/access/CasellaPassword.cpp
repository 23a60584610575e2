/*
 * Creates a masked line edit with a highlight rectangle on the same panel, and shows that
 * rectangle only while the box has the focus.
 */
#include "gui/access/CasellaPassword.h"

#include "gui/ui/Aspetto.h"
#include "gui/ui/Rettangolo.h"

CasellaPassword::CasellaPassword(QWidget* pannello, const QString& nome, const QRect& posto,
                                 const QString& nomeEvidenziazione, const QRect& postoEvidenziazione)
    : QLineEdit(pannello),
      m_evidenziazione(new Rettangolo(pannello, nomeEvidenziazione, postoEvidenziazione, Qt::yellow))
{
    m_evidenziazione->impostaGradiente(Qt::white);
    m_evidenziazione->impostaRaggio(4);
    m_evidenziazione->hide();
    // stackUnder keeps the larger highlight behind the box, so it frames the box instead of
    // covering it.
    m_evidenziazione->stackUnder(this);

    setObjectName(nome);
    setGeometry(posto);
    setFont(Aspetto::verdana(14, true));
    setEchoMode(QLineEdit::Password);
}

void CasellaPassword::focusInEvent(QFocusEvent* evento)
{
    m_evidenziazione->show();
    QLineEdit::focusInEvent(evento);
}

void CasellaPassword::focusOutEvent(QFocusEvent* evento)
{
    m_evidenziazione->hide();
    QLineEdit::focusOutEvent(evento);
}
