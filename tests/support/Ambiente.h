#pragma once

#include "core/app/ImpostazioniFormato.h"
#include "core/storage/CartellaProgramma.h"
#include "core/storage/TSchedaFumetto.h"
#include "gui/app/Applicazione.h"
#include "gui/app/Finestre.h"
#include "gui/ui/Collocazione.h"
#include "gui/ui/DialoghiFile.h"
#include "gui/ui/FinestreModali.h"
#include "gui/ui/Messaggi.h"
#include "gui/ui/Stampe.h"
#include "support/FileProva.h"
#include "support/Messaggio.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A fresh program folder for one GUI test, with every message box, file
// dialog and modal window answered in advance instead of waited for. The
// program's single-instance windows are built the first time a test asks for
// them; a test of a window that needs none of them builds none. The
// formatting settings are in force from the start, as in the program, whose
// windows all apply them when they are created at start.
class Ambiente
{
public:
    Ambiente()
    {
        CartellaProgramma::imposta(m_cartella.path());
        Messaggi::modalitaProva(true);
        DialoghiFile::modalitaProva(true);
        FinestreModali::modalitaProva(true);
        Stampe::modalitaProva(true);
        ImpostazioniFormato::applica();
    }

    Finestre& finestre()
    {
        if (!m_finestre)
            m_finestre = std::make_unique<Finestre>();
        return *m_finestre;
    }
    QString percorso(const QString& nome) const { return m_cartella.filePath(nome); }

    // Writes cards with the given titles (and numbers 1, 2, …) as a collection file; those at the
    // positions in mancanti are missing issues.
    QString raccolta(const QString& nome, const QStringList& titoli, const QList<int>& mancanti = {}) const
    {
        QByteArray byte;
        for (int i = 0; i < titoli.size(); ++i) {
            TSchedaFumetto scheda;
            scheda.impostaTesto(Campo::Titolo, titoli[i]);
            scheda.impostaTesto(Campo::Numero, QString::number(i + 1));
            scheda.impostaTesto(Campo::Mancante,
                                mancanti.contains(i + 1) ? TSchedaFumetto::Si : TSchedaFumetto::No);
            byte.append(reinterpret_cast<const char*>(scheda.dati()), TSchedaFumetto::Dimensione);
        }
        const QString file = percorso(nome + QStringLiteral(".fum"));
        QFile uscita(file);
        if (uscita.open(QIODevice::WriteOnly | QIODevice::Truncate))
            uscita.write(byte);
        return file;
    }

    // The message boxes shown since the last call: kind, text and buttons.
    static QList<Messaggio> messaggi() { return PrendiMessaggi(); }

private:
    QTemporaryDir m_cartella;
    std::unique_ptr<Finestre> m_finestre;
};

// GUI tests run inside the program's own application object, so that its
// error handler is in place.
#define ALBOGRAFO_GUI_TEST_MAIN(Classe)                                                                      \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        Applicazione applicazione(argc, argv);                                                               \
        Classe prova;                                                                                        \
        return QTest::qExec(&prova, argc, argv);                                                             \
    }
