// The orders page: reading one order, mapping its fields, exporting it to the accounting
// program.
#include "ListItems.h"
#include "OrderExportControls.h"
#include "TfMain.h"
#include "orders/FieldMapping.h"
#include "orders/OrderRun.h"
#include "settings/MappingLists.h"
#include "settings/OrderJournal.h"
#include "settings/SettingsDatabase.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <optional>

namespace norvan::app {

namespace {

// Appends the field selected in `fields` to `mapped` unless it is there already (letter case
// disregarded).
void mapSelectedField(const QListWidget& fields, QListWidget& mapped) {
    // When nothing is selected in `fields` there is no value, so nothing is mapped.
    const std::optional<QString> field = selectedText(fields);
    if (!field) return;
    QStringList entries = listItems(mapped);
    // `mapField` gets a local copy of the mapped entries, so whatever it does to that copy is
    // dropped. The widget gains the field only when `mapField` answers true.
    if (orders::mapField(entries, *field)) mapped.addItem(*field);
}

void unmapSelectedField(QListWidget& mapped) {
    // A row below zero means no selection. `takeItem` hands the item over, so it is deleted here
    // or it would leak.
    const int row = selectedRow(mapped);
    if (row >= 0) delete mapped.takeItem(row);
}

}  // namespace

void TfMain::btnextractOrdersClick() {
    const std::optional<QString> orderId = selectedText(*lstOrder);
    // Returning before the guard exists leaves the page showing the earlier extraction untouched.
    if (!orderId) return;
    // A fault part way leaves the rows and fields read up to it; they are shown all the same.
    const auto show = qScopeGuard([this] { showExtractedOrder(); });
    // `extractOrder` fills `extractedOrder_` in place. The guard above shows it both on return and
    // while an error passes on to `runGuarded` or a calling run.
    orders::extractOrder(shopConnection(), edtOrderRes->text(), *orderId, edtTitleWebItem->text(),
                         extractedOrder_);
}

void TfMain::showExtractedOrder() {
    // Rebuilds the grid and both field lists from `extractedOrder_`. The mapped lists
    // `lstHeadToDexar` and `lstItemToDexar` are left as they are.
    vleOrderValue->setList(extractedOrder_.rows);
    lstOrderHField->clear();
    lstOrderHField->addItems(extractedOrder_.headerFields);
    lstOrderItemField->clear();
    lstOrderItemField->addItems(extractedOrder_.itemFields);
    // The count changes only with an extraction that completed.
    if (extractedOrder_.itemCount)
        edtCountItem->setText(QString::number(*extractedOrder_.itemCount));
}

void TfMain::lstOrderHFieldDblClick() {
    mapSelectedField(*lstOrderHField, *lstHeadToDexar);
}

void TfMain::lstOrderItemFieldDblClick() {
    mapSelectedField(*lstOrderItemField, *lstItemToDexar);
}

void TfMain::lstHeadToDexarDblClick() {
    unmapSelectedField(*lstHeadToDexar);
}

void TfMain::lstItemToDexarDblClick() {
    unmapSelectedField(*lstItemToDexar);
}

void TfMain::Button8Click() {
    // `openSettingsDatabase` throws when the database is not open, so no message is shown and the
    // error reaches the caller instead.
    const bool stored = openSettingsDatabase().saveOrderMapping(
        settings::orderMappingText(listItems(*lstHeadToDexar)),
        settings::orderMappingText(listItems(*lstItemToDexar)));
    if (stored) showMessage(QStringLiteral("Saved!"));
}

void TfMain::btnToDexarAndChangeOrdersClick() {
    // Run by hand through `recordRun`, so a click while another order run holds its slot does not
    // start this one.
    recordRun(RunKind::Orders, RunMode::ByHand, &TfMain::exportExtractedOrder);
}

void TfMain::exportExtractedOrder(RunRecord& record, orders::OrderRunCounts& counts) {
    // The rows and both mapping lists are read once here, at the start of the export. The item
    // count is the text `edtCountItem` shows.
    const orders::OrderFileSource source{.rows = extractedOrder_.rows,
                                         .headFields = listItems(*lstHeadToDexar),
                                         .itemFields = listItems(*lstItemToDexar),
                                         .itemTitle = edtTitleWebItem->text(),
                                         .itemCountText = edtCountItem->text()};
    // The order id comes from the extracted order, not from `lstOrder`, whose selection may have
    // moved since extraction.
    const orders::StatusChange change{.connection = shopConnection(),
                                      .orderRes = edtOrderRes->text(),
                                      .orderId = extractedOrder_.orderId,
                                      .statusAz = edtStatusAz->text(),
                                      .statusTo = edtStatusTo->text()};
    OrderExportControls window(*mLogs, *mFac, record);
    // Any failure, opening the journal included, counts as one failed order and is raised again so
    // that `recordRun` ends the run with it.
    try {
        settings::OrderJournal journal(openSettingsDatabase());
        counts.add(
            orders::exportOrder(source, change, appPath_, environment_.clock, journal, window));
    } catch (...) {
        ++counts.failed;
        throw;
    }
}

}  // namespace norvan::app
