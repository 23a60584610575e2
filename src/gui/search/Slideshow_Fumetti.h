#pragma once

#include "core/storage/TSchedaFumetto.h"
#include "gui/ui/FinestraFoto.h"

#include <QImage>
#include <QTimer>

// The cover photos of a collection, one every six seconds, in card order and
// round again, until the user clicks the photo.
class TfrmSlideshow_Fumetti : public FinestraFoto
{
    Q_OBJECT

public:
    static constexpr int Intervallo = 6000; // ms

    explicit TfrmSlideshow_Fumetti(QWidget* proprietario);

    // The collection's name (for the photo files) and the path of its file.
    void impostaRaccolta(const QString& nome, const QString& file);
    // The position whose photo is shown: empty before the first step, "0"
    // when the next step starts again from the first card.
    const QString& posizione() const { return m_posizione; }
    // The picture on screen, at full size.
    QImage foto() const;
    const QImage& segnaposto() const { return m_segnaposto; }
    QTimer& timer() { return m_timer; }

public slots:
    void cmdAvantiClick();

protected:
    void mostrataDalProgramma() override;

private:
    void subApriFoto();

    QString m_nome;
    QString m_file;
    QString m_posizione;
    QTimer m_timer;
    QImage m_segnaposto; // imgBianco
    TSchedaFumetto m_scheda;
    bool m_passoInCorso = false;
};
