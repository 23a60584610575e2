/*
 * Makes thumbnails in a pool of one to four workers. Requests wait in a queue guarded by a mutex,
 * and each worker drains the queue until it is empty. Results return to this object's thread as
 * the pronta signal. m_attivi counts the running workers, so richiedi starts a new one only while
 * fewer than m_massimo are running.
 */
#include "grafica/editor/CaricatoreMiniature.h"

#include "grafica/editor/MiniaturaFoto.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

CaricatoreMiniature::CaricatoreMiniature(QObject* genitore)
    : QObject(genitore), m_massimo(std::clamp(QThread::idealThreadCount(), 1, 4))
{
    m_lavoratori.setMaxThreadCount(m_massimo);
}

CaricatoreMiniature::~CaricatoreMiniature()
{
    {
        const std::lock_guard blocco(m_mutex);
        // Emptying the queue first makes the workers stop after their current photo instead of
        // loading every pending one.
        m_coda.clear();
    }
    m_lavoratori.waitForDone();
}

void CaricatoreMiniature::richiedi(Richiesta richiesta)
{
    const std::lock_guard blocco(m_mutex);
    m_coda.push_back(std::move(richiesta));
    if (m_attivi < m_massimo) {
        ++m_attivi;
        m_lavoratori.start([this] { lavora(); });
    }
}

QList<qint64> CaricatoreMiniature::trattieniSolo(const QSet<qint64>& chiavi)
{
    QList<qint64> tolte;
    const std::lock_guard blocco(m_mutex);
    const auto fine = std::remove_if(m_coda.begin(), m_coda.end(), [&](const Richiesta& r) {
        if (chiavi.contains(r.chiave))
            return false;
        tolte << r.chiave;
        return true;
    });
    m_coda.erase(fine, m_coda.end());
    return tolte;
}

void CaricatoreMiniature::lavora()
{
    for (;;) {
        Richiesta richiesta;
        {
            const std::lock_guard blocco(m_mutex);
            if (m_coda.empty()) {
                // This is decremented under the same lock that richiedi checks, so a request
                // pushed afterwards starts a new worker rather than waiting unserved.
                --m_attivi;
                return;
            }
            richiesta = std::move(m_coda.front());
            m_coda.pop_front();
        }
        const QImage miniatura = MiniaturaFoto::leggi(richiesta.foto, richiesta.miniatura);
        // Handed back through this object's thread; dropped if it is gone by then.
        QMetaObject::invokeMethod(
            this, [this, chiave = richiesta.chiave, miniatura] { emit pronta(chiave, miniatura); },
            Qt::QueuedConnection);
    }
}

void CaricatoreMiniature::attendi()
{
    // Nothing new is asked meanwhile: the asking thread is this one.
    m_lavoratori.waitForDone();
    // Delivers the queued pronta calls at once, so every result has been emitted before attendi
    // returns.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
