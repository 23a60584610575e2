#pragma once

#include "core/search/SchedeGalleria.h"
#include "gui/ui/FinestraBase.h"

#include <QElapsedTimer>

#include <optional>
#include <vector>

class CampoTesto;
class LavoroSeparato;
class ModelloGalleria;
class QComboBox;
class QLabel;
class VistaGalleria;

// Every card of a collection as its cover, in a grid over the whole screen,
// with title and number under each; in file order or by series and number,
// filtered by a title as the search window filters it and by which cards to
// show: all, those with a cover photo, the missing issues or the owned ones. The cards are read
// beside the window and come in while it is already shown; opening a cover
// (double click, Return) hands its card's position to the window that opened
// the gallery, and closes it.
class TfrmGalleriaFumetti : public FinestraBase<QDialog>
{
    Q_OBJECT

public:
    TfrmGalleriaFumetti(QWidget* proprietario, const QString& nomeRaccolta, const QString& percorsoArchivio);
    ~TfrmGalleriaFumetti() override;

    ModelloGalleria* modello() const { return m_modello; }
    VistaGalleria* vista() const { return m_lstCopertine; }
    CampoTesto* casellaTitolo() const { return m_txtTitolo; }
    QComboBox* ordine() const { return m_cmbOrdine; }
    QComboBox* mostra() const { return m_cmbMostra; }
    // Runs the events until the collection has been read and its cards are
    // all in the grid.
    void attendiLettura();

signals:
    // A cover was opened: its card's position in the collection file.
    void schedaScelta(qint64 posizione);

public slots:
    void lstCopertineApri(qint64 posizione);
    void cmdEsciClick();

protected:
    // Starts reading the collection.
    void mostrataDalProgramma() override;
    void done(int risultato) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void prendiLotto();
    void letturaConclusa();
    void aggiornaConta();
    // After the rows changed: the card chosen before stays chosen, or the first.
    void conservaScelta(qint64 posizione);
    qint64 posizioneScelta() const;

    QString m_percorsoArchivio;
    QString m_nomeRaccolta; // trimmed
    ModelloGalleria* m_modello;
    LavoroSeparato* m_lavoro;
    bool m_lettura = false;
    // Written by the reading, taken while it waits at a report or once it has ended.
    SchedeGalleria m_lotto;
    std::optional<std::vector<qint64>> m_ordineLetto;
    bool m_errore = false;
    QElapsedTimer m_ultimaPresa;

    VistaGalleria* m_lstCopertine;
    CampoTesto* m_txtTitolo;
    QComboBox* m_cmbMostra;
    QComboBox* m_cmbOrdine;
    QLabel* m_lblConta;
    QLabel* m_panInfo;
};
