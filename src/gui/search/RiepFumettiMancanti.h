#pragma once

#include "storage/TSchedaFumetto.h"

#include <QDialog>

class PaginaRiepilogo;
class TfrmFumetti;

// The cards of the open collection flagged as missing, one line each; a
// listed card opens in the editor.
class TfrmRiepFumettiMancanti : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmRiepFumettiMancanti(TfrmFumetti* editor);

    PaginaRiepilogo* risultati() const { return m_panContainer; }

public slots:
    void lstRecordsDblClick(qint64 posizione);

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int risultato) override;

private:
    TfrmFumetti* m_editor;
    PaginaRiepilogo* m_panContainer;
    TSchedaFumetto m_scheda;
};
