/*
 * Builds the progress box: a white rectangle with corners of radius 8, a centred bold caption and
 * a bar with no text beneath it. It then hands the job and the bar to an AvanzamentoLavoro.
 */
#include "gui/ui/PannelloAvanzamento.h"

#include "gui/ui/Aspetto.h"
#include "gui/ui/AvanzamentoLavoro.h"
#include "gui/ui/Colori.h"

#include <QLabel>
#include <QProgressBar>

PannelloAvanzamento::PannelloAvanzamento(QWidget* pannello, const QRect& posto, LavoroSeparato* lavoro,
                                         const QString& testo)
    : Rettangolo(pannello, QStringLiteral("panAvanzamento"), posto, Qt::white, Colori::Acciaio)
{
    impostaRaggio(8);
    m_testo = new QLabel(testo, this);
    m_testo->setObjectName(QStringLiteral("lblAvanzamento"));
    m_testo->setGeometry(16, 20, posto.width() - 32, 20);
    m_testo->setAlignment(Qt::AlignCenter);
    m_testo->setFont(Aspetto::verdana(13, true));
    Aspetto::coloreTesto(m_testo, Colori::BluScuro);
    auto* barra = new QProgressBar(this);
    barra->setObjectName(QStringLiteral("barAvanzamento"));
    // The bar is inset 24 px on each side, 8 more than the caption. A box 400 wide gives a bar 352
    // wide at y 56.
    barra->setGeometry(24, 56, posto.width() - 48, 12);
    barra->setTextVisible(false);
    new AvanzamentoLavoro(lavoro, barra, this);
}
