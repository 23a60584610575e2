#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <mutex>

// Makes or reads thumbnails (MiniaturaFoto) in worker threads, first asked
// first served, and hands each one back in the thread that asked for it.
// Requests still waiting can be dropped when what asked for them is no longer
// wanted, so that a quick scroll does not leave a queue of thumbnails nobody
// will see.
class CaricatoreMiniature : public QObject
{
    Q_OBJECT

public:
    struct Richiesta
    {
        qint64 chiave = 0; // the asker's own name for it, handed back with the thumbnail
        QString foto;
        QString miniatura;
    };

    explicit CaricatoreMiniature(QObject* genitore = nullptr);
    // Drops the requests still waiting and waits for those under way.
    ~CaricatoreMiniature() override;

    void richiedi(Richiesta richiesta);
    // Drops the waiting requests whose key is not in chiavi and returns
    // their keys; those under way go on.
    QList<qint64> trattieniSolo(const QSet<qint64>& chiavi);
    // Runs until every request has been served and its thumbnail handed
    // back (pronta emitted).
    void attendi();

signals:
    // A null miniatura: the photo is missing or holds no picture.
    void pronta(qint64 chiave, const QImage& miniatura);

private:
    void lavora(); // in a worker thread, until the queue is empty

    QThreadPool m_lavoratori;
    std::mutex m_mutex;
    std::deque<Richiesta> m_coda; // guarded by m_mutex
    int m_attivi = 0;             // workers running lavora; guarded by m_mutex
    int m_massimo;
};
