/*
 * Sets up each window from its FormaFinestra and runs its showing hook. The constructor applies
 * the formatting settings, names and captions the window, and paints the gradient. For a dialog it
 * also fixes the size and strips the title-bar buttons; in every case it centres the fixed-size
 * panel in a margin-free grid, and hands a maximised window to Collocazione. showEvent then calls
 * mostrataDalProgramma only on showings the program itself asks for, first centring a
 * screen-centred dialog. The template is compiled here for QWidget and QDialog only, the two the
 * header declares extern.
 */
#include "gui/ui/FinestraBase.h"

#include "core/app/ImpostazioniFormato.h"
#include "gui/ui/Collocazione.h"

#include <QGridLayout>
#include <QLinearGradient>
#include <QPalette>
#include <QShowEvent>

#include <type_traits>

namespace {

// ObjectMode makes the 0..1 coordinates relative to the widget's own rectangle, so the gradient
// spans the full window height at any size and follows resizes.
void SfondoGradiente(QWidget* finestra, const QColor& alto, const QColor& basso)
{
    QLinearGradient gradiente(0, 0, 0, 1);
    gradiente.setCoordinateMode(QGradient::ObjectMode);
    gradiente.setColorAt(0, alto);
    gradiente.setColorAt(1, basso);
    QPalette tavolozza = finestra->palette();
    tavolozza.setBrush(QPalette::Window, gradiente);
    finestra->setPalette(tavolozza);
    // Needed so the widget fills its background with the Window brush set above.
    finestra->setAutoFillBackground(true);
}

} // namespace

FormaFinestra::FormaFinestra(Tipo tipo, const char* nome, const char* titolo, const QColor& alto,
                             const QColor& basso, const QSize& pannello, const char* nomePannello,
                             const QSize& dimensione, Centro centro)
    : tipo(tipo), nome(QString::fromUtf8(nome)), titolo(QString::fromUtf8(titolo)), alto(alto), basso(basso),
      pannello(pannello), nomePannello(QString::fromUtf8(nomePannello)), dimensione(dimensione),
      centro(centro)
{}

FormaFinestra FormaFinestra::massimizzata(const char* nome, const char* titolo, const QColor& alto,
                                          const QColor& basso, const QSize& pannello,
                                          const char* nomePannello)
{
    // A maximised window gets an empty dimensione and Centro::Schermo; neither is read for that
    // type.
    return {Tipo::Massimizzata, nome, titolo, alto, basso, pannello, nomePannello, QSize(), Centro::Schermo};
}

FormaFinestra FormaFinestra::dialogo(const char* nome, const char* titolo, const QColor& alto,
                                     const QColor& basso, const QSize& dimensione, const QSize& pannello,
                                     Centro centro, const char* nomePannello)
{
    // The constructor takes pannello before dimensione, the reverse of this factory's parameters.
    return {Tipo::Dialogo, nome, titolo, alto, basso, pannello, nomePannello, dimensione, centro};
}

template <class Base>
FinestraBase<Base>::FinestraBase(QWidget* proprietario, const FormaFinestra& forma)
    : Base(proprietario), m_tipo(forma.tipo), m_centro(forma.centro)
{
    ImpostazioniFormato::applica();
    this->setObjectName(forma.nome);
    this->setWindowTitle(forma.titolo);
    SfondoGradiente(this, forma.alto, forma.basso);
    if (m_tipo == FormaFinestra::Tipo::Dialogo) {
        // A caption and nothing else on the title bar.
        const Qt::WindowFlags tipo = std::is_base_of_v<QDialog, Base> ? Qt::Dialog : Qt::Window;
        this->setWindowFlags(tipo | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        this->setFixedSize(forma.dimensione);
    }

    m_pannello = new QWidget(this);
    m_pannello->setObjectName(forma.nomePannello);
    m_pannello->setFixedSize(forma.pannello);
    // One cell with AlignCenter keeps the fixed panel centred as the window grows; zero margins
    // let a panel as large as the dialog fit exactly, e.g. 634×534 in 634×534.
    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->addWidget(m_pannello, 0, 0, Qt::AlignCenter);

    if (m_tipo == FormaFinestra::Tipo::Massimizzata)
        Collocazione::massimizzaOgniVolta(this);
}

template <class Base> void FinestraBase<Base>::showEvent(QShowEvent* evento)
{
    Base::showEvent(evento);
    // Spontaneous showings come from the window system, such as a restore after a minimise; they
    // skip the hook.
    if (evento->spontaneous())
        return;
    // Qt itself puts a dialog over the centre of its owner when it first shows it.
    if (m_tipo == FormaFinestra::Tipo::Dialogo && m_centro == FormaFinestra::Centro::Schermo)
        Collocazione::centraSulloSchermo(this);
    mostrataDalProgramma();
}

template class FinestraBase<QWidget>;
template class FinestraBase<QDialog>;
