#include "gui/ui/Collocazione.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Dynamic properties: the window opens maximised every time; the window has
// been given its un-maximised place once, which from then on is the user's.
const char* const Massimizzata = "albografoMassimizzata";
const char* const Collocata = "albografoCollocata";

template <class T> using RispostaXcb = std::unique_ptr<T, decltype(&std::free)>;

// An X server has a window manager when its root window names the manager's
// check window (the convention every current manager follows).
bool GestoreX11()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* connessione = x11->connection();
    const xcb_screen_t* schermo = xcb_setup_roots_iterator(xcb_get_setup(connessione)).data;
    if (!schermo)
        return false;
    static const char Nome[] = "_NET_SUPPORTING_WM_CHECK";
    const RispostaXcb<xcb_intern_atom_reply_t> atomo(
        xcb_intern_atom_reply(connessione, xcb_intern_atom(connessione, true, sizeof Nome - 1, Nome),
                              nullptr),
        &std::free);
    if (!atomo || atomo->atom == XCB_ATOM_NONE)
        return false;
    const RispostaXcb<xcb_get_property_reply_t> valore(
        xcb_get_property_reply(
            connessione,
            xcb_get_property(connessione, false, schermo->root, atomo->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    return valore && xcb_get_property_value_length(valore.get()) == sizeof(xcb_window_t);
}

} // namespace

void Collocazione::massimizzaOgniVolta(QWidget* finestra)
{
    finestra->setProperty(Massimizzata, true);
    finestra->setWindowState(finestra->windowState() | Qt::WindowMaximized);
}

void Collocazione::mostra(QWidget* finestra)
{
    const QScreen* schermo = finestra->screen();
    // A window maximised by hand is maximised this once.
    const bool massimizzata =
        finestra->property(Massimizzata).toBool() || finestra->windowState() & Qt::WindowMaximized;
    if (!massimizzata || !schermo) {
        finestra->show();
        return;
    }
    const Qt::WindowStates stato = finestra->windowState() & ~Qt::WindowMaximized;
    if (!gestoreFinestre()) {
        // Nobody honours the maximised state: fill the screen by hand. Without
        // a window manager there is no title bar to un-maximise it with.
        finestra->setGeometry(schermo->availableGeometry());
        finestra->setWindowState(stato | Qt::WindowMaximized);
        finestra->show();
        return;
    }
    // The window manager restores the place the window had before it was
    // maximised: it must be a sensible one, not the whole screen.
    if (!finestra->property(Collocata).toBool()) {
        finestra->setWindowState(stato);
        finestra->setGeometry(
            geometriaNormale(finestra->sizeHint(), finestra->minimumSize(), schermo->availableGeometry()));
        finestra->setProperty(Collocata, true);
    }
    finestra->setWindowState(stato | Qt::WindowMaximized);
    finestra->show();
}

void Collocazione::passa(QWidget* da, QWidget* a)
{
    mostra(a);
    a->raise();
    a->activateWindow();
    da->hide();
}

void Collocazione::centraSulloSchermo(QWidget* finestra)
{
    // The window itself is placed, not its frame: move() places the frame
    // once the window system has told its size and the window before that,
    // so a window shown again would stand lower by its title bar each time.
    const QScreen* schermo = finestra->screen();
    if (!schermo)
        return;
    QRect geometria(QPoint(), finestra->size());
    geometria.moveCenter(schermo->availableGeometry().center());
    finestra->setGeometry(geometria);
}

QRect Collocazione::geometriaNormale(const QSize& naturale, const QSize& minima, const QRect& disponibile)
{
    // A tenth of the screen is left for the frame and the title bar.
    const QSize massima(disponibile.width() * 9 / 10, disponibile.height() * 9 / 10);
    QRect geometria(QPoint(), naturale.boundedTo(massima).expandedTo(minima));
    geometria.moveCenter(disponibile.center());
    geometria.moveTopLeft(
        QPoint(qMax(geometria.left(), disponibile.left()), qMax(geometria.top(), disponibile.top())));
    return geometria;
}

bool Collocazione::gestoreFinestre()
{
    const QString piattaforma = QGuiApplication::platformName();
    if (piattaforma == QLatin1String("xcb"))
        return GestoreX11();
    // Windows drawn in memory or straight on the display have no manager; every
    // other platform (Wayland, a desktop system) maximises windows itself.
    return piattaforma != QLatin1String("offscreen") && piattaforma != QLatin1String("minimal") &&
           piattaforma != QLatin1String("linuxfb") && piattaforma != QLatin1String("vnc");
}
