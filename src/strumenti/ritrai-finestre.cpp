// Takes the pictures of the program's windows that the user guide shows. Each
// window is built offscreen, as the program builds it, on a sample collection,
// so that the guide always shows the windows of this very build.

#include "core/storage/ArchivioSchede.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/ErroreArchivio.h"
#include "gui/access/CambiaPassword.h"
#include "gui/access/Password.h"
#include "gui/app/Avvio.h"
#include "gui/app/Finestre.h"
#include "gui/collections/ApriFumetti.h"
#include "gui/collections/CreaFumetti.h"
#include "gui/collections/ImportaFumetti.h"
#include "gui/editor/AllegaCartella.h"
#include "gui/editor/Fumetti.h"
#include "gui/output/ExpFumetti.h"
#include "gui/search/RiepFumettiMancanti.h"
#include "gui/search/StatisticheFumetti.h"
#include "gui/search/TrovaFumetti.h"
#include "gui/ui/DialoghiFile.h"
#include "gui/ui/FinestreModali.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Stampe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>

namespace {

// Twice the pixels of a common screen, so that the pictures stay sharp on paper.
constexpr int Scala = 2;
// The size a maximised window is pictured at: its panel and a margin of background.
const QSize Massimizzata(1035, 732);

// One sample issue, with UTF-8 literals read through QString::fromUtf8; mancante becomes
// TSchedaFumetto::Si or No in the Mancante field.
struct Albo
{
    const char* titolo;
    const char* numero;
    const char* data;
    const char* storia;
    bool mancante;
};

// The sample collection of the pictures.
const char* const Raccolta = "Capitan Fulmine";
// Six issues of one series; numbers 3 and 5 are the ones marked missing, and the 'mancanti' figure
// reads this collection.
constexpr Albo Albi[] = {
    {"Capitan Fulmine", "1", "03/1978", "Il giovane Marco Lampi riceve i suoi poteri durante un temporale.",
     false},
    {"Capitan Fulmine", "2", "04/1978", "Il primo scontro con il Barone Nebbia sui tetti della città.",
     false},
    {"Capitan Fulmine", "3", "05/1978", "Una tempesta elettrica mette in pericolo la centrale del porto.",
     true},
    {"Capitan Fulmine", "4", "06/1978", "Il Barone Nebbia torna con un esercito di automi.", false},
    {"Capitan Fulmine", "5", "07/1978", "Marco deve scegliere tra la sua identità segreta e gli amici.",
     true},
    {"Capitan Fulmine", "6", "08/1978", "Il gran finale della prima serie: la notte dei mille lampi.", false},
};
// Each is opened and closed with no card added, beside the sample collection.
const char* const AltreRaccolte[] = {"Agente Zeta", "Detective Ombra", "Le avventure di Nuvola Rossa"};

// Builds the sample data under the folder CartellaProgramma points to, so it must run after
// CartellaProgramma::imposta. The cards share every value except the title, number, date, story,
// label and missing flag; the label follows the number, so issue 4 gets 'CF-4'.
void ScriviRaccolte(const QString& copertina)
{
    ArchivioSchede archivio;
    archivio.ApriArchivio(CartellaProgramma::percorsoRaccolta(QString::fromUtf8(Raccolta)));
    for (const Albo& albo : Albi) {
        TSchedaFumetto scheda;
        const std::pair<Campo, QString> campi[] = {
            {Campo::Titolo, QString::fromUtf8(albo.titolo)},
            {Campo::Numero, QString::fromUtf8(albo.numero)},
            {Campo::Autore, QStringLiteral("Franco Tempesta")},
            {Campo::Nazione, QStringLiteral("Italia")},
            {Campo::Data, QString::fromUtf8(albo.data)},
            {Campo::Editore, QStringLiteral("Edizioni Saetta")},
            {Campo::Citta, QStringLiteral("Milano")},
            {Campo::Direttore, QStringLiteral("Aldo Nuvoli")},
            {Campo::Genere, QStringLiteral("Supereroi")},
            {Campo::Disegnatore, QStringLiteral("Gino Matita")},
            {Campo::Lingua, QStringLiteral("Italiano")},
            {Campo::Storia, QString::fromUtf8(albo.storia)},
            {Campo::Personaggi, QStringLiteral("Capitan Fulmine, Barone Nebbia")},
            {Campo::Contenuti, QStringLiteral("Poster a colori")},
            {Campo::Posizione, QStringLiteral("Scaffale 2, ripiano 3")},
            {Campo::Etichetta, QStringLiteral("CF-%1").arg(QString::fromUtf8(albo.numero))},
            {Campo::Formato, QStringLiteral("Brossurato 17x24")},
            {Campo::Stato, QStringLiteral("Ottimo")},
            {Campo::Pagine, QStringLiteral("96")},
            {Campo::Prezzo, QStringLiteral("500 lire")},
            {Campo::Giudizio, QStringLiteral("5 stelle")},
            {Campo::Note, QStringLiteral("Prima edizione")},
            {Campo::Mancante, albo.mancante ? TSchedaFumetto::Si : TSchedaFumetto::No},
        };
        for (const auto& [campo, testo] : campi)
            scheda.impostaTesto(campo, testo);
        archivio.AccodaScheda(scheda);
    }
    archivio.ChiudiArchivio();
    for (const char* nome : AltreRaccolte) {
        ArchivioSchede altra;
        altra.ApriArchivio(CartellaProgramma::percorsoRaccolta(QString::fromUtf8(nome)));
        altra.ChiudiArchivio();
    }

    // The cover of the first issue, as the editor finds it.
    QSvgRenderer disegno(copertina);
    // RGB32 filled with white, since JPEG keeps no transparency; the picture takes the SVG's own
    // default size.
    QImage foto(disegno.defaultSize(), QImage::Format_RGB32);
    foto.fill(Qt::white);
    QPainter pittore(&foto);
    pittore.setRenderHint(QPainter::Antialiasing);
    disegno.render(&pittore);
    pittore.end();
    // QImage::save does not create folders, so the photo folder is made first.
    QDir().mkpath(CartellaProgramma::cartellaFoto());
    // Saved as a quality-90 JPEG at the path of issue '1' of the sample collection.
    foto.save(CartellaProgramma::percorsoFoto(QString::fromUtf8(Raccolta), QStringLiteral("1")), "JPG", 90);
}

// The window with a plain title bar drawn round it, as a desktop shows it:
// its caption, and the buttons of the title bar where the window has them.
QImage Ritratto(QWidget* finestra, bool pulsanti)
{
    // Handles pending layout and paint events, so the grab shows the window as its preparation
    // last left it.
    QApplication::processEvents();
    const QPixmap interno = finestra->grab();
    // grab gives a pixmap at the screen's ratio of 2, and the logical size halves it back: an
    // 800x600-pixel grab is a 400x300 window.
    const QSize dentro = interno.deviceIndependentSize().toSize();
    constexpr int Barra = 28;
    // A border one unit wide runs all round and the title bar sits on top, so a 400x300 window
    // gives a 402x330 frame.
    const QRect cornice(0, 0, dentro.width() + 2, dentro.height() + Barra + 2);

    QImage ritratto(cornice.size() * Scala, QImage::Format_RGB32);
    // Painting then happens in window units on Scala times the pixels, 804x660 for that frame.
    // Below, qRound(2 * 96 / 0.0254) = 7559 dots per metre is 192 dpi, twice 96.
    ritratto.setDevicePixelRatio(Scala);
    // Dots per metre tell the guide how large the window was on a screen.
    ritratto.setDotsPerMeterX(qRound(Scala * 96 / 0.0254));
    ritratto.setDotsPerMeterY(qRound(Scala * 96 / 0.0254));
    QPainter pittore(&ritratto);
    pittore.setRenderHint(QPainter::Antialiasing);
    // The whole frame takes the border colour; the bar and the window then cover all of it except
    // the one-unit edge.
    pittore.fillRect(cornice, QColor(0x8C, 0xA3, 0xBC));
    QLinearGradient barra(0, 1, 0, Barra);
    barra.setColorAt(0, QColor(0xF4, 0xF8, 0xFC));
    barra.setColorAt(1, QColor(0xD5, 0xDE, 0xE7));
    pittore.fillRect(QRect(1, 1, dentro.width(), Barra), barra);
    QFont carattere(QStringLiteral("DejaVu Sans"));
    carattere.setPixelSize(13);
    carattere.setBold(true);
    pittore.setFont(carattere);
    pittore.setPen(QColor(0x1B, 0x24, 0x30));
    // The trimmed title is centred over the full width of the bar, whether or not there are
    // buttons.
    pittore.drawText(QRect(1, 1, dentro.width(), Barra), Qt::AlignCenter, finestra->windowTitle().trimmed());
    if (pulsanti) {
        // Minimise, restore and close, from the left.
        pittore.setPen(QPen(QColor(0x1B, 0x24, 0x30), 1.6));
        for (int i = 0; i < 3; ++i) {
            // Three 16x16 boxes lie 28 apart, the last ending 12 from the right, so a 400-wide
            // window has them start at 316, 344 and 372. At y 7 and 16 high, each sits centred in
            // the bar, which runs from 1 to 29.
            const QRectF tasto(dentro.width() - 84 + i * 28, 7, 16, 16);
            if (i == 0)
                pittore.drawLine(tasto.bottomLeft() + QPointF(3, -4), tasto.bottomRight() + QPointF(-3, -4));
            else if (i == 1)
                pittore.drawRect(tasto.adjusted(3, 3, -3, -3));
            else {
                pittore.drawLine(tasto.topLeft() + QPointF(3, 3), tasto.bottomRight() + QPointF(-3, -3));
                pittore.drawLine(tasto.topRight() + QPointF(-3, 3), tasto.bottomLeft() + QPointF(3, -3));
            }
        }
    }
    // Placed below the bar at its logical size; with both at ratio 2, each grabbed pixel falls on
    // one pixel of the picture.
    pittore.drawPixmap(QRect(QPoint(1, Barra + 1), dentro), interno);
    return ritratto;
}

// Returns an empty string when the PNG is written and the path otherwise, so main can hide the
// window before it reports the failure.
QString Salva(const QString& cartella, const char* nome, const QImage& ritratto)
{
    const QString file = QDir(cartella).filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
    return ritratto.save(file, "PNG") ? QString() : file;
}

// Gives the named box the focus before its text, so the last box typed into keeps the focus and
// shows its highlight in the picture; in 'cambia-password' that is txtPasswordNew.
void Digita(QWidget* finestra, const char* casella, const QString& testo)
{
    auto* campo = finestra->findChild<QLineEdit*>(QString::fromLatin1(casella));
    campo->setFocus();
    campo->setText(testo);
}

// A maximised window, pictured at a size that fits a page.
void MostraRidotta(QWidget* finestra)
{
    // Drops any maximised state first, so the size set next decides what is pictured, not the
    // 2400x1600 screen.
    finestra->setWindowState(Qt::WindowNoState);
    finestra->resize(Massimizzata);
    finestra->show();
    // Activated so that its focus widget is QApplication::focusWidget when main looks for a line
    // edit to deselect.
    finestra->activateWindow();
}

void MostraAttiva(QWidget* finestra)
{
    finestra->show();
    finestra->activateWindow();
}

} // namespace

