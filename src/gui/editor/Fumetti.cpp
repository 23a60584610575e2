/*
 * Main editor for one collection's cards. One panel holds 22 text boxes built from the Caselle
 * table, a missing-album checkbox, a photo frame and a set of image commands built from a table.
 * Navigation goes through naviga or mostraDalFile, which read into m_scheda through m_raccolta and
 * show the card with subMostraScheda; cmdSalvaClick passes the boxes' texts to m_raccolta.salva
 * and then writes the photo. After each show, clear or save, ricordaMostrata takes a snapshot, and
 * modificata compares against it to show or hide the orange unsaved dot. Search, missing-list and
 * gallery windows run modally and call back into mostraSchedaScelta.
 */
#include "gui/editor/Fumetti.h"

#include "core/storage/CampiObbligatori.h"
#include "core/storage/ErroreArchivio.h"
#include "core/storage/Testo.h"
#include "grafica/editor/Foto.h"
#include "grafica/editor/FotoScheda.h"
#include "gui/editor/AllegaCartella.h"
#include "gui/editor/Zoom.h"
#include "gui/help/Guida.h"
#include "gui/output/AnteprimaFumetti.h"
#include "gui/output/ExpFumetti.h"
#include "gui/output/StampaFumetti.h"
#include "gui/search/GalleriaFumetti.h"
#include "gui/search/RiepFumettiMancanti.h"
#include "gui/search/Slideshow_Fumetti.h"
#include "gui/search/StatisticheFumetti.h"
#include "gui/search/TrovaFumetti.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/CampoTesto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/CorniceFoto.h"
#include "gui/ui/DialoghiFile.h"
#include "gui/ui/FinestreModali.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Rettangolo.h"
#include "gui/ui/Scorciatoie.h"
#include "gui/ui/Suggerimenti.h"
#include "gui/ui/TastoInvio.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>

namespace {

// One text box: its object name, its caption (null for none), its left x and top y, and its width;
// the height is always 22.
struct Casella
{
    const char* nome;
    const char* didascalia;
    int x, y, larghezza;
};

// The 22 boxes in field order, which is also the tab order and the Return walk.
constexpr Casella Caselle[TSchedaFumetto::CampiTesto] = {
    {"txtTitolo", "Titolo fumetto:", 364, 164, 420},
    {"txtNumero", "Numero albo:", 794, 164, 170},
    {"txtAutore", "Autore:", 364, 212, 220},
    {"txtNazione", "Nazione:", 594, 212, 190},
    {"txtData", "Data pubblicazione:", 794, 212, 170},
    {"txtEditore", "Casa editrice:", 364, 260, 220},
    {"txtCitta", "Città pubblicazione:", 594, 260, 190},
    {"txtDirettore", "Direttore:", 794, 260, 170},
    {"txtGenere", "Genere:", 364, 308, 220},
    {"txtDisegnatore", "Disegnatore:", 594, 308, 190},
    {"txtLingua", "Lingua:", 794, 308, 170},
    {"txtStoria", "Storia narrata (sintesi):", 364, 356, 600},
    {"txtPersonaggi", "Personaggi:", 364, 404, 340},
    {"txtContenuti", "Contenuti extra:", 714, 404, 250},
    {"txtPosizione", "Posizione su scaffale:", 364, 452, 340},
    {"txtEtichetta", "Codice su etichetta:", 714, 452, 250},
    {"txtFormato", "Formato:", 364, 500, 180},
    {"txtStato", "Stato conservazione:", 554, 500, 150},
    {"txtPagine", "Pagine:", 714, 500, 120},
    {"txtPrezzo", "Prezzo:", 844, 500, 120},
    {"txtGiudizio", "Giudizio:", 364, 548, 600},
    {"txtNote", nullptr, 86, 596, 674},
};

// The boxes' texts as they stand, in field order.
QStringList Testi(const std::array<CampoTesto*, TSchedaFumetto::CampiTesto>& caselle)
{
    // The list follows Caselle's order, so entry i holds the text of field
    // TSchedaFumetto::campo(i).
    QStringList testi;
    for (const CampoTesto* casella : caselle)
        testi << casella->text();
    return testi;
}

} // namespace

