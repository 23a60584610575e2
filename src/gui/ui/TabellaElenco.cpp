/*
 * Sets up a table view over the given model. Cells cannot be edited and one whole row is selected
 * at a time. Rows have a fixed height and no row header. Column headers are bold and resizable,
 * and the last one stretches.
 */
#include "gui/ui/TabellaElenco.h"

#include "gui/ui/Aspetto.h"

#include <QHeaderView>

namespace {

// Row height in pixels, set as both the minimum and the default size, so every row is exactly this
// tall.
constexpr int AltezzaRiga = 22;

} // namespace

TabellaElenco::TabellaElenco(QWidget* pannello, const QString& nome, QAbstractItemModel* modello,
                             const QRect& posto)
    : QTableView(pannello)
{
    setObjectName(nome);
    setGeometry(posto);
    setModel(modello);
    setFont(Aspetto::verdana(12));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTextElideMode(Qt::ElideRight);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->hide();
    // Fixed mode stops the user from resizing rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(AltezzaRiga);
    verticalHeader()->setDefaultSectionSize(AltezzaRiga);
    QHeaderView* intestazioni = horizontalHeader();
    intestazioni->setFont(Aspetto::verdana(12, true));
    intestazioni->setHighlightSections(false);
    intestazioni->setSectionResizeMode(QHeaderView::Interactive);
    // The last column takes whatever width the interactive columns leave.
    intestazioni->setStretchLastSection(true);
    Aspetto::coloriTabella(this);
}
