/*
 * Builds the help window's fixed layout in its constructor. impostaArgomento then fills the title
 * label and the read-only text box from one topic. mostra is the usual entry point: it makes the
 * window on the stack, sets the topic and runs it modally through FinestreModali, so the window
 * lives only for that run. When the program shows the window, mostrataDalProgramma puts the reader
 * back at the top of the text. The PDF link opens the guide file beside the program, and the
 * button closes the window.
 */
#include "gui/help/Guida.h"

#include "core/storage/Dotazione.h"
#include "core/storage/Testo.h"
#include "grafica/app/OpenURL.h"
#include "gui/ui/Aspetto.h"
#include "gui/ui/Collegamento.h"
#include "gui/ui/Colori.h"
#include "gui/ui/FinestreModali.h"
#include "gui/ui/Immagine.h"
#include "gui/ui/Pulsante.h"
#include "gui/ui/Rettangolo.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

TfrmGuida::TfrmGuida(QWidget* proprietario)
    : FinestraBase(proprietario, FormaFinestra::dialogo("frmGuida", " Guida all'utilizzo del software",
                                                        Qt::white, Colori::Guida, {670, 572}, {642, 540},
                                                        FormaFinestra::Centro::Schermo))
{
    // Every widget below is a child of the panel, so it is placed in the panel's coordinates and
    // goes with the window.
    QWidget* pannello = this->pannello();

    new Rettangolo(pannello, QStringLiteral("shpSfondo"), QRect(8, 8, 625, 89), Qt::white, Colori::Grano);
    new Immagine(pannello, QStringLiteral("imgLogo"), QStringLiteral(":/aiuto/logo_guida.svg"),
                 QRect(24, 16, 587, 69), false);

    m_lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), pannello);
    m_lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    m_lblTitolo->setGeometry(8, 104, 625, 22);
    m_lblTitolo->setFont(Aspetto::arial(16, true));
    Aspetto::coloreTesto(m_lblTitolo, Colori::Cremisi);

    m_txtGuida = new QPlainTextEdit(pannello);
    m_txtGuida->setObjectName(QStringLiteral("txtGuida"));
    m_txtGuida->setGeometry(8, 128, 625, 350);
    // The text is for reading only. Wrapping at the widget width keeps long paragraphs from
    // needing a horizontal scroll bar.
    m_txtGuida->setReadOnly(true);
    m_txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_txtGuida->setFont(Aspetto::verdana(12, true));
    m_txtGuida->setStyleSheet(QStringLiteral("QPlainTextEdit { color: black; background: white;"
                                             " border: 1px solid #C8D6E3; padding: 4px; }"));

    auto* pdf = new Collegamento(
        pannello, QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"),
        QPoint(44, 500), QStringLiteral("imgPDF"), QStringLiteral(":/aiuto/pdf.svg"), QRect(8, 496, 27, 27));
    connect(pdf, &Collegamento::attivato, this, &TfrmGuida::lnkWebClick);

    auto* chiudi = new Pulsante(pannello, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                                QRect(472, 490, 161, 38));
    connect(chiudi, &QPushButton::clicked, this, &TfrmGuida::btnChiudiClick);
}

void TfrmGuida::impostaArgomento(const ArgomentoGuida& argomento)
{
    m_lblTitolo->setText(argomento.titolo);
    // The paragraphs are kept with CR LF between them; the box wants plain line feeds.
    m_txtGuida->setPlainText(InterruzioniNormali(argomento.testo()));
}

void TfrmGuida::mostrataDalProgramma()
{
    // Both the cursor and the scroll bar go back to the start, so a long topic opens at its first
    // line and not wherever setPlainText left the view.
    m_txtGuida->moveCursor(QTextCursor::Start);
    m_txtGuida->verticalScrollBar()->setValue(0);
    m_txtGuida->setFocus();
}

void TfrmGuida::mostra(QWidget* proprietario, ArgomentiGuida::Argomento argomento)
{
    // The window is a local object, so it is destroyed as soon as the modal run returns.
    TfrmGuida guida(proprietario);
    guida.impostaArgomento(ArgomentiGuida::argomento(argomento));
    FinestreModali::esegui(guida);
}

QString TfrmGuida::comandoPdf()
{
    // The guide comes with the program: it lies with the program's own files
    // even when the collections are kept in a folder of their own.
    const QString percorso = Dotazione::file(QStringLiteral("Guida.pdf"));
    // The quotes keep a path with spaces together as one argument, and toNativeSeparators turns
    // the forward slashes into the platform's own separators.
    return QLatin1Char('"') + QDir::toNativeSeparators(percorso) + QLatin1Char('"');
}

void TfrmGuida::lnkWebClick()
{
    // Silent when the guide is missing or nothing opens PDF files.
    TMisc::Open(comandoPdf());
}

void TfrmGuida::btnChiudiClick()
{
    close();
}
