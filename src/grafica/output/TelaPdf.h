#pragma once

#include "grafica/output/CarattereReport.h"
#include "grafica/output/Tela.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPageLayout>

#include <memory>

class QIODevice;

// A report written as a PDF file, page after page, straight to a device.
// Each line of text is one string of glyph numbers in an embedded subset of
// its font (with the characters behind each glyph, so that the text can be
// searched and copied); rectangles, clips and JPEG pictures are single
// operators; pages are compressed. Qt's own PDF engine writes a positioned
// operator for every glyph and shapes every line first, which makes a long
// list many times slower.
class TelaPdf : public Tela
{
public:
    // Every page has the paper and orientation of pagina; titolo goes into
    // the document's properties.
    TelaPdf(QIODevice& uscita, const QPageLayout& pagina, const QString& titolo);
    ~TelaPdf() override;

    void nuovaPagina() override;
    void rettangolo(const QRectF& area, const QColor& riempimento, const QColor& bordo,
                    double spessoreBordo) override;
    void immagine(const QRectF& area, const QImage& immagine) override;
    void testo(const QPointF& lineaDiBase, const CarattereReport& carattere, const QColor& colore,
               const QString& testo) override;
    void ritaglia(const QRectF& area) override;
    void liberaRitaglio() override;

    // Ends the last page and writes the fonts, the page tree and the index.
    // Throws ErroreReport when the device refused a write or a font cannot be
    // embedded.
    void termina();

private:
    struct Carattere;

    int nuovoOggetto();
    void scrivi(const QByteArray& byte);
    void scriviOggetto(int numero, const QByteArray& corpo);
    void scriviFlusso(int numero, const QByteArray& dizionario, const QByteArray& dati, bool comprimi);
    void chiudiPagina();
    Carattere& carattere(const CarattereReport& carattere);
    void scriviCarattere(const Carattere& carattere);
    void colore(const QColor& colore, const char* operatore);
    double x(double mm) const;
    double y(double mm) const;
    void numero(double valore);

    QIODevice& m_uscita;
    QString m_titolo;
    double m_larghezza; // points
    double m_altezza;
    qint64 m_scritti = 0;
    bool m_errore = false;
    QList<qint64> m_posizioni; // of each object, by number; object 0 is none
    int m_catalogo;
    int m_alberoPagine;
    int m_risorse;
    QList<int> m_pagine;
    QByteArray m_contenuto; // of the page being drawn
    QColor m_riempimento;   // the fill colour in force, when known
    bool m_ritagliato = false;
    std::vector<std::unique_ptr<Carattere>> m_caratteri;
    Carattere* m_ultimo = nullptr;
    QHash<qint64, QByteArray> m_immagini; // by QImage::cacheKey, the name of its object
    QByteArray m_dizionarioImmagini;
};
