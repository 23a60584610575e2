#pragma once

#include "core/collections/ArchivioZip.h"
#include "core/collections/LettoreRighe.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

// The rows of the first sheet of an .xlsx workbook, read from the zip
// (ArchivioZip) and from its XML with QXmlStreamReader as it is unpacked, so a large
// sheet is never held whole. A cell comes as the text the sheet shows: shared
// and inline strings as they are (with the format's _xHHHH_ escapes undone),
// a number in a date format as dd/mm/yyyy, any other number as its plain
// figures with "," before the decimals, a truth value as TRUE or FALSE.
// Cells are handed on as UTF-8.
class LettoreXlsx : public LettoreRighe
{
public:
    // Throws ErroreImportazione when the file is no workbook this can read.
    explicit LettoreXlsx(const QString& percorso);
    ~LettoreXlsx() override;

    Codifica codifica() const override { return Codifica::Utf8; }
    bool prossima(std::vector<QByteArrayView>& celle) override;
    qint64 letti() const override;
    qint64 totale() const override { return m_totale; }

    // What a number cell shows, from the text of its value.
    static QString testoNumero(QStringView valore);
    // A date serial number as dd/mm/yyyy; an empty text when it is none.
    static QString testoData(double seriale, bool dal1904);
    // Whether an Excel number format (its code, or its number for the built-in ones) shows a date.
    static bool formatoData(int numero, const QString& codice);

private:
    [[noreturn]] void nonValido(const QString& dettaglio = QString()) const;
    // The whole text of a small part of the package, or an empty array when it is missing.
    QByteArray leggiParte(const QString& nome);
    void apriParte(const QString& nome);
    // At the end of the part being read: throws when it or its XML is damaged.
    void verificaParte();
    QString percorsoFoglio();
    void leggiStili();
    void leggiTestiCondivisi();
    // The text of an <si> or <is>: its <t> elements, not the phonetic ones.
    QString testoRicco();
    // Reads a <c> and puts its text at its column of m_celle.
    void leggiCella(int& colonna);

    QString m_percorso;
    ArchivioZip m_zip;
    std::unique_ptr<ArchivioZip::Parte> m_parte;
    QXmlStreamReader m_xml;
    qint64 m_totale = 0;
    bool m_dal1904 = false;
    bool m_fine = false;
    std::vector<bool> m_stiliData;  // by style index: whether it shows a date
    QByteArray m_testiCondivisi;    // UTF-8, back to back
    std::vector<qsizetype> m_inizi; // of each shared text, and the end of the last
    std::vector<QByteArray> m_celle;
    std::size_t m_usate = 0;
};
