#pragma once

#include "core/help/ArgomentiGuida.h"
#include "gui/ui/FinestraBase.h"

class Collegamento;
class QLabel;
class QPlainTextEdit;

// The help window: one topic, its title and its text, and a link to the user
// guide in PDF beside the program. A fresh window for every topic shown.
class TfrmGuida : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    explicit TfrmGuida(QWidget* proprietario);

    void impostaArgomento(const ArgomentoGuida& argomento);

    // What a help button does: a fresh help window owned by the button's
    // window, shown modally with the topic, destroyed when it closes.
    static void mostra(QWidget* proprietario, ArgomentiGuida::Argomento argomento);

    // What the PDF link hands to the desktop: the full path of Guida.pdf
    // beside the program, in double quotes.
    static QString comandoPdf();

public slots:
    void lnkWebClick();
    void btnChiudiClick();

protected:
    void mostrataDalProgramma() override;

private:
    QLabel* m_lblTitolo;
    QPlainTextEdit* m_txtGuida;
};
