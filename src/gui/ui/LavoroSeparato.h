#pragma once

#include <QObject>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// One long job of a window (reading a whole collection, writing an export),
// run in a worker thread so that the window keeps painting and answering
// while it runs. The job tells how far it has gone through the callback it is
// given; each report reaches the window's thread as the signal avanzamento,
// and the job waits at the report until the window has taken it. The window
// is thus never more than one report behind, and a stop asked for in answer
// to a report takes effect at that very report: the callback returns false,
// and the job ends the way it does when told to stop.
// A window that closes stops its job and waits for it (interrompi), so the
// job never outlives what it reads or writes. How far a job has gone is shown
// by AvanzamentoLavoro, which follows avviato, avanzamento and terminato.
class LavoroSeparato : public QObject
{
    Q_OBJECT

public:
    using Avanzamento = std::function<bool(qint64 fatte, qint64 totale)>;
    // Runs in the worker thread; it handles its own errors, throwing nothing.
    using Lavoro = std::function<void(const Avanzamento& avanzamento)>;

    explicit LavoroSeparato(QObject* genitore = nullptr);
    ~LavoroSeparato() override;

    // Runs lavoro in a worker thread: one job at a time.
    void avvia(Lavoro lavoro);
    // From avvia until concluso or interrompi.
    bool inCorso() const { return m_thread.joinable(); }
    // The job's next report, or the one it is waiting at, returns false.
    void ferma();
    // Runs this thread's events until the job has ended; at once when none runs.
    void attendi();
    // Stops the job and waits for its thread, running no events; concluso is
    // not emitted.
    void interrompi();

signals:
    // From avvia, once the job runs.
    void avviato();
    // In the thread that started the job.
    void avanzamento(qint64 fatte, qint64 totale);
    // The job is over, ended or interrupted, and its thread is gone; on an
    // end it comes just before concluso, so that what showed the job is gone
    // before the window says how it went. It also quits the loops of attendi.
    void terminato();
    // The job has ended and its thread is gone: what it wrote may be read.
    void concluso();

private:
    bool riferisci(unsigned generazione, qint64 fatte, qint64 totale); // in the worker
    void prendi(unsigned generazione, qint64 fatte, qint64 totale);
    void concludi(unsigned generazione);
    bool attuale(unsigned generazione) const { return generazione == m_generazione && inCorso(); }

    std::thread m_thread;
    // Which job a report or an end posted to this thread comes from: one
    // posted by a job that was interrupted is dropped.
    unsigned m_generazione = 0;
    std::mutex m_mutex;
    std::condition_variable m_condizione;
    bool m_ferma = false;    // guarded by m_mutex
    bool m_inAttesa = false; // the job waits at a report; guarded by m_mutex
};
