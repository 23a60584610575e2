#pragma once

#include "core/collections/FileSorgente.h"

#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The parts of a zip package (an .xlsx workbook is one), read with the
// system's minizip, the library libxlsxwriter writes the .xlsx export with.
// Only parts stored or deflated, not encrypted, are read, and none past
// DimensioneMassima: a small package can hold a part that unpacks to a
// thousand times its size.
class ArchivioZip
{
    // Closes a package minizip opened (an unzFile).
    struct ChiudiZip
    {
        void operator()(void* zip) const;
    };

public:
    // The most a part may unpack to, as a sheet of some 80,000 cards with
    // every field full, the way the export writes it. A part recorded as
    // larger is refused, and none unpacks past its recorded size, whatever
    // its data hold.
    static constexpr qint64 DimensioneMassima = 256 * 1024 * 1024;

    // A part being unpacked, read from start to end as it is inflated; the
    // part is checked against its recorded size and CRC-32 as it ends, and
    // a read that finds it damaged fails (-1, with errorString).
    class Parte : public QIODevice
    {
    public:
        bool isSequential() const override { return true; }
        bool atEnd() const override;
        // Bytes unpacked so far, out of dimensione().
        qint64 prodotti() const { return m_prodotti; }
        qint64 dimensione() const { return m_dimensione; }
        // Read to its end and found whole.
        bool integra() const { return m_finita && !m_danneggiata; }
        bool danneggiata() const { return m_danneggiata; }

    protected:
        qint64 readData(char* dati, qint64 massimo) override;
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        friend class ArchivioZip;
        Parte() = default;
        qint64 fallisci(const QString& motivo);

        // The package opened anew for this part alone (an unzFile), so parts
        // read side by side never share minizip's one open part.
        std::unique_ptr<void, ChiudiZip> m_zip;
        qint64 m_dimensione = 0;
        qint64 m_prodotti = 0;
        bool m_finita = false;
        bool m_danneggiata = false;
    };

    // False from valido() when the file cannot be read, is no regular file
    // (FileSorgente) or is no zip package.
    explicit ArchivioZip(const QString& percorso);

    bool valido() const { return m_valido; }
    // Why it is not valid, or why the last part asked for could not be opened, in Italian.
    const QString& errore() const { return m_errore; }
    QStringList nomi() const { return m_voci.keys(); }
    bool contiene(const QString& nome) const { return m_voci.contains(nome); }
    // The part named nome, opened; nullptr when there is none or it cannot be
    // read (errore() says why).
    std::unique_ptr<Parte> apri(const QString& nome);
    // The whole of a part, which must be no larger than massimo; nothing when
    // it is missing, larger or damaged.
    std::optional<QByteArray> leggi(const QString& nome, qint64 massimo);

private:
    // Where a part's entry lies in the package's index (minizip's unz64_file_pos).
    struct Voce
    {
        quint64 posizione = 0;
        quint64 numero = 0;
    };

    // Held open: every part opens this very file anew, never what takes its name meanwhile.
    FileSorgente m_file;
    QHash<QString, Voce> m_voci;
    bool m_valido = false;
    QString m_errore;
};
