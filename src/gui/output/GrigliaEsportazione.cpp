#include "gui/output/GrigliaEsportazione.h"

#include "core/output/ModelloEsportazione.h"
#include "gui/ui/Aspetto.h"

#include <QHeaderView>

namespace {

constexpr QAbstractItemView::EditTriggers Modifiche =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

} // namespace

GrigliaEsportazione::GrigliaEsportazione(QWidget* pannello, const QString& nome, const QRect& posto,
                                         ModelloEsportazione* modello)
    : QTableView(pannello)
{
    setObjectName(nome);
    setGeometry(posto);
    setFont(Aspetto::verdana(12));
    setModel(modello);
    connect(modello, &QAbstractItemModel::modelReset, this, &GrigliaEsportazione::applicaLarghezze);

    // Every row as high as the others, set once for all: the view then finds
    // a row from its position by arithmetic, however many rows there are.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(ModelloEsportazione::AltezzaRiga);
    verticalHeader()->setDefaultSectionSize(ModelloEsportazione::AltezzaRiga);

    QHeaderView* intestazioni = horizontalHeader();
    intestazioni->setFont(Aspetto::verdana(12, true));
    intestazioni->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    intestazioni->setHighlightSections(false);
    intestazioni->setSectionsClickable(false);
    intestazioni->setSectionResizeMode(QHeaderView::Interactive);
    intestazioni->setStretchLastSection(false);
    applicaLarghezze();

    setAlternatingRowColors(true);
    Aspetto::coloriTabella(this);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(Modifiche);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Columns are several hundred pixels wide: scrolling by whole columns
    // would jump.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void GrigliaEsportazione::applicaLarghezze()
{
    for (int colonna = 0; colonna < model()->columnCount(); ++colonna)
        setColumnWidth(colonna,
                       model()->headerData(colonna, Qt::Horizontal, Qt::SizeHintRole).toSize().width());
}

void GrigliaEsportazione::confermaModifica()
{
    // The editor of a cell is what the view keeps as that cell's widget.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GrigliaEsportazione::consentiModifiche(bool consentite)
{
    setEditTriggers(consentite ? Modifiche : QAbstractItemView::NoEditTriggers);
}
