#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One program per program folder, as desktop password managers keep one per
// database: the first start on a folder holds a lock file and listens on a
// local socket; a later start on the same folder (the same folder by its
// canonical path, whatever path named it) finds the lock held, asks the
// running program through the socket to bring its window to the front, and
// ends. A start on another folder is independent of it. Both names live in
// the user's runtime folder ($XDG_RUNTIME_DIR, owner only), named by a hash
// of the user and the canonical folder path. A lock left by a program that
// crashed does not count: QLockFile finds its process gone and takes it over,
// and the new program replaces the socket the crashed one left.
//
// Windowless: the running program hears the request as attivazioneChiesta()
// and decides what to show. albografo-cli, which shows no window, never
// takes part.
class IstanzaUnica : public QObject
{
    Q_OBJECT

public:
    enum class Esito
    {
        Prima,           // the program of the folder: it listens for later starts
        Inoltrata,       // another runs on the folder and has been asked to come to the front
        Irraggiungibile, // another holds the folder but did not answer in time
        SenzaBlocco,     // no lock could be made (no runtime folder): the program runs on its own
    };

    explicit IstanzaUnica(const QString& cartella, QObject* genitore = nullptr);
    ~IstanzaUnica() override;

    // Takes the folder, or hands the start over to the program that holds it.
    // A program that holds the lock but is still starting and not yet
    // listening is waited for, up to attesaMs.
    Esito avvia(int attesaMs = 10000);

    // The lock file and the server's socket of a folder.
    static QString percorsoBlocco(const QString& cartella);
    static QString nomeServer(const QString& cartella);

    // What a later start sends and the running program answers.
    static const QByteArray Richiesta;
    static const QByteArray Risposta;

signals:
    // A later start on the same folder asks to see the program.
    void attivazioneChiesta();

private:
    static QString base(const QString& cartella);
    bool inoltra(int attesaMs) const;
    void ascolta();
    void nuovaConnessione();

    QString m_cartella;
    std::unique_ptr<QLockFile> m_blocco;
    QLocalServer* m_server = nullptr;
};