TfrmFumetti::TfrmFumetti()
    : FinestraBase(nullptr,
                   FormaFinestra::massimizzata("frmFumetti", " Albografo - Gestione raccolta fumetti",
                                               Colori::Finestra, Qt::white, {996, 692}, "panContainer"))
{
    QWidget* pannello = this->pannello();
    // The surfaces that empty the hint bar.
    QList<QWidget*> sfondi{this, pannello};

    // Each background rectangle made here is also registered as a surface that empties the hint
    // bar.
    auto sfondo = [&](const char* nome, const QRect& posto, const QColor& colore) {
        auto* rettangolo = new Rettangolo(pannello, QString::fromLatin1(nome), posto, colore);
        sfondi << rettangolo;
        return rettangolo;
    };
    sfondo("shpContainer", {8, 8, 978, 675}, Colori::Finestra)->impostaGradiente(Qt::white);
    // Seven white rounded plates sit behind the command groups and are named shpControlli01 to
    // shpControlli07.
    const QRect controlli[] = {{18, 16, 208, 57}, {232, 16, 216, 57}, {454, 16, 278, 57}, {736, 16, 48, 57},
                               {790, 16, 90, 57}, {889, 16, 44, 57},  {934, 16, 42, 57}};
    // qPrintable points into a temporary that lives until the end of the statement, which covers
    // the copy sfondo makes with fromLatin1.
    for (int i = 0; i < 7; ++i)
        sfondo(qPrintable(QStringLiteral("shpControlli%1").arg(i + 1, 2, 10, QLatin1Char('0'))), controlli[i],
               Qt::white)
            ->impostaRaggio(6);
    sfondo("shpSezione01", {16, 80, 962, 554}, Colori::Sezione);
    sfondo("shpSfondo", {24, 88, 946, 538}, Qt::white);

    // Name band.
    new Rettangolo(pannello, QStringLiteral("bkgNome"), QRect(364, 94, 600, 32), Colori::Fascia);
    m_lblNome = new QLabel(pannello);
    m_lblNome->setObjectName(QStringLiteral("lblNome"));
    m_lblNome->setGeometry(364, 94, 600, 32);
    m_lblNome->setAlignment(Qt::AlignCenter);
    m_lblNome->setFont(Aspetto::verdana(18, true));
    Aspetto::coloreTesto(m_lblNome, Qt::white);
    auto* separa =
        new Rettangolo(pannello, QStringLiteral("linSepara"), QRect(364, 132, 600, 6), Colori::Acciaio);
    separa->impostaGradiente(Qt::white);

    // Photo frame.
    sfondo("shpFoto", {30, 94, 324, 427}, Colori::Foto);
    // The placeholder is drawn once at the frame's size and reused whenever the card has no photo.
    m_segnaposto =
        Aspetto::disegnaRisorsa(QStringLiteral(":/editor/segnaposto.svg"), QSize(307, 409), Qt::white);
    m_imgFoto = new CorniceFoto(pannello, QStringLiteral("imgFoto"));
    m_imgFoto->setGeometry(38, 103, 307, 409);
    m_imgFoto->impostaImmagine(m_segnaposto);
    // A file or an image proposed by the frame replaces the photo and is marked as a change,
    // because the text comparison in modificata cannot see photos.
    connect(m_imgFoto, &CorniceFoto::fileProposto, this, [this](const QString& percorso) {
        caricaFoto(percorso);
        segnaModifica();
    });
    connect(m_imgFoto, &CorniceFoto::immagineProposta, this, [this](const QImage& immagine) {
        impostaFoto(immagine);
        segnaModifica();
    });
    // The photo frame also empties the hint bar.
    sfondi << m_imgFoto;
    sfondo("bkgPulsantiFoto", {30, 526, 324, 56}, Colori::PulsantiFoto)->impostaGradiente(Colori::Foto);

    // Missing flag.
    auto* mancante = sfondo("bkgMancante", {776, 580, 188, 38}, Colori::Arancio);
    mancante->impostaGradiente(Qt::white);
    mancante->impostaRaggio(4);
    sfondo("sfoMancante", {786, 587, 24, 24}, Qt::white);
    new Immagine(pannello, QStringLiteral("icoMancante"), QStringLiteral(":/editor/mancante.svg"),
                 QRect(790, 591, 16, 16), false);

    // The boxes are built before the checkbox, so the tab chain can run from the note box to the
    // checkbox and then to the photo frame.
    creaCaselle(pannello);

    m_chkMancante = new QCheckBox(QStringLiteral("Albo mancante"), pannello);
    m_chkMancante->setObjectName(QStringLiteral("chkMancante"));
    m_chkMancante->setGeometry(818, 588, 142, 24);
    m_chkMancante->setFont(Aspetto::verdana(13, true));
    setTabOrder(casella(Campo::Note), m_chkMancante);
    setTabOrder(m_chkMancante, m_imgFoto);
    // Toggling the checkbox checks again whether the unsaved dot should show.
    connect(m_chkMancante, &QCheckBox::toggled, this, &TfrmFumetti::aggiornaSegno);

    // Status bar.
    new Rettangolo(pannello, QStringLiteral("shpInfo"), QRect(16, 642, 962, 32), Colori::Fascia);
    m_panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), pannello);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_panInfo->setGeometry(22, 646, 950, 24);
    m_panInfo->setFont(Aspetto::tahoma(15));
    Aspetto::coloreTesto(m_panInfo, Qt::white);
    // Hints are written into the status label, and the registered surfaces empty it again.
    m_suggerimenti = new Suggerimenti(m_panInfo);
    for (QWidget* superficie : std::as_const(sfondi))
        m_suggerimenti->aggiungiSfondo(superficie);
    m_suggerimenti->aggiungiComando(
        m_chkMancante, QStringLiteral("Spunta questa casella per indicare che l'albo manca alla raccolta."));

    // The commands are built last because each one registers its hint with m_suggerimenti, which
    // must already exist.
    creaComandi(pannello);
}

