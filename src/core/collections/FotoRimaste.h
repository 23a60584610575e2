#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The cover photos and thumbnails that a collection's name finds in
// Raccolta_Fumetti: the files a card of a collection of that (trimmed) name
// would open, whatever its position. Deleting a collection leaves them there, since the user
// may still want them; but a new collection of the same name would show them
// on its own cards, to which they do not belong. So creating or importing a
// collection first sets them aside: accantona() moves them, by renaming them
// within the folder's tree (nothing is copied), into a new folder
// Raccolta_Fumetti/Foto_accantonate_<date>_<time>
// (CartellaProgramma::creaCartellaAccantonate), the thumbnails in its
// subfolder "miniature".
//
// Until conferma() says the new collection exists, the destructor puts them
// back, so a creation that fails later leaves the folder as it found it. A
// file that cannot be moved puts back those already moved and makes
// accantona() return false: the collection must then not be made, or its
// cards would show photos of another.
//
// Cards appended to an existing collection would likewise show files of their
// positions that no card owns, left by another program or an older version:
// those, after the last card, are set aside the same way before an append.
class FotoRimaste
{
public:
    static constexpr char CartellaMiniature[] = "miniature";

    explicit FotoRimaste(const QString& nomeRaccolta);
    // Only the files of positions after dopo, the collection's count of cards.
    FotoRimaste(const QString& nomeRaccolta, qint64 dopo);
    ~FotoRimaste();
    FotoRimaste(const FotoRimaste&) = delete;
    FotoRimaste& operator=(const FotoRimaste&) = delete;

    // Moves them into a folder named after quando, or after quando with "_2",
    // "_3" … when another set aside has that name already. True when every
    // one moved, or there was none; false, with motivo(), otherwise.
    bool accantona(const QDateTime& quando = QDateTime::currentDateTime());
    // Why accantona() failed, as the end of a sentence about the collection
    // that could not be created.
    const QString& motivo() const { return m_motivo; }
    // The new collection exists: what was moved stays moved.
    void conferma() { m_confermato = true; }

    qsizetype spostati() const { return m_spostati.size(); }
    // The absolute path of the folder they went to; empty when none moved.
    const QString& cartella() const { return m_cartella; }

    // The paragraph that tells the user what was moved and where, for the
    // message of a creation or an import; empty when nothing was moved.
    static QString nota(qsizetype spostati, const QString& cartella);
    QString nota() const { return nota(spostati(), m_cartella); }
    // The same for cards appended to an existing collection.
    static QString notaAggiunta(qsizetype spostati, const QString& cartella);

private:
    struct Spostamento
    {
        QString origine;
        QString destinazione;
    };

    bool creaCartella(const QDateTime& quando);
    // Where the files came from and whose cards they would show, for motivo().
    QString provenienza() const;
    QString destinatarie() const;
    // The note of nota() and notaAggiunta(): how many files went where, from
    // daDove (daDovePlurale for more than one), so as not to show on schede.
    static QString notaSpostati(qsizetype spostati, const QString& cartella, const QString& daDove,
                                const QString& daDovePlurale, const QString& schede);
    // Puts every moved file back and removes the folders made for them.
    void ripristina();

    QString m_nome;
    qint64 m_dopo = -1; // -1: every position
    QString m_cartella;
    QList<Spostamento> m_spostati;
    QString m_motivo;
    bool m_confermato = false;
};
