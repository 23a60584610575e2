/*
 * Runs one job at a time on a std::thread, handing its reports and its end back through queued
 * calls into this object's thread. At each report the worker posts prendi and blocks on
 * m_condizione until prendi clears m_inAttesa or ferma sets m_ferma. The end is posted as
 * concludi, which joins the thread. A generation number lets calls posted by an interrupted job be
 * dropped.
 */
#include "gui/ui/LavoroSeparato.h"

#include <QEventLoop>

#include <utility>

LavoroSeparato::LavoroSeparato(QObject* genitore) : QObject(genitore) {}

LavoroSeparato::~LavoroSeparato()
{
    // Joins the worker, so it cannot call into this object after destruction.
    interrompi();
}

void LavoroSeparato::avvia(Lavoro lavoro)
{
    Q_ASSERT(!inCorso());
    {
        const std::lock_guard blocco(m_mutex);
        m_ferma = false;
        m_inAttesa = false;
    }
    // Numbered before the thread starts, so every call the job posts carries it.
    const unsigned generazione = ++m_generazione;
    m_thread = std::thread([this, generazione, lavoro = std::move(lavoro)] {
        lavoro([this, generazione](qint64 fatte, qint64 totale) {
            return riferisci(generazione, fatte, totale);
        });
        QMetaObject::invokeMethod(
            this, [this, generazione] { concludi(generazione); }, Qt::QueuedConnection);
    });
    emit avviato();
}

bool LavoroSeparato::riferisci(unsigned generazione, qint64 fatte, qint64 totale)
{
    std::unique_lock blocco(m_mutex);
    // Once stopped, no further report is posted.
    if (m_ferma)
        return false;
    m_inAttesa = true;
    // Unlocked while posting, so that prendi can take the lock in the other thread.
    blocco.unlock();
    QMetaObject::invokeMethod(
        this, [this, generazione, fatte, totale] { prendi(generazione, fatte, totale); },
        Qt::QueuedConnection);
    blocco.lock();
    // The predicate covers spurious wakeups and a stop arriving before the wait starts.
    m_condizione.wait(blocco, [this] { return !m_inAttesa || m_ferma; });
    return !m_ferma;
}

void LavoroSeparato::prendi(unsigned generazione, qint64 fatte, qint64 totale)
{
    if (!attuale(generazione))
        return;
    // Whoever hears the report may stop the job before it goes on.
    emit avanzamento(fatte, totale);
    {
        const std::lock_guard blocco(m_mutex);
        m_inAttesa = false;
    }
    m_condizione.notify_all();
}

void LavoroSeparato::concludi(unsigned generazione)
{
    if (!attuale(generazione))
        return;
    // The worker has finished by the time it posts this, so the join does not block for long.
    m_thread.join();
    emit terminato();
    emit concluso();
}

void LavoroSeparato::ferma()
{
    {
        const std::lock_guard blocco(m_mutex);
        m_ferma = true;
    }
    m_condizione.notify_all();
}

void LavoroSeparato::attendi()
{
    if (!inCorso())
        return;
    // A nested loop, so that the queued prendi and concludi calls are still delivered.
    QEventLoop ciclo;
    connect(this, &LavoroSeparato::terminato, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

void LavoroSeparato::interrompi()
{
    if (!inCorso())
        return;
    ferma();
    // Calls concludi posted later by this job find m_thread no longer joinable, so attuale drops
    // them.
    m_thread.join();
    emit terminato();
}