void TfrmFumetti::creaCaselle(QWidget* pannello)
{
    const QFont didascalia = Aspetto::verdana(12, true);
    // i also indexes TSchedaFumetto::campo(i), so Caselle must list the boxes in field order.
    for (int i = 0; i < TSchedaFumetto::CampiTesto; ++i) {
        const Casella& c = Caselle[i];
        auto* casella =
            new CampoTesto(pannello, QString::fromLatin1(c.nome), QRect(c.x, c.y, c.larghezza, 22), 14);
        // The length limit comes from the field's description, so a box never holds more
        // characters than its field stores.
        casella->setMaxLength(TSchedaFumetto::descrizione(TSchedaFumetto::campo(i)).larghezza);
        // The filter lets the editor take its own shortcut keys away from the box; see
        // eventFilter.
        casella->installEventFilter(this);
        m_caselle[i] = casella;
        // Each edit checks again whether the unsaved dot should show.
        connect(casella, &QLineEdit::textChanged, this, &TfrmFumetti::aggiornaSegno);
        // The note box has no text caption; the titNote image below serves as its caption.
        if (c.didascalia) {
            auto* etichetta = new QLabel(QString::fromUtf8(c.didascalia), pannello);
            etichetta->setGeometry(c.x, c.y - 18, c.larghezza, 16);
            etichetta->setFont(didascalia);
            Aspetto::coloreTesto(etichetta, Colori::Didascalia);
        }
        // Tab moves from box i−1 to box i, following the field order.
        if (i > 0)
            setTabOrder(m_caselle[i - 1], casella);
    }
    new Immagine(pannello, QStringLiteral("titNote"), QStringLiteral(":/editor/titnote.svg"),
                 QRect(30, 596, 50, 22), false);
    // Return walks through the boxes in field order, from the last back to the first.
    TastoInvio::anello({m_caselle.cbegin(), m_caselle.cend()});
}

