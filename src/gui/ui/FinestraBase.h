#pragma once

#include <QColor>
#include <QDialog>
#include <QSize>
#include <QString>
#include <QWidget>

// What sets one window's look apart from the others. Every window of the
// program has one of two shapes, both with a vertical gradient background and
// a fixed-size panel kept centred, on which controls sit at pixel positions:
// - massimizzata: the window opens maximised (the start, creation, list and
//   editor windows, the full-screen photo windows);
// - dialogo: a window of fixed size without title-bar buttons, which closes
//   through its own buttons; when the program shows it, it stands centred on
//   the screen or on the window that opens it.
// A window states its shape in one call, names and captions in UTF-8:
//     FormaFinestra::dialogo("frmAllegaCartella", " Allega file", Colori::Grigio, Qt::white,
//                            {634, 534}, {634, 534}, FormaFinestra::Centro::Schermo)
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
        // The window that opens the dialog, as Qt places a QDialog over its
        // owner; the screen when it has none.
        Proprietario,
    };

    // alto and basso: the gradient from the top to the bottom (the same
    // colour twice for a plain background).
    static FormaFinestra massimizzata(const char* nome, const char* titolo, const QColor& alto,
                                      const QColor& basso, const QSize& pannello,
                                      const char* nomePannello = nullptr);
    // dimensione: the fixed size of the client area.
    static FormaFinestra dialogo(const char* nome, const char* titolo, const QColor& alto,
                                 const QColor& basso, const QSize& dimensione, const QSize& pannello,
                                 Centro centro, const char* nomePannello = nullptr);

    Tipo tipo;
    QString nome;         // the window's objectName, "frm…"
    QString titolo;       // the caption, with its leading blank
    QColor alto;          // the background gradient from the top…
    QColor basso;         // …to the bottom
    QSize pannello;       // the panel's fixed size
    QString nomePannello; // the panel's objectName, empty when the window does not name it
    QSize dimensione;     // dialogo: the fixed size of the client area
    Centro centro;        // dialogo: where it stands when shown

private:
    FormaFinestra(Tipo tipo, const char* nome, const char* titolo, const QColor& alto, const QColor& basso,
                  const QSize& pannello, const char* nomePannello, const QSize& dimensione, Centro centro);
};

// The base of every window: it takes the window's shape, sets it up once
// (object name, caption, background, panel, the formatting settings that
// every window applies when it is created) and calls mostrataDalProgramma
// each time the program shows the window, but not when the window system
// shows it again on its own, for instance after a minimise.
// The single-instance windows are QWidgets, shown and hidden for the whole
// run (most maximised, the login window a dialogo); the one-use windows are
// QDialogs, run modally. Hence a template over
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
