#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Between a part of a workbook and QXmlStreamReader, which keeps a whole
// text, a whole tag and every open element in memory: what it passes on
// bounds all three, so no part, however made, takes more than a little memory
// to read.
// - A run of text longer than TestoMassimo bytes is cut there (never inside a
//   character reference or a UTF-8 sequence): the rest is dropped and a
//   processing instruction <?albografo-taglio?> (Taglio) takes its place,
//   which tells the reader that the text it gets is only its start.
// - A tag, comment, processing instruction or CDATA section longer than
//   MarcaturaMassima bytes, elements nested deeper than ProfonditaMassima
//   and a document type declaration (which no workbook has) stop the
//   reading, with errore() saying why.
class GuardiaXml : public QIODevice
{
public:
    static constexpr qsizetype TestoMassimo = 4096;
    static constexpr qsizetype MarcaturaMassima = 1 << 20;
    // Far more than a sheet has: worksheet, sheetData, row, c, is, r, t.
    static constexpr int ProfonditaMassima = 64;
    static constexpr QLatin1StringView Taglio{"albografo-taglio"};

    // Reads from sorgente, which must outlive it; opens itself.
    explicit GuardiaXml(QIODevice* sorgente);

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    // Why it stopped, in Italian; empty while nothing is wrong.
    const QString& errore() const { return m_errore; }

protected:
    qint64 readData(char* dati, qint64 massimo) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum class Stato
    {
        Testo,
        Scarto,   // the rest of a text cut short
        Apertura, // after "<", until it is clear what it opens
        Tag,
        Commento,
        Istruzione,
        CData,
    };

    void filtra(const char* dati, qsizetype quanti);
    void fallisci(const QString& motivo);

    QIODevice* m_sorgente;
    QByteArray m_uscita;
    qsizetype m_letti = 0; // of m_uscita, already handed on
    bool m_finita = false;
    QString m_errore;

    Stato m_stato = Stato::Testo;
    qsizetype m_lunghezza = 0; // of the text run or the markup so far
    int m_riferimento = -1;    // bytes since the "&" of a reference not yet closed, or -1
    QByteArray m_inizio;       // what follows "<", while the kind of markup is unclear
    bool m_chiusura = false;   // the tag is an end tag
    char m_virgolette = 0;     // the quote of the attribute value the tag is in, or 0
    char m_ultimo = 0;         // the last byte of the tag outside quotes
    char m_coda[2] = {};       // the last two bytes of a comment, instruction or CDATA section
    int m_profondita = 0;
};
