#pragma once

#include "core/collections/LettoreRighe.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

// The rows of the program's own spreadsheet file, the .xls export: an HTML
// table, one <tr> per row and one <td> (or <th>) per cell, in the charset its
// head declares (Windows-1252 unless it says UTF-8). Cells are handed on as
// UTF-8 with HTML's character references resolved (&amp; &lt; &gt; &quot;
// &apos; &nbsp; and numeric ones); the rest of the text is taken as it is.
class LettoreXls : public LettoreRighe
{
public:
    // Throws ErroreImportazione when the file cannot be read or holds no table.
    explicit LettoreXls(const QString& percorso);
    // The same over bytes already in memory; percorso only names it in errors.
    LettoreXls(QByteArray byte, const QString& percorso);

    Codifica codifica() const override { return Codifica::Utf8; }
    bool prossima(std::vector<QByteArrayView>& celle) override;
    qint64 letti() const override { return m_posizione; }
    qint64 totale() const override { return m_dati.size(); }

private:
    void prepara(const QString& percorso);
    // Where the next tag named one of nomi ("tr", "/td" …) opens, from da up
    // to fino, and which one it is (quale); -1 when none does.
    qsizetype cercaTag(std::initializer_list<QByteArrayView> nomi, qsizetype da, qsizetype fino,
                       int* quale = nullptr) const;
    // Appends the UTF-8 of a cell's text, references resolved.
    void decodifica(QByteArrayView testo);

    QByteArray m_dati;
    qsizetype m_posizione = 0;
    qsizetype m_fineTabella = 0;
    bool m_utf8 = false;
    QByteArray m_appoggio;
    std::vector<std::pair<qsizetype, qsizetype>> m_celle; // in m_appoggio
};
