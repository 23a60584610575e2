#include "gui/search/PaginaDoppioni.h"

#include "core/search/ModelloDoppioni.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/TabellaElenco.h"

#include <QLabel>
#include <QTableView>

PaginaDoppioni::PaginaDoppioni(QWidget* finestra, const QString& nome)
    : Rettangolo(finestra, nome, QRect(0, 0, 833, 529), Qt::white, Colori::Acciaio)
{
    impostaRaggio(8);
    setFixedSize(833, 529);
    new Immagine(this, QStringLiteral("imgLogo"), QStringLiteral(":/ricerca/logo_doppioni.svg"),
                 QRect(16, 10, 801, 56), false);

    const char* righe[] = {
        "Le schede della stessa serie con lo stesso numero: lo stesso albo catalogato più volte.",
        "Il numero conta senza gli zeri iniziali: 007 e 7 sono lo stesso albo."};
    for (int i = 0; i < 2; ++i) {
        auto* riga = new QLabel(QString::fromUtf8(righe[i]), this);
        riga->setGeometry(16, 72 + i * 18, 801, 18);
        riga->setFont(Aspetto::verdana(11));
    }

    m_lblConteggio = new QLabel(this);
    m_lblConteggio->setObjectName(QStringLiteral("lblConteggio"));
    m_lblConteggio->setGeometry(16, 121, 801, 22);
    m_lblConteggio->setFont(Aspetto::verdana(13, true));
    Aspetto::coloreTesto(m_lblConteggio, Colori::CianoScuro);

    m_modello = new ModelloDoppioni(this);
    m_tblDoppioni =
        new TabellaElenco(this, QStringLiteral("tblDoppioni"), m_modello, QRect(16, 156, 801, 273));
    m_tblDoppioni->setColumnWidth(ModelloDoppioni::ColonnaAlbo, 220);
    m_tblDoppioni->setColumnWidth(ModelloDoppioni::ColonnaScheda, 70);
    m_tblDoppioni->setColumnWidth(ModelloDoppioni::ColonnaTitolo, 190);
    m_tblDoppioni->setColumnWidth(ModelloDoppioni::ColonnaNumero, 80);
    m_tblDoppioni->setColumnWidth(ModelloDoppioni::ColonnaEditore, 150);
    connect(m_tblDoppioni, &QTableView::activated, this,
            [this](const QModelIndex& indice) { emit apri(m_modello->posizione(indice.row())); });

    auto* doppioClic = new QLabel(QStringLiteral("Per aprire una scheda nell'editor ed eliminarla, "
                                                 "selezionarla con un doppio clic."),
                                  this);
    doppioClic->setGeometry(16, 434, 801, 18);
    doppioClic->setFont(Aspetto::verdana(12));
    Aspetto::coloreTesto(doppioClic, Colori::Cremisi);

    auto* btnChiudi =
        new Pulsante(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(16, 476, 130, 36));
    auto* btnAlbiMancanti = new Pulsante(this, QStringLiteral("btnAlbiMancanti"),
                                         QStringLiteral("Albi mancanti"), QRect(301, 476, 231, 36));
    connect(btnChiudi, &QPushButton::clicked, this, &PaginaDoppioni::chiudi);
    connect(btnAlbiMancanti, &QPushButton::clicked, this, &PaginaDoppioni::indietro);
    setTabOrder(m_tblDoppioni, btnChiudi);
    setTabOrder(btnChiudi, btnAlbiMancanti);
}

void PaginaDoppioni::imposta(const Doppioni& doppioni)
{
    m_modello->impostaGruppi(doppioni.gruppi());
    m_lblConteggio->setText(doppioni.riepilogo());
    if (m_modello->rowCount() > 0)
        m_tblDoppioni->selectRow(0);
}

void PaginaDoppioni::svuota()
{
    m_modello->impostaGruppi({});
    m_lblConteggio->clear();
}
