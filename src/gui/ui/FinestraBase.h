#pragma once

#include <QColor>
#include <QDialog>
#include <QSize>
#include <QString>
#include <QWidget>

// What sets one window's look apart from the others. Every window of the
// program has one of two shapes, both with a vertical gradient background and
// a fixed-size panel kept centred, on which controls sit at pixel positions:
// - Massimizzata: the window opens maximised (the start, creation, list and
//   editor windows, the full-screen photo windows);
// - Dialogo: a fixed-size dialog without title-bar buttons, which closes
//   through its own buttons; when the program shows it, it stands centred on
//   the screen or on the window that opens it.
// Every member has a default, so that a window names only what it sets.
// Written with designated initializers, a window's shape reads like its
// description:
//     {.tipo = FormaFinestra::Tipo::Dialogo, .nome = "frmAllegaCartella",
//      .titolo = " Allega file", .alto = Colori::GrigioChiaro,
//      .pannello = {634, 534}, .dimensione = {634, 534},
//      .centro = FormaFinestra::Centro::Schermo}
struct FormaFinestra
{
    enum class Tipo
    {
        Massimizzata,
        Dialogo,
    };
    enum class Centro
    {
        Schermo,
        Proprietario, // the window that opens the dialog; the screen when it has none
    };

    Tipo tipo = Tipo::Massimizzata;
    QString nome{};                       // the window's objectName, "frm…"
    QString titolo{};                     // the caption, with its leading blank
    QColor alto{};                        // the background gradient from the top…
    QColor basso = Qt::white;             // …to the bottom
    QSize pannello{};                     // the panel's fixed size
    QString nomePannello{};               // the panel's objectName, when the window names it
    QSize dimensione{};                   // Dialogo: the fixed size of the client area
    Centro centro = Centro::Proprietario; // Dialogo: where it stands when shown
};

// The base of every window: it takes the window's shape, sets it up once
// (object name, caption, background, panel, the formatting settings that
// every window applies when it is created) and calls mostrataDalProgramma
// each time the program shows the window, but not when the window system
// shows it again on its own, for instance after a minimise.
// The single-instance windows are QWidgets, shown and hidden for the whole
// run; the one-use windows are QDialogs, run modally. Hence a template over
// the Qt class to derive from, instantiated for those two only: a window
// writes
//     class TfrmInfo : public FinestraBase<QDialog> { Q_OBJECT … };
// with Q_OBJECT in its own class (the base has none, which moc accepts), and
// passes its shape to the base's constructor.
template <class Base> class FinestraBase : public Base
{
public:
    FinestraBase(QWidget* proprietario, const FormaFinestra& forma);

protected:
    // The fixed-size panel on which the window lays out its controls.
    QWidget* pannello() const { return m_pannello; }

    // Each time the program shows the window: what a window does on showing
    // (emptying its boxes, filling its list, placing the focus) goes here.
    virtual void mostrataDalProgramma() {}

    // Final: windows use mostrataDalProgramma, which the window system's own
    // showings do not trigger.
    void showEvent(QShowEvent* evento) final;

private:
    FormaFinestra::Tipo m_tipo;
    FormaFinestra::Centro m_centro;
    QWidget* m_pannello;
};

extern template class FinestraBase<QWidget>;
extern template class FinestraBase<QDialog>;
