#pragma once

#include "core/collections/LettoreRighe.h"

#include <QByteArray>
#include <QString>

// The rows of a CSV file. The file is read whole; what it is made of is found
// out from its bytes:
// - the encoding: UTF-8 after a UTF-8 byte-order mark, UTF-16 after a UTF-16
//   one (turned into UTF-8 here), otherwise UTF-8 when every byte sequence is
//   valid UTF-8 and Windows-1252 when not;
// - the separator: whichever of ";", tab and "," occurs most often outside
//   quotes in the first row, ";" when none does, ties going in that order.
// Quoting is the usual one: a cell that begins with a quote runs to the next
// lone quote, two quotes inside stand for one, and separators and line breaks
// (CR LF, LF or CR alone) inside it are part of the text. An apostrophe put
// before a formula to keep it from running is taken off (FormuleCsv).
class LettoreCsv : public LettoreRighe
{
public:
    // Throws ErroreImportazione when the file cannot be read.
    explicit LettoreCsv(const QString& percorso);
    // The same over bytes already in memory.
    explicit LettoreCsv(QByteArray byte);

    Codifica codifica() const override { return m_codifica; }
    char separatore() const { return m_separatore; }
    bool prossima(std::vector<QByteArrayView>& celle) override;
    qint64 letti() const override { return m_posizione; }
    qint64 totale() const override { return m_dati.size(); }

    static bool utf8Valido(QByteArrayView byte);
    static char separatoreProbabile(QByteArrayView testo);

private:
    // Where a cell's bytes lie: in the file's bytes, or in m_appoggio when
    // they had to be put together (doubled quotes, text after a closing quote).
    struct Pezzo
    {
        bool appoggio;
        qsizetype inizio;
        qsizetype lunghezza;
    };

    void prepara();
    // Reads one cell from m_posizione on and leaves m_posizione on what ends it.
    Pezzo cella();

    QByteArray m_dati;
    qsizetype m_posizione = 0;
    Codifica m_codifica = Codifica::Utf8;
    char m_separatore = ';';
    QByteArray m_appoggio;
    std::vector<Pezzo> m_pezzi;
};