void TfrmFumetti::creaComandi(QWidget* pannello)
{
    // One command button: its object name, its resource's base name, its place, its handler, its
    // hint and an optional shortcut text.
    struct Comando
    {
        const char* nome;
        const char* risorsa;
        QRect posto;
        void (TfrmFumetti::*gestore)();
        const char* suggerimento;
        const char* scorciatoia;
    };
    const Comando comandi[] = {
        {"cmdNuovo",
         "nuovo",
         {24, 26, 37, 39},
         &TfrmFumetti::cmdNuovoClick,
         "Prepara la schermata per l'inserimento di una nuova scheda.",
         "Ctrl+N"},
        {"cmdDuplica",
         "duplica",
         {64, 26, 37, 39},
         &TfrmFumetti::cmdDuplicaClick,
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti.",
         "Ctrl+D"},
        {"cmdSalva",
         "salva",
         {104, 26, 37, 39},
         &TfrmFumetti::cmdSalvaClick,
         "Salva la scheda in archivio.",
         "Ctrl+S"},
        {"cmdTrova",
         "trova",
         {144, 26, 37, 39},
         &TfrmFumetti::cmdTrovaClick,
         "Trova una scheda in archivio.",
         "Ctrl+F"},
        {"cmdFile",
         "allegati",
         {184, 26, 37, 39},
         &TfrmFumetti::cmdFileClick,
         "Allega file alla scheda.",
         nullptr},
        {"cmdAnteprima",
         "anteprima",
         {238, 26, 37, 39},
         &TfrmFumetti::cmdAnteprimaClick,
         "Visualizza l'anteprima di stampa della scheda.",
         "Ctrl+Shift+P"},
        {"cmdStampa",
         "stampa",
         {293, 30, 148, 32},
         &TfrmFumetti::cmdStampaClick,
         "Stampa la scheda.",
         "Ctrl+P"},
        {"cmdPrimo",
         "primo",
         {460, 26, 37, 39},
         &TfrmFumetti::cmdPrimoClick,
         "Visualizza la prima scheda in archivio.",
         "Ctrl+Home"},
        {"cmdIndietro",
         "indietro",
         {502, 26, 37, 39},
         &TfrmFumetti::cmdIndietroClick,
         "Visualizza la scheda precedente in archivio.",
         "PgUp"},
        {"cmdAvanti",
         "avanti",
         {644, 26, 37, 39},
         &TfrmFumetti::cmdAvantiClick,
         "Visualizza la scheda successiva in archivio.",
         "PgDown"},
        {"cmdUltimo",
         "ultimo",
         {686, 26, 37, 39},
         &TfrmFumetti::cmdUltimoClick,
         "Visualizza l'ultima scheda in archivio.",
         "Ctrl+End"},
        {"cmdMancanti",
         "mancanti",
         {741, 26, 37, 39},
         &TfrmFumetti::cmdMancantiClick,
         "Visualizza l'elenco degli albi che mancano alla raccolta.",
         "Ctrl+M"},
        {"cmdEsporta",
         "esporta",
         {797, 26, 37, 39},
         &TfrmFumetti::cmdEsportaClick,
         "Esporta le schede in archivio in un file di Microsoft Excel.",
         "Ctrl+E"},
        {"cmdSlideshow",
         "slideshow",
         {837, 26, 37, 39},
         &TfrmFumetti::cmdSlideshowClick,
         "Esegui lo slide show della raccolta di fumetti.",
         nullptr},
        {"cmdGuida",
         "guida",
         {894, 26, 37, 39},
         &TfrmFumetti::cmdGuidaClick,
         "Visualizza la pagina della guida sensibile al contesto.",
         "F1"},
        {"cmdEsci",
         "esci",
         {936, 26, 37, 39},
         &TfrmFumetti::cmdEsciClick,
         "Esci da questa schermata di lavoro.",
         nullptr},
        // Commands on the whole collection, at the right end of the status
        // bar, where the hints never reach.
        {"cmdGalleria",
         "galleria",
         {914, 645, 26, 26},
         &TfrmFumetti::cmdGalleriaClick,
         "Visualizza le copertine di tutte le schede della raccolta.",
         "Ctrl+G"},
        {"cmdStatistiche",
         "statistiche",
         {946, 645, 26, 26},
         &TfrmFumetti::cmdStatisticheClick,
         "Visualizza le statistiche della raccolta.",
         "Ctrl+T"},
        {"cmdElimina",
         "elimina",
         {850, 645, 26, 26},
         &TfrmFumetti::cmdEliminaClick,
         "Elimina la scheda visualizzata dall'archivio.",
         "Ctrl+Shift+Del"},
        {"cmdVaiA",
         "vai_a",
         {882, 645, 26, 26},
         &TfrmFumetti::cmdVaiAClick,
         "Visualizza la scheda di cui si indica il numero.",
         "Ctrl+L"},
        {"btnCaricaFoto",
         "carica_foto",
         {38, 534, 157, 40},
         &TfrmFumetti::btnCaricaFotoClick,
         "Carica una foto esistente.",
         nullptr},
        {"btnSalvaFoto",
         "salva_foto",
         {204, 534, 42, 40},
         &TfrmFumetti::btnSalvaFotoClick,
         "Salva la foto su disco.",
         nullptr},
        {"btnCancFoto",
         "cancella_foto",
         {254, 534, 42, 40},
         &TfrmFumetti::btnCancFotoClick,
         "Cancella la foto.",
         nullptr},
        {"btnZoomFoto",
         "zoom_foto",
         {304, 534, 42, 40},
         &TfrmFumetti::btnZoomFotoClick,
         "Visualizza la foto nelle sue dimensioni reali.",
         nullptr},
    };
    // Each command is an image loaded from :/editor/<risorsa>.svg and wired to its handler and
    // hint. Its shortcut, when it has one, is also stored in m_scorciatoie for eventFilter.
    for (const Comando& c : comandi) {
        auto* pulsante =
            new Immagine(pannello, QString::fromLatin1(c.nome),
                         QStringLiteral(":/editor/%1.svg").arg(QLatin1String(c.risorsa)), c.posto, true);
        connect(pulsante, &Immagine::clicked, this, c.gestore);
        m_suggerimenti->aggiungiComando(pulsante, QString::fromUtf8(c.suggerimento));
        if (c.scorciatoia) {
            // The shortcut is parsed from its portable text, such as "Ctrl+Shift+Del" or "PgUp".
            const QKeySequence tasti(QString::fromLatin1(c.scorciatoia));
            Scorciatoie::aggiungi(this, pulsante, tasti);
            m_scorciatoie.append(tasti);
        }
    }

    m_lblPosizione = new QLabel(pannello);
    m_lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    m_lblPosizione->setGeometry(541, 26, 101, 39);
    m_lblPosizione->setAlignment(Qt::AlignCenter);
    m_lblPosizione->setFont(Aspetto::verdana(18, true));
    Aspetto::coloreTesto(m_lblPosizione, Colori::BluScuro);

    // "12 di 1976": the count in small letters under the number, where the
    // number's own label leaves a strip free, so that nothing moves.
    m_lblTotale = new QLabel(pannello);
    m_lblTotale->setObjectName(QStringLiteral("lblTotale"));
    m_lblTotale->setGeometry(541, 56, 101, 16);
    m_lblTotale->setAlignment(Qt::AlignCenter);
    m_lblTotale->setFont(Aspetto::verdana(10, true));
    Aspetto::coloreTesto(m_lblTotale, Colori::BluScuro);

    // The unsaved-changes mark: an orange dot in the corner above the number.
    m_lblModificata = new QLabel(pannello);
    m_lblModificata->setObjectName(QStringLiteral("lblModificata"));
    m_lblModificata->setGeometry(627, 21, 10, 10);
    // name() gives a "#rrggbb" colour; a 10-by-10 label with a 5-pixel radius is drawn as a
    // circle.
    m_lblModificata->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 5px;").arg(Colori::Arancio.name()));
    const QString nonSalvata = QStringLiteral("La scheda contiene modifiche non salvate.");
    m_lblModificata->setToolTip(nonSalvata);
    m_lblModificata->setAccessibleName(nonSalvata);
    // The dot stays hidden until aggiornaSegno finds a change.
    m_lblModificata->hide();

    // A click on the position asks which card to go to.
    for (QLabel* etichetta : {m_lblPosizione, m_lblTotale}) {
        etichetta->setCursor(Qt::PointingHandCursor);
        etichetta->setToolTip(QStringLiteral("Vai alla scheda… (Ctrl+L)"));
        // The filter catches the left-button release on these two labels.
        etichetta->installEventFilter(this);
    }
}

