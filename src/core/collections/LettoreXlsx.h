#pragma once

#include "core/collections/ArchivioZip.h"
#include "core/collections/FormatoNumero.h"
#include "core/collections/GuardiaXml.h"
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
// a number in a date format as dd/mm/yyyy, any other number in its number
// format (FormatoNumero: "₤ 1.500", "3,50 €", "12,50%"), or as its plain
// figures with "," before the decimals when the format is General or one
// FormatoNumero does not read, a truth value as TRUE or FALSE. A price thus
// keeps its currency. Cells are handed on as UTF-8.
//
// What it reads takes little memory however the workbook is made: every part
// is read as it is unpacked, through GuardiaXml, so no part is held whole and
// nesting deeper than a sheet can have is refused; a cell's text is kept only
// up to TestoCella characters, more than any field holds (tagliata() tells
// of a cell cut so).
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
    bool tagliata(std::size_t cella) const override { return cella < m_usate && m_tagliate[cella]; }

    // The characters of a cell's text kept, blanks before it not counted.
    static constexpr qsizetype TestoCella = 1024;
    // The most shared texts a workbook may have: more than a sheet of 256 MiB can use.
    static constexpr qsizetype TestiCondivisiMassimi = qsizetype(1) << 23;

    // What a number cell shows, from the text of its value.
    static QString testoNumero(QStringView valore);
    // A date serial number as dd/mm/yyyy; an empty text when it is none.
    static QString testoData(double seriale, bool dal1904);
    // Whether an Excel number format (its code, or its number for the built-in ones) shows a date.
    static bool formatoData(int numero, const QString& codice);

private:
    // A part being read, as it is unpacked, through its guard.
    struct Flusso
    {
        QString nome;
        std::unique_ptr<ArchivioZip::Parte> parte;
        std::unique_ptr<GuardiaXml> guardia;
        QXmlStreamReader xml;
    };

    [[noreturn]] void nonValido(const QString& dettaglio = QString()) const;
    // The part nome opened; nullptr when it is missing and facoltativa.
    std::unique_ptr<Flusso> apriFlusso(const QString& nome, bool facoltativa);
    void apriParte(const QString& nome);
    // At the end of a part: throws when it is damaged or its guard stopped
    // it, and (conXml) when its XML is.
    void verifica(Flusso& flusso, bool conXml);
    void verificaParte() { verifica(*m_flusso, true); }
    QXmlStreamReader& xml() { return m_flusso->xml; }
    QString percorsoFoglio();
    void leggiStili();
    void leggiTestiCondivisi();
    // The text of the element at hand, to its end, kept up to TestoCella
    // characters; tagliato is set when some was left out.
    QString testoElemento(bool& tagliato);
    // The text of an <si> or <is>: its <t> elements, not the phonetic ones.
    QString testoRicco(bool& tagliato);
    // Reads a <c> and puts its text at its column of m_celle.
    void leggiCella(int& colonna);

    QString m_percorso;
    ArchivioZip m_zip;
    std::unique_ptr<Flusso> m_flusso; // the shared texts', then the sheet's
    qint64 m_totale = 0;
    bool m_dal1904 = false;
    bool m_fine = false;
    struct Stile
    {
        bool data = false; // whether it shows a date
        int formato = -1;  // its number format in m_formati; -1 for General
    };
    std::vector<Stile> m_stili; // by style index, the cells' s
    std::vector<FormatoNumero> m_formati;
    QByteArray m_testiCondivisi;  // UTF-8, back to back
    std::vector<quint32> m_inizi; // of each shared text, and the end of the last
    std::vector<bool> m_condivisiTagliati;
    std::vector<QByteArray> m_celle;
    std::vector<bool> m_tagliate; // by column, as m_celle
    std::size_t m_usate = 0;
};
