/*
 * Builds a fixed 833×529 page with a logo, two lines of instructions, a find box with its Trova
 * button, a list of card lines backed by a ModelloRiepilogo, a double-click hint, and Chiudi and
 * Stampa buttons. Opening a list line emits apri with that row's position, taken from the model.
 * Chiudi and Stampa only emit signals, and the owning window acts on them. Trova searches the
 * model's lines through the TrovaNelRiepilogo member, starting from the current selection, and
 * then selects the row it comes back with. prepara resets that search state, the selection and the
 * find box before each showing.
 */
#include "gui/search/PaginaRiepilogo.h"

#include "core/search/ModelloRiepilogo.h"
#include "grafica/output/ErroreReport.h"
#include "grafica/output/ReportRiepilogo.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Stampe.h"
#include "gui/ui/TastoInvio.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

PaginaRiepilogo::PaginaRiepilogo(QWidget* finestra, const QString& nome, const QString& logo)
    : Rettangolo(finestra, nome, QRect(0, 0, 833, 529), Qt::white, Colori::Acciaio)
{
    impostaRaggio(8);
    setFixedSize(833, 529);
    new Immagine(this, QStringLiteral("imgLogo"), logo, QRect(16, 10, 801, 56), false);

    const char* righe[] = {
        "Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
        "premere il pulsante Trova.",
        "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di "
        "nuovo clic su Trova."};
    // The two instruction lines are stacked 18 pixels apart, at y 72 and 90, above the find row at
    // 116.
    for (int i = 0; i < 2; ++i) {
        auto* riga = new QLabel(QString::fromUtf8(righe[i]), this);
        riga->setGeometry(16, 72 + i * 18, 801, 18);
        riga->setFont(Aspetto::verdana(11));
    }

    new Immagine(this, QStringLiteral("imgLente"), QStringLiteral(":/ricerca/lente.svg"),
                 QRect(16, 116, 32, 32), false);
    m_txtTrova = new QLineEdit(this);
    m_txtTrova->setObjectName(QStringLiteral("txtTrova"));
    m_txtTrova->setGeometry(56, 121, 593, 22);
    m_txtTrova->setFont(Aspetto::verdana(14, true));
    m_btnTrova =
        new Pulsante(this, QStringLiteral("btnTrova"), QStringLiteral("Trova"), QRect(664, 116, 110, 32));
    connect(m_btnTrova, &QPushButton::clicked, this, &PaginaRiepilogo::btnTrovaClick);
    // Return in the find box moves on to Trova without pressing it.
    TastoInvio::passaA(m_txtTrova, m_btnTrova);

    // The model is a child of the page, so it lives as long as the list that shows it.
    m_modello = new ModelloRiepilogo(this);
    m_lstRecords = new QListView(this);
    m_lstRecords->setObjectName(QStringLiteral("lstRecords"));
    m_lstRecords->setGeometry(16, 156, 801, 273);
    m_lstRecords->setModel(m_modello);
    m_lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line has the same height, which keeps 100,000 of them fast to lay out.
    m_lstRecords->setUniformItemSizes(true);
    const QFont fisso = Aspetto::courierNew(16);
    m_lstRecords->setFont(fisso);
    m_lstRecords->setStyleSheet(QStringLiteral("QListView { color: black; background: white; }"));
    // Lines are wider than the list: they scroll sideways, and the scroll bars are always there.
    m_lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each cell is 1600 pixels wide, about twice the 801-pixel list, so a long line is scrolled to
    // rather than cut. Its height is the font's line height plus 2 pixels of spacing.
    m_lstRecords->setGridSize(QSize(1600, QFontMetrics(fisso).height() + 2));
    // activated fires on double click or Return. The row is turned into the card's position
    // through the model, so the signal carries the card, not the row.
    connect(m_lstRecords, &QListView::activated, this,
            [this](const QModelIndex& indice) { emit apri(m_modello->posizione(indice.row())); });

    auto* doppioClic =
        new QLabel(QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio "
                                  "clic."),
                   this);
    doppioClic->setGeometry(16, 434, 801, 18);
    doppioClic->setFont(Aspetto::verdana(12));
    Aspetto::coloreTesto(doppioClic, Colori::Cremisi);

    auto* btnChiudi =
        new Pulsante(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(16, 476, 130, 36));
    auto* btnStampa =
        new Pulsante(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QRect(687, 476, 130, 36));
    connect(btnChiudi, &QPushButton::clicked, this, &PaginaRiepilogo::chiudi);
    connect(btnStampa, &QPushButton::clicked, this, &PaginaRiepilogo::stampa);
    // Tab runs find box, Trova, list, Chiudi, Stampa, following the layout from top to bottom and
    // left to right.
    setTabOrder(m_txtTrova, m_btnTrova);
    setTabOrder(m_btnTrova, m_lstRecords);
    setTabOrder(m_lstRecords, btnChiudi);
    setTabOrder(btnChiudi, btnStampa);
}

void PaginaRiepilogo::impostaVoci(QList<VoceRiepilogo> voci)
{
    m_modello->impostaVoci(std::move(voci));
}

void PaginaRiepilogo::svuota()
{
    m_modello->svuota();
}

void PaginaRiepilogo::prepara()
{
    m_trova.azzera();
    // An empty list gets -1, which clears any selection instead of asking the model for row 0.
    seleziona(m_modello->rowCount() > 0 ? 0 : -1);
    m_txtTrova->clear();
}

int PaginaRiepilogo::selezionata() const
{
    const QModelIndexList scelte = m_lstRecords->selectionModel()->selectedIndexes();
    // With single selection there is at most one selected index, so the first one is the row.
    return scelte.isEmpty() ? -1 : scelte.first().row();
}

void PaginaRiepilogo::stampaVoci(const QString& titolo, const QString& nomeRaccolta)
{
    const QString fallimento =
        QStringLiteral("Attenzione: la stampa del riepilogo non è andata a buon fine.");
    try {
        ReportRiepilogo report;
        // The report is filled from the model's lines in their list order.
        report.riempi(titolo, m_modello->voci());
        Stampe::stampa(window(), report.prepara(), ReportRiepilogo::titoloDocumento(nomeRaccolta, titolo));
    } catch (const ErroreReport& errore) {
        Messaggi::avviso(window(), fallimento + QStringLiteral("\n\r\n\rCausa: ") + errore.messaggio());
    } catch (const std::exception&) {
        Messaggi::avviso(window(), fallimento);
    }
}

void PaginaRiepilogo::seleziona(int riga)
{
    if (riga < 0) {
        m_lstRecords->clearSelection();
        return;
    }
    const QModelIndex indice = m_modello->index(riga, 0);
    // Under single selection, setting the current index also selects it. scrollTo then brings it
    // into view, for example when Trova lands far down the list.
    m_lstRecords->setCurrentIndex(indice);
    m_lstRecords->scrollTo(indice);
}

void PaginaRiepilogo::btnTrovaClick()
{
    // The search starts from the selected row, or -1 when none is selected. riga is handed to
    // trova, and the row it holds afterwards is the one selected.
    int riga = selezionata();
    // Only an empty list is reported to the user. Any other outcome just moves the selection, so
    // each further click goes on from the row just found.
    if (m_trova.trova(m_modello->voci(), riga, m_txtTrova->text()) == TrovaNelRiepilogo::Esito::ElencoVuoto) {
        Messaggi::semplice(window(), TrovaNelRiepilogo::MessaggioElencoVuoto());
        return;
    }
    seleziona(riga);
}