bool TfrmFumetti::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A left release on either position label opens "Vai a" and is consumed.
    if (evento->type() == QEvent::MouseButtonRelease &&
        (oggetto == m_lblPosizione || oggetto == m_lblTotale) &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        cmdVaiAClick();
        return true;
    }
    if (evento->type() == QEvent::ShortcutOverride) {
        // The boxes would keep some of the editor's keys for themselves
        // (Ctrl+Home, Ctrl+End, and on some desktops Ctrl+E or Ctrl+D); in the
        // editor these keys are its commands.
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        // Returning true drops the override request before the box can claim the key, so Qt gives
        // the key to the window's shortcut instead.
        if (m_scorciatoie.contains(QKeySequence(tasto->keyCombination())))
            return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TfrmFumetti::mostraPosizione()
{
    // Both texts come from m_raccolta, so they reflect the card it believes is shown.
    m_lblPosizione->setText(m_raccolta.posizioneTesto());
    m_lblTotale->setText(m_raccolta.conteggioTesto());
}

void TfrmFumetti::ricordaMostrata()
{
    // This snapshot of the texts and the flag is what modificata compares against.
    m_testiMostrati = Testi(m_caselle);
    m_mancanteMostrato = m_chkMancante->isChecked();
    // Photo and attachment changes made before this point now count as saved or discarded.
    m_altreModifiche = false;
    aggiornaSegno();
}

void TfrmFumetti::segnaModifica()
{
    m_altreModifiche = true;
    aggiornaSegno();
}

bool TfrmFumetti::modificata() const
{
    // Typing a letter and deleting it again leaves the texts equal to the snapshot, so no change
    // is shown. A photo change stays marked until the next ricordaMostrata, even if it is undone
    // by hand.
    return m_altreModifiche || m_chkMancante->isChecked() != m_mancanteMostrato ||
           Testi(m_caselle) != m_testiMostrati;
}

void TfrmFumetti::aggiornaSegno()
{
    m_lblModificata->setVisible(modificata());
}

void TfrmFumetti::impostaAllegato(int slot, const QString& file, const QString& desc)
{
    // If Applica hands back the same name and description, that is not a change and the dot stays
    // as it was.
    if (file != m_raccolta.file(slot) || desc != m_raccolta.desc(slot))
        m_altreModifiche = true;
    m_raccolta.impostaAllegato(slot, file, desc);
    aggiornaSegno();
}

void TfrmFumetti::apriRaccolta(const QString& nome, const QString& percorso)
{
    m_raccolta.apri(nome, percorso);
    m_lblNome->setText(nome);
    try {
        // Counting at once lets a later mostraPosizione show the total; an archive error is left
        // for later commands to report.
        m_raccolta.contaSchede();
    } catch (const ErroreArchivio&) {
        // The first command that opens the file says what is wrong with it;
        // until then the count is not shown.
    }
}

QImage TfrmFumetti::foto() const
{
    return m_imgFoto->immagine();
}

void TfrmFumetti::impostaFoto(const QImage& immagine)
{
    // A null image shows the placeholder, so impostaFoto(QImage()) is also the way to clear the
    // photo.
    m_imgFoto->impostaImmagine(immagine.isNull() ? m_segnaposto : immagine);
}

void TfrmFumetti::impostaFoto(const Foto& foto)
{
    if (foto.isNull())
        m_imgFoto->impostaImmagine(m_segnaposto);
    else
        m_imgFoto->impostaFoto(foto);
}

void TfrmFumetti::caricaFoto(const QString& percorso)
{
    // An image that cannot be read comes back null and leaves the placeholder, through the
    // overloads above.
    impostaFoto(Foto::leggi(percorso));
}

void TfrmFumetti::subMostraScheda(const TSchedaFumetto& scheda, qint64 posizione)
{
    for (int i = 0; i < TSchedaFumetto::CampiTesto; ++i)
        m_caselle[i]->mostraTesto(scheda.testo(TSchedaFumetto::campo(i)));
    // Only Si and No set the checkbox; any other stored value leaves it as the previous card left
    // it.
    const QString mancante = scheda.testo(Campo::Mancante);
    if (mancante == TSchedaFumetto::Si)
        m_chkMancante->setChecked(true);
    else if (mancante == TSchedaFumetto::No)
        m_chkMancante->setChecked(false);
    // m_raccolta is told which card and position are shown before mostraPosizione and percorsoFoto
    // read that state.
    m_raccolta.mostra(scheda, posizione);
    mostraPosizione();
    subCaricaFotoScheda();
    // The snapshot comes last so that it includes everything just loaded. Any dot lit by
    // textChanged while the boxes were filled is hidden here.
    ricordaMostrata();
}

void TfrmFumetti::subPulisciScheda()
{
    for (CampoTesto* casella : m_caselle)
        casella->clear();
    m_chkMancante->setChecked(false);
    // From here on m_raccolta tracks a card that is not yet in the archive; cmdEliminaClick tells
    // such a card by its position 0.
    m_raccolta.nuova();
    m_imgFoto->impostaImmagine(m_segnaposto);
    mostraPosizione();
    ricordaMostrata();
    casella(Campo::Titolo)->setFocus();
}

void TfrmFumetti::subCaricaFotoScheda()
{
    // If the photo folder cannot be prepared, the frame shows the placeholder.
    if (FotoScheda::preparaCartella())
        caricaFoto(m_raccolta.percorsoFoto());
    else
        impostaFoto(QImage());
}

bool TfrmFumetti::subSalvaFotoScheda()
{
    // Returns false when the folder or the write fails, and the frame then shows the placeholder.
    if (FotoScheda::preparaCartella() && m_imgFoto->foto().scrivi(m_raccolta.percorsoFoto()))
        return true;
    impostaFoto(QImage());
    return false;
}

void TfrmFumetti::mostrataDalProgramma()
{
    // Every show starts on a blank new card.
    subPulisciScheda();
}

void TfrmFumetti::closeEvent(QCloseEvent* evento)
{
    // The close is always accepted, without asking about unsaved changes, and chiuso tells the
    // opener.
    evento->accept();
    emit chiuso();
}

void TfrmFumetti::erroreAccesso()
{
    Messaggi::errore(this, ErroreArchivio::messaggioAccesso());
}

RaccoltaAperta::Passo
TfrmFumetti::mostraDalFile(const std::function<RaccoltaAperta::Passo(TSchedaFumetto&)>& leggi)
{
    // leggi fills m_scheda, but only a Letta result shows it. Any other result leaves the boxes
    // alone and only refreshes the position labels.
    const RaccoltaAperta::Passo passo = leggi(m_scheda);
    if (passo.esito == RaccoltaAperta::Passo::Esito::Letta)
        subMostraScheda(m_scheda, passo.posizione);
    else
        mostraPosizione();
    return passo;
}

void TfrmFumetti::naviga(RaccoltaAperta::Comando comando)
{
    try {
        const RaccoltaAperta::Passo passo =
            mostraDalFile([&](TSchedaFumetto& scheda) { return m_raccolta.naviga(comando, scheda); });
        if (passo.esito == RaccoltaAperta::Passo::Esito::ArchivioVuoto)
            Messaggi::informazione(this, QStringLiteral("L'archivio non contiene nessuna scheda."));
    } catch (const ErroreArchivio&) {
        erroreAccesso();
    }
}

void TfrmFumetti::mostraSchedaScelta(qint64 posizione)
{
    try {
        // The position comes from a list window; a failed read leaves the card shown as it was.
        mostraDalFile([&](TSchedaFumetto& scheda) { return m_raccolta.leggi(posizione, scheda); });
    } catch (const ErroreArchivio&) {
        // The list window closes without a word, as when nothing was chosen.
    }
}

void TfrmFumetti::cmdPrimoClick()
{
    naviga(RaccoltaAperta::Comando::Primo);
}

void TfrmFumetti::cmdUltimoClick()
{
    naviga(RaccoltaAperta::Comando::Ultimo);
}

void TfrmFumetti::cmdAvantiClick()
{
    naviga(RaccoltaAperta::Comando::Avanti);
}

void TfrmFumetti::cmdIndietroClick()
{
    naviga(RaccoltaAperta::Comando::Indietro);
}

void TfrmFumetti::cmdNuovoClick()
{
    subPulisciScheda();
}

void TfrmFumetti::cmdDuplicaClick()
{
    // duplica fails while the card is not in the archive. On success the boxes keep their texts,
    // and m_raccolta now holds a new card.
    if (!m_raccolta.duplica()) {
        Messaggi::avviso(
            this, QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo "
                                 "che questa è stata inserita in archivio."));
        return;
    }
    mostraPosizione();
    // The photo is not duplicated; the copy starts with the placeholder.
    m_imgFoto->impostaImmagine(m_segnaposto);
    casella(Campo::Titolo)->setFocus();
    Messaggi::informazione(this,
                           QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                          "corrente.\n\r\n\rAl termine premere Salva per inserire la scheda "
                                          "in archivio."));
}

