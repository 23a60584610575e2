#pragma once

#include <QObject>

class LavoroSeparato;
class QProgressBar;
class QTimer;
class QWidget;

// How far a window's long job has gone, shown the same way by every window
// that runs one: the progress (a panel that holds the bar, or the bar alone)
// stays hidden while the job is short, so that a quick one shows nothing, and
// appears once the job has lasted long enough to be noticed; the bar follows
// the job's reports, and the progress goes away as soon as the job ends or is
// stopped, before the window hears how it ended.
// It belongs to the job it is bound to; the window keeps to what is its own,
// the texts and buttons around the bar.
class AvanzamentoLavoro : public QObject
{
    Q_OBJECT

public:
    // Past this, a job shows how far it has gone.
    static constexpr int AttesaPercepibile = 300; // ms
    // The bar's steps, many enough for a bar of any width to move smoothly.
    static constexpr int PassiBarra = 1000;

    // pannello holds barra, or is barra itself. With attesa 0 the progress
    // shows as soon as a job starts.
    AvanzamentoLavoro(LavoroSeparato* lavoro, QProgressBar* barra, QWidget* pannello,
                      int attesa = AttesaPercepibile);

signals:
    // The progress has just appeared.
    void mostrato();

private:
    void avviato();
    void mostra();
    void aggiorna(qint64 fatte, qint64 totale);
    void terminato();

    QProgressBar* m_barra;
    QWidget* m_pannello;
    QTimer* m_attesa;
};
