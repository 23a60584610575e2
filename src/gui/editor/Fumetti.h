#pragma once

#include "core/editor/RaccoltaAperta.h"
#include "core/storage/TSchedaFumetto.h"
#include "gui/ui/FinestraBase.h"

#include <QImage>
#include <QKeySequence>
#include <QList>

#include <array>
#include <functional>

class CampoTesto;
class CorniceFoto;
class Foto;
class QCheckBox;
class QLabel;
class Suggerimenti;

// The card editor: one card of the open collection at a time, and every
// command on that collection. It owns the values through which the other
// windows learn which collection and which card are current.
class TfrmFumetti : public FinestraBase<QWidget>
{
    Q_OBJECT

public:
    TfrmFumetti();

    // Shared values, kept by the open collection.
    const QString& NomeRaccolta() const { return m_raccolta.nome(); }
    const QString& PercorsoArchivio() const { return m_raccolta.percorso(); }
    QString PosizioneCorrente() const { return m_raccolta.posizioneTesto(); }
    // Attachment slots 1 to 3.
    const QString& File(int slot) const { return m_raccolta.file(slot); }
    const QString& Desc(int slot) const { return m_raccolta.desc(slot); }
    // An attachment changed in the attached-files window: the card now
    // differs from the stored one until it is saved.
    void impostaAllegato(int slot, const QString& file, const QString& desc);

    // Called by the collection list when it opens a collection.
    void apriRaccolta(const QString& nome, const QString& percorso);

    void subMostraScheda(const TSchedaFumetto& scheda, qint64 posizione);
    void subPulisciScheda();
    void subCaricaFotoScheda();
    // False when the photo could not be written: the frame then shows the
    // placeholder, as the card now stands on disk.
    bool subSalvaFotoScheda();

    // The photo frame and its placeholder picture; a null picture or photo
    // puts the placeholder in the frame.
    QImage foto() const;
    void impostaFoto(const QImage& immagine);
    void impostaFoto(const Foto& foto);
    const QImage& segnaposto() const { return m_segnaposto; }

    // The box of a text field (Titolo … Note).
    CampoTesto* casella(Campo campo) const { return m_caselle.at(static_cast<int>(campo)); }

    // Whether the card on screen differs from the card as it was last shown
    // or saved: typing, the missing flag, the photo or an attachment. Moving
    // to another card discards such changes without a question, so the
    // editor shows a mark beside the position while there are any.
    bool modificata() const;

signals:
    // The window was closed, by cmdEsci or by the window system.
    void chiuso();

public slots:
    // A card picked in a list window: read from the file and shown.
    void mostraSchedaScelta(qint64 posizione);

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
    void cmdGalleriaClick();
    void cmdStatisticheClick();
    void cmdVaiAClick();
    void cmdEliminaClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();

protected:
    void mostrataDalProgramma() override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void creaCaselle(QWidget* pannello);
    void creaComandi(QWidget* pannello);
    // The position label shows the open collection's position, the label
    // under it the count of its cards.
    void mostraPosizione();
    // What is on screen now is what the file holds: the mark goes.
    void ricordaMostrata();
    // The user changed the photo or an attachment.
    void segnaModifica();
    void aggiornaSegno();
    // The one way a card of the collection file reaches the screen: leggi
    // reads it whole into the card buffer, opening and closing the file, and
    // only then does subMostraScheda show it. An ErroreArchivio from leggi
    // leaves the screen as it was.
    RaccoltaAperta::Passo mostraDalFile(const std::function<RaccoltaAperta::Passo(TSchedaFumetto&)>& leggi);
    void naviga(RaccoltaAperta::Comando comando);
    void erroreAccesso();
    // The picture of a file into the frame, or the placeholder when it holds none.
    void caricaFoto(const QString& percorso);

    RaccoltaAperta m_raccolta;

    std::array<CampoTesto*, TSchedaFumetto::CampiTesto> m_caselle{};
    QCheckBox* m_chkMancante = nullptr;
    CorniceFoto* m_imgFoto = nullptr;
    QImage m_segnaposto; // imgBianco
    QLabel* m_lblNome = nullptr;
    QLabel* m_lblPosizione = nullptr;
    QLabel* m_lblTotale = nullptr;
    QLabel* m_lblModificata = nullptr;
    QLabel* m_panInfo = nullptr;
    Suggerimenti* m_suggerimenti = nullptr;
    QList<QKeySequence> m_scorciatoie; // the keys of the commands
    TSchedaFumetto m_scheda;           // card buffer, reused by every read

    // The card as last shown or saved, against which the mark is set.
    QStringList m_testiMostrati;
    bool m_mancanteMostrato = false;
    bool m_altreModifiche = false; // photo or attachments
};