void TfrmFumetti::cmdSalvaClick()
{
    // Texts go in field order, the order salva reads them by.
    RaccoltaAperta::Testi testi;
    for (int i = 0; i < TSchedaFumetto::CampiTesto; ++i)
        testi[i] = m_caselle[i]->text();
    RaccoltaAperta::Salvataggio salvataggio;
    try {
        // salva decides between inserting and updating, and reports Incompleta with the first
        // empty required field.
        salvataggio = m_raccolta.salva(testi, m_chkMancante->isChecked());
    } catch (const ErroreArchivio&) {
        // A card written before the failure keeps its new position.
        mostraPosizione();
        erroreAccesso();
        return;
    }
    using Esito = RaccoltaAperta::Salvataggio::Esito;
    if (salvataggio.esito == Esito::Incompleta) {
        // The warning names the empty field, and focus moves to that field's box.
        Messaggi::avviso(this, CampiObbligatori::avviso(salvataggio.campoVuoto));
        casella(salvataggio.campoVuoto)->setFocus();
        return;
    }
    mostraPosizione();
    const bool inserita = salvataggio.esito == Esito::Inserita;
    // The card is on disk whatever happens to its photo; a photo that could
    // not be written is said, not passed over. The frame then shows the
    // placeholder, which is what the card now has: nothing is left unsaved.
    const bool fotoScritta = subSalvaFotoScheda();
    // The snapshot is taken after the photo attempt, so a failed photo, now the placeholder, does
    // not leave the dot lit.
    ricordaMostrata();
    if (!fotoScritta) {
        Messaggi::avviso(this, QStringLiteral("Attenzione: %1, ma non è stato possibile salvarne la foto "
                                              "nel file \"%2\".")
                                   .arg(inserita ? QStringLiteral("la scheda corrente è stata inserita in "
                                                                  "archivio")
                                                 : QStringLiteral("le modifiche apportate alla scheda "
                                                                  "corrente sono state salvate in archivio"),
                                        QDir::toNativeSeparators(m_raccolta.percorsoFoto())));
        return;
    }
    Messaggi::informazione(this, inserita ? QStringLiteral("La scheda corrente è stata inserita in archivio.")
                                          : QStringLiteral("Le modifiche apportate alla scheda corrente sono "
                                                           "state salvate in archivio."));
}

