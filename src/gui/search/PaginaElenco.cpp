/*
 * Lays out, at fixed coordinates, the frame the list pages share. It is a fixed 833 by 529 rounded
 * rectangle holding a logo, explanation lines, a bold count label, a red hint near the bottom and
 * two buttons whose clicks are passed on as the chiudi and indietro signals. Subclasses add their
 * list in Lista, between the count at y 121 and the hint at y 434.
 */
#include "gui/search/PaginaElenco.h"

#include "gui/ui/Aspetto.h"
#include "gui/ui/Colori.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Pulsante.h"

#include <QLabel>

PaginaElenco::PaginaElenco(QWidget* finestra, const QString& nome, const QString& logo,
                           const QString& spiegazione, const QString& suggerimento)
    : Rettangolo(finestra, nome, QRect(0, 0, 833, 529), Qt::white, Colori::Acciaio)
{
    impostaRaggio(8);
    setFixedSize(833, 529);
    new Immagine(this, QStringLiteral("imgLogo"), logo, QRect(16, 10, 801, 56), false);

    // Two lines, one under the other.
    const QStringList righe = spiegazione.split(QLatin1Char('\n'));
    // Each line sits 18 pixels below the one before, from y 72. Two lines end at 108, clear of the
    // count at 121, but a third would run to 126 and overlap it.
    for (qsizetype i = 0; i < righe.size(); ++i) {
        auto* riga = new QLabel(righe[i], this);
        riga->setGeometry(16, 72 + static_cast<int>(i) * 18, 801, 18);
        riga->setFont(Aspetto::verdana(11));
    }

    m_lblConteggio = new QLabel(this);
    m_lblConteggio->setObjectName(QStringLiteral("lblConteggio"));
    m_lblConteggio->setGeometry(16, 121, 801, 22);
    m_lblConteggio->setFont(Aspetto::verdana(13, true));
    Aspetto::coloreTesto(m_lblConteggio, Colori::CianoScuro);

    auto* sotto = new QLabel(suggerimento, this);
    sotto->setGeometry(16, 434, 801, 18);
    sotto->setFont(Aspetto::verdana(12));
    Aspetto::coloreTesto(sotto, Colori::Cremisi);

    m_btnChiudi =
        new Pulsante(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(16, 476, 130, 36));
    m_btnAlbiMancanti = new Pulsante(this, QStringLiteral("btnAlbiMancanti"), QStringLiteral("Albi mancanti"),
                                     QRect(301, 476, 231, 36));
    connect(m_btnChiudi, &QPushButton::clicked, this, &PaginaElenco::chiudi);
    connect(m_btnAlbiMancanti, &QPushButton::clicked, this, &PaginaElenco::indietro);
    // Only the two buttons are chained here. Subclasses put their list before Chiudi in the tab
    // order.
    setTabOrder(m_btnChiudi, m_btnAlbiMancanti);
}
