#pragma once

#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct z_stream_s;

// The parts of a zip package (an .xlsx workbook is one), read straight from
// the file with zlib. QuaZip would do the same, but it carries its own copy of
// minizip under minizip's own names, and libxlsxwriter, which writes the
// .xlsx export, calls the real minizip by those names: in one program the two
// take each other's functions and the export crashes.
// Only what workbooks use is read: parts stored or deflated, neither split
// nor encrypted, with or without ZIP64 sizes.
class ArchivioZip
{
public:
    // A part being unpacked, read from start to end as it is inflated; the
    // part is checked against its recorded size and CRC-32 as it ends, and
    // a read that finds it damaged fails (-1, with errorString).
    class Parte : public QIODevice
    {
    public:
        ~Parte() override;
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

        QFile m_file;
        std::unique_ptr<z_stream_s> m_zlib;
        QByteArray m_ingresso;
        qint64 m_compressiRestanti = 0;
        qint64 m_dimensione = 0;
        qint64 m_prodotti = 0;
        quint32 m_crcAtteso = 0;
        quint32 m_crc = 0;
        bool m_deflate = false;
        bool m_finita = false;
        bool m_danneggiata = false;
    };

    // False from valido() when the file cannot be read or is no zip package.
    explicit ArchivioZip(const QString& percorso);

    bool valido() const { return m_valido; }
    // Why it is not valid, in Italian.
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
    struct Voce
    {
        quint16 metodo = 0;
        quint16 segnali = 0;
        quint32 crc = 0;
        qint64 compressi = 0;
        qint64 dimensione = 0;
        qint64 intestazione = 0; // offset of the local header
    };

    bool leggiIndice();

    QString m_percorso;
    QFile m_file;
    QHash<QString, Voce> m_voci;
    bool m_valido = false;
    QString m_errore;
};
