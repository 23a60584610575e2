#pragma once

#include <QString>

// Deleting a card: the cards after it move up one position, and their cover
// photos, named after their positions, with them; the deleted card's photo
// is set aside (CartellaProgramma::creaCartellaAccantonate), not destroyed.
// It is done on the file in place, so that the lock other processes hold on
// it keeps meaning the same file.
//
// A crash at any point leaves every card as it was or as it will be, each
// with its own photo. The commit point is the journal beside the file,
// "<file>.eliminazione" (named as GiornaleScheda names its own): the
// position, the count, the photo folder and the collection's name, the cards
// after the deleted one, and the BLAKE2b-256 digest of all of that. Nothing
// is touched before it is whole on disk; one cut short or damaged is a
// deletion that never began. Then, each step repeatable from wherever a crash stopped it:
//  - the thumbnails of the positions that change go (they are made again
//    from the photos);
//  - the photos of those positions move into a waiting folder inside the
//    photo folder, each already under its new name: during this nothing is
//    put into the photo folder, so a photo of those positions still there
//    has not moved yet. Renaming the waiting folder to its "ready" name
//    marks them all moved;
//  - the cards are written in place from the journal, the file is cut one
//    card shorter and synced: while that goes on no card shows a photo, as
//    none of those positions has one in the photo folder;
//  - the photos go back into the photo folder, the deleted card's one into
//    a new folder of set-aside photos, and the empty ready folder goes;
//  - the journal goes. Should a crash bring it back, it finds the file
//    already shorter and no ready folder: there is no photo to move.
// Every opening of the file for writing finishes a deletion found pending.
class EliminazioneScheda
{
public:
    static QString percorsoGiornale(const QString& archivio);

    // On the collection file archivio, which the caller keeps locked
    // exclusively throughout, and reads and writes through the descriptor it
    // hands in.
    explicit EliminazioneScheda(const QString& archivio);
    ~EliminazioneScheda();
    EliminazioneScheda(const EliminazioneScheda&) = delete;
    EliminazioneScheda& operator=(const EliminazioneScheda&) = delete;

    // Writes the journal of deleting card posizione of conteggio, whose
    // photos are named after nomeRaccolta in cartellaFoto. Throws
    // ErroreArchivio, having changed nothing, when it cannot.
    void inizia(int fd, qint64 posizione, qint64 conteggio, const QString& cartellaFoto,
                const QString& nomeRaccolta);
    // Looks for the journal of a deletion a crash stopped on the file, now
    // of conteggio cards: true when there is one, whole and of this file. One
    // cut short, damaged or of another file of the name is removed.
    bool trova(qint64 conteggio);
    // Carries the deletion begun or found to its end. Returns the folder the
    // deleted card's photo went to, empty when this call did not move one.
    // Throws ErroreArchivio when a step fails; the journal then stays, and
    // the next opening finishes the deletion.
    QString completa(int fd);

private:
    [[noreturn]] void fallisci(const QString& cosa, int codiceErrore) const;
    [[noreturn]] void fallisciGiornale(const QString& azione, int codiceErrore) const;
    void preparaCartellaAttesa() const;
    void scriviGiornale(int fd);
    void rimuoviMiniature() const;
    void spostaInAttesa() const;
    void riscriviSchede(int fd) const;
    QString riportaFoto() const;
    void rimuoviGiornale();
    QString cartellaAttesa() const;
    QString cartellaPronta() const;
    QString foto(qint64 posizione) const;

    QString m_archivio;
    QString m_giornale;
    int m_fdGiornale = -1;
    qint64 m_posizione = 0;
    qint64 m_conteggio = 0;
    QString m_cartellaFoto;
    QString m_nome;
    qint64 m_inizioSchede = 0; // where the journal's cards begin
};
