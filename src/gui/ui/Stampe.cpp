#include "Stampe.h"

#include "Collocazione.h"
#include "FinestreModali.h"
#include "Moduli.h"
#include "ModuloStampa.h"
#include "output/ErroreReport.h"
#include "output/ReportPreparato.h"
#include "output/TelaPittore.h"

#include <utility>

namespace {

bool g_prova = false;
QStringList g_risposte;
QList<Stampe::Richiesta> g_richieste;
std::function<void(QProgressDialog&)> g_duranteLaStampa;

// The report and the program's services, as the printing module sees them.
class Documento final : public DocumentoStampa
{
public:
    explicit Documento(const ReportPreparato& report) : m_report(report) {}

    QString nome() const override { return m_report.nome(); }
    QPageLayout pagina() const override { return m_report.pagina(); }
    int numeroPagine() const override { return m_report.numeroPagine(); }
    bool disegna(QPainter& pittore, const QList<int>& pagine, const Avanzamento& avanzamento) const override
    {
        TelaPittore tela(pittore);
        return m_report.disegna(tela, pagine, avanzamento);
    }
    bool scriviPdf(const QString& file, const QList<int>& pagine,
                   const Avanzamento& avanzamento) const override
    {
        return m_report.scriviPdf(file, pagine, avanzamento);
    }
    [[noreturn]] void errore(const QString& testo) const override { throw ErroreReport(testo); }
    void duranteLaStampa(QProgressDialog& avanzamento) const override
    {
        if (g_duranteLaStampa)
            g_duranteLaStampa(avanzamento);
    }
    void massimizzaOgniVolta(QWidget* finestra) const override
    {
        Collocazione::massimizzaOgniVolta(finestra);
    }
    void esegui(QDialog& finestra) const override { FinestreModali::esegui(finestra); }

private:
    const ReportPreparato& m_report;
};

ModuloStampa& Modulo()
{
    QString motivo;
    ModuloStampa* modulo = Moduli::carica<ModuloStampa>("albografo-stampa", ALBOGRAFO_MODULO_STAMPA, motivo);
    if (!modulo)
        throw ErroreReport(QStringLiteral("impossibile stampare: %1.").arg(motivo));
    return *modulo;
}

} // namespace

bool Stampe::stampaSu(QPrinter& stampante, const ReportPreparato& report, QWidget* genitore)
{
    return Modulo().stampaSu(stampante, genitore, Documento(report));
}

bool Stampe::stampa(QWidget* genitore, const ReportPreparato& report)
{
    ModuloStampa& modulo = Modulo();
    const Documento documento(report);
    if (!g_prova)
        return modulo.stampa(genitore, documento);
    g_richieste.append({Tipo::Stampa, report.nome(), report.numeroPagine()});
    const QString scelta = g_risposte.isEmpty() ? QString() : g_risposte.takeFirst();
    if (scelta.isEmpty())
        return false;
    return modulo.stampaSuPdf(scelta, genitore, documento);
}

void Stampe::anteprima(QWidget* genitore, const ReportPreparato& report)
{
    ModuloStampa& modulo = Modulo();
    if (g_prova)
        g_richieste.append({Tipo::Anteprima, report.nome(), report.numeroPagine()});
    modulo.anteprima(genitore, Documento(report));
}

void Stampe::modalitaProva(bool attiva)
{
    g_prova = attiva;
    g_risposte.clear();
    g_richieste.clear();
    g_duranteLaStampa = nullptr;
}

void Stampe::impostaRispostaSuccessiva(const QString& filePdf)
{
    g_risposte.append(filePdf);
}

void Stampe::impostaDuranteLaStampa(std::function<void(QProgressDialog&)> azione)
{
    g_duranteLaStampa = std::move(azione);
}

QList<Stampe::Richiesta> Stampe::prendiRichieste()
{
    return std::exchange(g_richieste, {});
}
