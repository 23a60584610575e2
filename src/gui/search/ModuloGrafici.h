#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The charts module, albografo-grafici, which alone links Qt's charts: the
// statistics window's bar charts, drawn from plain figures in the program's
// fonts and colours, which it is handed.
class ModuloGrafici
{
public:
    struct Stile
    {
        QFont titolo;
        QFont assi;
        QFont valori; // the counts beside the bars
        QColor scuro; // the title, the bars' outline and foot
        QColor testo; // the axes' labels and the counts
        QColor linee; // the axes
        QColor griglia;
    };

    // One bar per category, in the given order.
    struct Barre
    {
        QString titolo;
        QStringList categorie;
        QList<qreal> valori;
        // Horizontal bars grow to the right, their categories on the left.
        bool orizzontali = false;
        bool valoriVisibili = true;
        // The chart cuts labels that do not fit down to an ellipsis.
        bool tagliaCategorie = true;
        int angoloCategorie = 0;
    };

    // An empty chart, a child of genitore named nome.
    virtual QWidget* crea(QWidget* genitore, const QString& nome, const Stile& stile) = 0;
    // Shows the bars (none: the title alone) on a chart made by crea.
    virtual void mostra(QWidget* grafico, const Barre& barre, const Stile& stile) = 0;

protected:
    ~ModuloGrafici() = default;
};

// The module's factory function, found by name.
#define ALBOGRAFO_MODULO_GRAFICI "albografo_modulo_grafici"