int main(int argc, char* argv[])
{
    // Always offscreen, whatever the desktop the build runs on: nothing may
    // flash on the user's screen. A large screen at twice the pixels.
    QTemporaryFile schermo;
    // The screen layout goes to a temporary file for the offscreen platform to read; the file
    // stays on disk until schermo is destroyed when main returns.
    if (!schermo.open())
        return 1;
    // 2400x1600 window units at ratio 2, which is 4800x3200 pixels at 96 logical dpi.
    schermo.write(
        QStringLiteral("{ \"screens\": [ { \"name\": \"ritratti\", \"x\": 0, \"y\": 0, \"width\": %1, "
                       "\"height\": %2, \"logicalDpiX\": 96, \"logicalDpiY\": 96, \"dpr\": %3 } ] }")
            .arg(2400 * Scala)
            .arg(1600 * Scala)
            .arg(Scala)
            .toUtf8());
    schermo.close();
    // Set before QApplication is built, since the platform and its configfile are chosen then; any
    // value already in the environment is replaced.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(schermo.fileName()));
    QApplication applicazione(argc, argv);
    // Checked after QApplication, which takes Qt's own options out of argc and argv, so only the
    // tool's two arguments remain.
    if (argc != 3) {
        std::fputs("uso: ritrai-finestre COPERTINA.svg CARTELLA\n"
                   "Scrive in CARTELLA le figure delle finestre per la guida.\n",
                   stderr);
        return 2;
    }
    const QString uscita = QFile::decodeName(argv[2]);
    QDir().mkpath(uscita);

    // The sample data goes here, and QTemporaryDir removes the folder and its contents when main
    // returns.
    QTemporaryDir cartella;
    CartellaProgramma::imposta(cartella.path());
    // Nothing waits for an answer.
    Messaggi::modalitaProva(true);
    DialoghiFile::modalitaProva(true);
    FinestreModali::modalitaProva(true);
    Stampe::modalitaProva(true);
    // A failure writing the sample data ends the tool with code 1 before any window is built.
    try {
        ScriviRaccolte(QFile::decodeName(argv[1]));
    } catch (const ErroreArchivio& errore) {
        std::fprintf(stderr, "ritrai-finestre: %s\n", qPrintable(errore.messaggio()));
        return 1;
    }

    Finestre finestre;
    const QString percorso = CartellaProgramma::percorsoRaccolta(QString::fromUtf8(Raccolta));
    // The editor is the parent of most dialogs below, so the 'fumetti' figure, which loads the
    // sample into it, comes before them.
    TfrmFumetti* editor = finestre.frmFumetti();

    // nome is the PNG's name without '.png'; prepara shows and fills the window, then returns it
    // for the picture.
    struct Figura
    {
        const char* nome;
        bool pulsanti; // a maximised window, with the buttons of its title bar
        std::function<QWidget*()> prepara;
    };
    // Owns the dialog a figure builds, from its show until the loop has pictured and hidden it and
    // resets this; windows from finestre are not held here.
    std::unique_ptr<QDialog> dialogo;
    // Pictures are taken in this order, and each lambda captures by reference the locals above,
    // which outlive the array.
    const Figura figure[] = {
        {"accesso", false,
         [&] {
             MostraAttiva(finestre.frmPassword());
             Digita(finestre.frmPassword(), "txtPassword", QStringLiteral("fumetti"));
             return finestre.frmPassword();
         }},
        {"cambia-password", false,
         [&] {
             QWidget* cambia = finestre.frmCambiaPassword();
             MostraAttiva(cambia);
             Digita(cambia, "txtPasswordOld", QStringLiteral("fumetti"));
             Digita(cambia, "txtConferma", QStringLiteral("segreta"));
             Digita(cambia, "txtPasswordNew", QStringLiteral("segreta"));
             return cambia;
         }},
        {"avvio", true,
         [&] {
             MostraRidotta(finestre.frmAvvio());
             return finestre.frmAvvio();
         }},
        {"crea", true,
         [&] {
             MostraRidotta(finestre.frmCreaFumetti());
             Digita(finestre.frmCreaFumetti(), "txtFile", QStringLiteral("Capitan Fulmine - Seconda serie"));
             return finestre.frmCreaFumetti();
         }},
        {"apri", true,
         [&] {
             QWidget* elenco = finestre.frmApriFumetti();
             MostraRidotta(elenco);
             auto* lista = elenco->findChild<QListView*>(QStringLiteral("lstFiles"));
             lista->setCurrentIndex(lista->model()->index(1, 0));
             return elenco;
         }},
        {"fumetti", true,
         [&] {
             editor->apriRaccolta(QString::fromUtf8(Raccolta), percorso);
             MostraRidotta(editor);
             editor->cmdPrimoClick();
             return editor;
         }},
        {"allegati", false,
         [&] {
             // A child of the editor, yet owned by dialogo; deleting it takes it out of the
             // editor's children.
             auto allegati = std::make_unique<TfrmAllegaCartella>(editor);
             allegati->impostaMemoria(QStringLiteral("fumetti"));
             allegati->impostaAllegato(1, QStringLiteral("Capitan Fulmine 1.pdf"),
                                       QStringLiteral("L'albo in formato PDF"));
             allegati->impostaAllegato(2, QStringLiteral("Franco Tempesta.jpg"),
                                       QStringLiteral("Foto dell'autore"));
             MostraAttiva(allegati.get());
             // Moved only after show, so the dialogo.get() returned below is the same window that
             // was shown.
             dialogo = std::move(allegati);
             return dialogo.get();
         }},
        {"mancanti", false,
         [&] {
             auto mancanti = std::make_unique<TfrmRiepFumettiMancanti>(editor, percorso);
             MostraAttiva(mancanti.get());
             // attendiLettura is called after show, so the window is on screen while it runs and
             // the picture follows its return.
             mancanti->attendiLettura();
             dialogo = std::move(mancanti);
             return dialogo.get();
         }},
        {"trova", false,
         [&] {
             dialogo = std::make_unique<TfrmTrovaFumetti>(editor, percorso);
             MostraAttiva(dialogo.get());
             Digita(dialogo.get(), "txtPersonaggi", QStringLiteral("Barone Nebbia"));
             Digita(dialogo.get(), "txtTitolo", QStringLiteral("Capitan Fulmine"));
             return dialogo.get();
         }},
        {"importa", false,
         [&] {
             // The parent is finestre.frmApriFumetti rather than the editor, and the path lies
             // inside the temporary folder.
             dialogo = std::make_unique<TfrmImportaFumetti>(
                 finestre.frmApriFumetti(), cartella.filePath(QStringLiteral("Capitan Fulmine - Albi.xlsx")));
             MostraAttiva(dialogo.get());
             return dialogo.get();
         }},
        {"statistiche", false,
         [&] {
             auto statistiche =
                 std::make_unique<TfrmStatisticheFumetti>(editor, QString::fromUtf8(Raccolta), percorso);
             MostraAttiva(statistiche.get());
             statistiche->attendiLettura();
             dialogo = std::move(statistiche);
             return dialogo.get();
         }},
        {"esporta", false,
         [&] {
             auto esportazione = std::make_unique<TfrmExpFumetti>(editor, percorso);
             MostraAttiva(esportazione.get());
             esportazione->attendiLavoro();
             dialogo = std::move(esportazione);
             return dialogo.get();
         }},
    };
    for (const Figura& figura : figure) {
        QWidget* finestra = figura.prepara();
        // The box with the focus shows its highlight, but no selected text.
        QApplication::processEvents();
        if (auto* casella = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            casella->deselect();
        // The picture is taken and saved before cleanup; a failure is reported only after the
        // window is hidden and the dialog deleted.
        const QString sbagliato = Salva(uscita, figura.nome, Ritratto(finestra, figura.pulsanti));
        // Hidden so that the next figure's window is the only one shown; reset deletes the dialog
        // if this figure built one and does nothing otherwise.
        finestra->hide();
        dialogo.reset();
        if (!sbagliato.isEmpty()) {
            std::fprintf(stderr, "ritrai-finestre: impossibile scrivere %s\n", qPrintable(sbagliato));
            return 1;
        }
    }
    return 0;
}
