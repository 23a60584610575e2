#pragma once

#include "core/search/Riepilogo.h"
#include "core/search/TrovaNelRiepilogo.h"
#include "gui/ui/Rettangolo.h"

class ModelloRiepilogo;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// The page that shows a search or missing-issues list: a text to find in the
// list, the list of card lines, Chiudi and Stampa. Opening a line (double
// click, or Return) hands on the position of exactly that line's card.
class PaginaRiepilogo : public Rettangolo
{
    Q_OBJECT

public:
    PaginaRiepilogo(QWidget* finestra, const QString& nome, const QString& logo);

    void impostaVoci(QList<VoceRiepilogo> voci);
    void svuota();
    // Ready for a new showing: no last find text, the first line selected, an
    // empty find box.
    void prepara();

    ModelloRiepilogo* modello() const { return m_modello; }
    QListView* lista() const { return m_lstRecords; }
    QLineEdit* casellaTrova() const { return m_txtTrova; }
    // The row selected in the list, -1 for none.
    int selezionata() const;
    // Prints the list's lines, in list order, under titolo; a failure is
    // told in a warning box, a cancelled print dialog prints nothing.
    // nomeRaccolta names the list's collection.
    void stampaVoci(const QString& titolo, const QString& nomeRaccolta);

signals:
    void apri(qint64 posizione);
    void chiudi();
    void stampa();

public slots:
    void btnTrovaClick();

private:
    void seleziona(int riga);

    ModelloRiepilogo* m_modello;
    QListView* m_lstRecords;
    QLineEdit* m_txtTrova;
    QPushButton* m_btnTrova;
    TrovaNelRiepilogo m_trova;
};