void TfrmFumetti::cmdTrovaClick()
{
    // The search window gets the trimmed archive path and the editor's mark; a chosen card comes
    // back through mostraSchedaScelta.
    TfrmTrovaFumetti trova(this, Rifila(PercorsoArchivio()));
    trova.impostaMemoria(QStringLiteral("fumetti"));
    connect(&trova, &TfrmTrovaFumetti::schedaScelta, this, &TfrmFumetti::mostraSchedaScelta);
    FinestreModali::esegui(trova);
}

void TfrmFumetti::cmdFileClick()
{
    TfrmAllegaCartella allegati(this);
    allegati.impostaMemoria(QStringLiteral("fumetti"));
    // Each slot starts with the card's trimmed attachment and description. Applica's signal then
    // calls impostaAllegato once for each slot.
    for (int slot = 1; slot <= 3; ++slot)
        allegati.impostaAllegato(slot, Rifila(File(slot)), Rifila(Desc(slot)));
    connect(&allegati, &TfrmAllegaCartella::allegatoApplicato, this, &TfrmFumetti::impostaAllegato);
    FinestreModali::esegui(allegati);
}

void TfrmFumetti::cmdAnteprimaClick()
{
    TfrmAnteprimaFumetti anteprima(this);
    // The preview uses the boxes' current texts and photo, not the stored card, so unsaved edits
    // appear in it.
    anteprima.impostaScheda(NomeRaccolta(), Testi(m_caselle), m_imgFoto->foto());
    FinestreModali::esegui(anteprima);
}

void TfrmFumetti::cmdStampaClick()
{
    TfrmStampaFumetti stampa(this);
    // Printing, like the preview, uses what is on screen.
    stampa.impostaScheda(NomeRaccolta(), Testi(m_caselle), m_imgFoto->foto());
    FinestreModali::esegui(stampa);
}

void TfrmFumetti::cmdMancantiClick()
{
    TfrmRiepFumettiMancanti mancanti(this, Rifila(PercorsoArchivio()));
    connect(&mancanti, &TfrmRiepFumettiMancanti::schedaScelta, this, &TfrmFumetti::mostraSchedaScelta);
    FinestreModali::esegui(mancanti);
}

void TfrmFumetti::cmdEsportaClick()
{
    TfrmExpFumetti esporta(this, Rifila(PercorsoArchivio()));
    FinestreModali::esegui(esporta);
}

void TfrmFumetti::cmdSlideshowClick()
{
    TfrmSlideshow_Fumetti slideshow(this);
    slideshow.impostaRaccolta(Rifila(NomeRaccolta()), Rifila(PercorsoArchivio()));
    FinestreModali::esegui(slideshow);
}

void TfrmFumetti::cmdGalleriaClick()
{
    TfrmGalleriaFumetti galleria(this, Rifila(NomeRaccolta()), Rifila(PercorsoArchivio()));
    connect(&galleria, &TfrmGalleriaFumetti::schedaScelta, this, &TfrmFumetti::mostraSchedaScelta);
    FinestreModali::esegui(galleria);
}

void TfrmFumetti::cmdStatisticheClick()
{
    TfrmStatisticheFumetti statistiche(this, Rifila(NomeRaccolta()), Rifila(PercorsoArchivio()));
    FinestreModali::esegui(statistiche);
}

void TfrmFumetti::cmdVaiAClick()
{
    try {
        // The count is refreshed first, so the range shown in the prompt is current.
        m_raccolta.contaSchede();
    } catch (const ErroreArchivio&) {
        erroreAccesso();
        return;
    }
    mostraPosizione();
    const qint64 conteggio = m_raccolta.conteggio();
    if (conteggio == 0) {
        Messaggi::informazione(this, QStringLiteral("L'archivio non contiene nessuna scheda."));
        return;
    }
    QInputDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("dlgVaiAScheda"));
    dialogo.setWindowTitle(QStringLiteral(" Vai alla scheda"));
    dialogo.setInputMode(QInputDialog::TextInput);
    dialogo.setLabelText(QStringLiteral("Numero della scheda da visualizzare (da 1 a %1):").arg(conteggio));
    dialogo.setOkButtonText(QStringLiteral("Vai"));
    dialogo.setCancelButtonText(QStringLiteral("Annulla"));
    if (FinestreModali::esegui(dialogo) != QDialog::Accepted)
        return;
    bool numero = false;
    // Text that is not a whole number, such as "abc" or an empty answer, is passed to vaiA as 0.
    const qint64 posizione = Rifila(dialogo.textValue()).toLongLong(&numero);
    try {
        const RaccoltaAperta::Passo passo = mostraDalFile(
            [&](TSchedaFumetto& scheda) { return m_raccolta.vaiA(numero ? posizione : 0, scheda); });
        using Esito = RaccoltaAperta::Passo::Esito;
        if (passo.esito == Esito::ArchivioVuoto) {
            Messaggi::informazione(this, QStringLiteral("L'archivio non contiene nessuna scheda."));
        } else if (passo.esito == Esito::Nessuna) {
            // With 1 card the warning names card 1; with 5 it reads "5 schede: indicare un numero
            // da 1 a 5".
            const qint64 schede = m_raccolta.conteggio();
            Messaggi::avviso(this, schede == 1 ? QStringLiteral("Attenzione: l'archivio contiene una sola "
                                                                "scheda, la numero 1.")
                                               : QStringLiteral("Attenzione: l'archivio contiene %1 schede: "
                                                                "indicare un numero da 1 a %1.")
                                                     .arg(schede));
        }
    } catch (const ErroreArchivio&) {
        erroreAccesso();
    }
}

