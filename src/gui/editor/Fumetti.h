#pragma once

#include "storage/TSchedaFumetto.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

class CampoTesto;
class CorniceFoto;
class Finestre;
class Foto;
class QCheckBox;
class QLabel;

// The card editor: one card of the open collection at a time, and every
// command on that collection. It owns the values through which the other
// windows learn which collection and which card are current.
class TfrmFumetti : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmFumetti(Finestre& finestre);

    // Shared values.
    const QString& NomeRaccolta() const { return m_nomeRaccolta; }
    const QString& PercorsoArchivio() const { return m_percorsoArchivio; }
    const QString& PosizioneCorrente() const { return m_posizioneCorrente; }
    // Attachment slots 1 to 3.
    const QString& File(int slot) const { return m_file.at(slot - 1); }
    const QString& Desc(int slot) const { return m_desc.at(slot - 1); }
    void impostaAllegato(int slot, const QString& file, const QString& desc);

    // Called by the collection list when it opens a collection.
    void apriRaccolta(const QString& nome, const QString& percorso);

    void subMostraScheda(const TSchedaFumetto& scheda, qint64 posizione);
    void subPulisciScheda();
    void subCaricaFotoScheda();
    void subSalvaFotoScheda();

    // The photo frame and its placeholder picture; a null picture or photo
    // puts the placeholder in the frame.
    QImage foto() const;
    void impostaFoto(const QImage& immagine);
    void impostaFoto(const Foto& foto);
    const QImage& segnaposto() const { return m_segnaposto; }

    // The box of a text field (Titolo … Note).
    CampoTesto* casella(Campo campo) const { return m_caselle.at(static_cast<int>(campo)); }

public slots:
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdMancantiClick();
    void cmdEsportaClick();
    void cmdSlideshowClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void creaCaselle(QWidget* pannello);
    void creaComandi(QWidget* pannello);
    void impostaPosizione(const QString& posizione);
    // One navigation command: scegli picks from the count the position of the
    // card to show, 0 for none, or NessunaScheda to say the collection is empty.
    static constexpr qint64 NessunaScheda = -1;
    void naviga(const std::function<qint64(qint64 conteggio)>& scegli);
    // PosizioneCorrente as a number, 0 for a new card; throws ErroreArchivio
    // when it is not a card position.
    qint64 posizioneNumerica() const;
    void erroreAccesso();
    // The picture of a file into the frame, or the placeholder when it holds none.
    void caricaFoto(const QString& percorso);

    Finestre& m_finestre;
    QString m_nomeRaccolta;
    QString m_percorsoArchivio;
    QString m_posizioneCorrente;
    std::array<QString, 3> m_file;
    std::array<QString, 3> m_desc;

    std::array<CampoTesto*, TSchedaFumetto::CampiTesto> m_caselle{};
    QCheckBox* m_chkMancante = nullptr;
    CorniceFoto* m_imgFoto = nullptr;
    QImage m_segnaposto; // imgBianco
    QLabel* m_lblNome = nullptr;
    QLabel* m_lblPosizione = nullptr;
    QLabel* m_panInfo = nullptr;
    QHash<QObject*, QString> m_suggerimenti; // command → hint
    QList<QObject*> m_sfondi;                // surfaces that clear the hint
    TSchedaFumetto m_scheda;                 // card buffer, reused by every command
};