void TfrmFumetti::cmdEliminaClick()
{
    // Position 0 means the shown card is not yet in the archive, as after Nuovo or Duplica.
    if (m_raccolta.posizione() == 0) {
        Messaggi::avviso(this,
                         QStringLiteral("Attenzione: l'eliminazione di una scheda può avvenire soltanto "
                                        "dopo che questa è stata inserita in archivio."));
        return;
    }
    // The card as it is stored, not as it may have been retyped since.
    const QString titolo = Rifila(m_testiMostrati.at(static_cast<int>(Campo::Titolo)));
    const QString numero = Rifila(m_testiMostrati.at(static_cast<int>(Campo::Numero)));
    if (!Messaggi::conferma(this,
                            QStringLiteral("Si vuole eliminare dall'archivio la scheda %1 (%2 n. %3)?\n\nLe "
                                           "schede successive saliranno di una posizione, ognuna con la sua "
                                           "foto. L'operazione non può essere annullata.")
                                .arg(m_raccolta.posizioneTesto(), titolo, numero),
                            QMessageBox::No))
        return;

    RaccoltaAperta::Eliminazione eliminazione;
    try {
        // Deleting one of the first cards of a large collection rewrites the
        // whole file: seconds, not milliseconds.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The scope guard restores the cursor whether elimina returns or throws.
        const auto ripristina = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // elimina reads the card that takes the deleted one's place into m_scheda.
        eliminazione = m_raccolta.elimina(m_scheda);
    } catch (const ErroreArchivio& errore) {
        // The collection may no longer hold what the screen shows: the
        // editor is on a new card, which a save can only append.
        subPulisciScheda();
        Messaggi::errore(this, errore.messaggio());
        return;
    }
    // If a card now fills that position, it is shown; otherwise, as after deleting the last card,
    // a blank new card is shown.
    if (eliminazione.passo.esito == RaccoltaAperta::Passo::Esito::Letta)
        subMostraScheda(m_scheda, eliminazione.passo.posizione);
    else
        subPulisciScheda();
    QString testo = QStringLiteral("La scheda è stata eliminata dall'archivio.");
    // A non-empty folder means the deleted card's photo was moved there, and the message names the
    // folder.
    if (!eliminazione.cartellaFoto.isEmpty())
        testo += QStringLiteral("\n\nLa sua foto è stata messa da parte nella cartella \"%1\".")
                     .arg(QDir::toNativeSeparators(eliminazione.cartellaFoto));
    Messaggi::informazione(this, testo);
}

void TfrmFumetti::cmdGuidaClick()
{
    TfrmGuida::mostra(this, ArgomentiGuida::Argomento::Raccolte);
}

void TfrmFumetti::cmdEsciClick()
{
    close();
}

void TfrmFumetti::btnCaricaFotoClick()
{
    // The dialog lists JPEG and Bitmap files, adds a JPG suffix by default and starts in the
    // pictures folder.
    const QString scelto =
        DialoghiFile::apri(this, QStringLiteral("dlgFile"),
                           QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
                           {{QStringLiteral("Immagine JPEG (*.jpg; *.jpeg)"),
                             {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}},
                            {QStringLiteral("Immagine Bitmap (*.bmp)"), {QStringLiteral("*.bmp")}}},
                           QStringLiteral("JPG"), DialoghiFile::Cartella::Immagini);
    if (scelto.isEmpty())
        return;
    // A loaded file is marked as a change because the text comparison cannot see photos.
    caricaFoto(scelto);
    segnaModifica();
}

void TfrmFumetti::btnSalvaFotoClick()
{
    const QString scelto = DialoghiFile::salva(
        this, QStringLiteral("dlgSalvaFile"),
        QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
        {{QStringLiteral("File Jpeg (*.jpg)"), {QStringLiteral("*.jpg")}}}, QStringLiteral("jpg"),
        QStringLiteral("Foto.jpg"), DialoghiFile::Cartella::Immagini);
    // Writing a copy elsewhere is not a change to the card. A failed write puts the placeholder in
    // the frame, with no change marked.
    if (!scelto.isEmpty() && !m_imgFoto->foto().scrivi(scelto))
        impostaFoto(QImage());
}

void TfrmFumetti::btnCancFotoClick()
{
    impostaFoto(QImage());
    // Clearing the photo counts as a change until the next save or show.
    segnaModifica();
}

void TfrmFumetti::btnZoomFotoClick()
{
    TfrmZoom zoom(this);
    // The zoom window gets the frame's photo and shows it at its real size.
    zoom.impostaFoto(m_imgFoto->foto());
    FinestreModali::esegui(zoom);
}
