// The orders page against the sample shop: extraction, field mapping, export.
#include "ShopWindowFixture.h"
#include "app/ListItems.h"
#include "common/Error.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace norvan::app {
namespace {

// The order file of the fixed clock every window test sees.
const QString kOrderFile = QStringLiteral("Orders/Order_2024-03-05 14-07-09.ecom");

class OrdersPageTest : public ShopWindowFixture {
  protected:
    // The window with the shop's processing orders listed and order `id` extracted.
    TfMain& extractedWindow(const settings::SettingsRow& row, const QString& id) {
        TfMain& fMain = startShopWindow(row);
        // Listing has to come first so that lstOrder holds the ids that select searches;
        // extraction then reads the order selected.
        fMain.btnGetOrdersClick();
        select(*fMain.lstOrder, id);
        fMain.btnextractOrdersClick();
        return fMain;
    }

    QStringList orderFiles() const {
        // Only plain files, sorted by name; an empty list shows that an export wrote no order
        // file.
        return QDir(folder.filePath("Orders")).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(OrdersPageTest, ExtractMapSaveAndExportOneOrder) {
    settings::SettingsRow row = shopSettings();
    // Seeding the mapping with "TOTAL" is what makes the later double click on "total" a
    // duplicate.
    row.ordParams = QStringLiteral("TOTAL;");
    TfMain& fMain = extractedWindow(row, QStringLiteral("15"));

    EXPECT_EQ(fMain.vleOrderValue->list().value(QStringLiteral("id")), "15");
    EXPECT_EQ(fMain.vleOrderValue->list().value(QStringLiteral("line_items[1].sku")), "A-2");
    EXPECT_TRUE(listItems(*fMain.lstOrderHField).contains(QStringLiteral("billing.first_name")));
    EXPECT_EQ(listItems(*fMain.lstOrderItemField).count(QStringLiteral("sku")), 2);
    EXPECT_EQ(fMain.edtCountItem->text(), "2");

    // Mapping refuses an entry that is there already, letter case disregarded.
    doubleClick(*fMain.lstOrderHField, QStringLiteral("id"));
    doubleClick(*fMain.lstOrderHField, QStringLiteral("total"));
    doubleClick(*fMain.lstOrderHField, QStringLiteral("id"));
    // "id" is added, "total" is refused because "TOTAL" is present, and the second "id" is refused
    // as already mapped.
    EXPECT_EQ(listItems(*fMain.lstHeadToDexar), QStringList({"TOTAL", "id"}));
    // Double-clicking a mapped entry removes it, so "total" can then be added and the header list
    // becomes id, total.
    doubleClick(*fMain.lstHeadToDexar, QStringLiteral("TOTAL"));
    doubleClick(*fMain.lstOrderHField, QStringLiteral("total"));
    // The last argument picks one of the two "sku" rows, one per line item; the second click is
    // refused, leaving one "sku" in the item mapping.
    doubleClick(*fMain.lstOrderItemField, QStringLiteral("sku"), 0);
    doubleClick(*fMain.lstOrderItemField, QStringLiteral("sku"), 1);
    doubleClick(*fMain.lstOrderItemField, QStringLiteral("quantity"));
    doubleClick(*fMain.lstOrderItemField, QStringLiteral("name"));
    doubleClick(*fMain.lstItemToDexar, QStringLiteral("name"));
    EXPECT_EQ(listItems(*fMain.lstHeadToDexar), QStringList({"id", "total"}));
    EXPECT_EQ(listItems(*fMain.lstItemToDexar), QStringList({"sku", "quantity"}));

    fMain.btnToDexarAndChangeOrders->click();

    EXPECT_TRUE(boxes.errors().empty()) << boxes.errorTexts().join('|').toStdString();
    // The header line holds the mapped header values in their order between "^" marks, joined by
    // "&" (id 15, total 880000). Each item line follows as sku&quantity, and every line ends with
    // CRLF.
    const QByteArray expected("^15&880000^\r\nA-1&2\r\nA-2&1\r\n");
    EXPECT_EQ(folder.readBytes(kOrderFile), expected);
    EXPECT_EQ(fMain.mFac->text(), QString::fromLatin1(expected));
    EXPECT_EQ(orderStatus(15), "completed");
    EXPECT_EQ(fMain.mLogs->lines().mid(fMain.mLogs->lineCount() - 2),
              QStringList({"---Changing status order:  15 //Az:  processing To:  completed",
                           "---Update status /\"ORDER\"\\ successfully."}));

    // Button8 stores the mapping in the settings; the fresh window opened below must load the same
    // two lists back.
    fMain.Button8->click();
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, "Saved!");

    TfMain& next = startWindow();
    EXPECT_EQ(listItems(*next.lstHeadToDexar), QStringList({"id", "total"}));
    EXPECT_EQ(listItems(*next.lstItemToDexar), QStringList({"sku", "quantity"}));
}

TEST_F(OrdersPageTest, ExportChangesTheExtractedOrderNotTheSelectedOne) {
    settings::SettingsRow row = shopSettings();
    row.ordParams = QStringLiteral("id;");
    TfMain& fMain = extractedWindow(row, QStringLiteral("16"));
    // Changing the selection after extraction must not redirect the export: order 16 is written
    // and updated, 17 stays processing, and the last request is the PUT to orders/16/.
    select(*fMain.lstOrder, QStringLiteral("17"));

    fMain.btnToDexarAndChangeOrdersClick();

    EXPECT_TRUE(folder.readBytes(kOrderFile).startsWith("^16^\r\n"));
    EXPECT_EQ(orderStatus(16), "completed");
    EXPECT_EQ(orderStatus(17), "processing");
    EXPECT_EQ(shop.requests().back().target, "/wp-json/wc/v3/orders/16/");
}

TEST_F(OrdersPageTest, FailedExtractionShowsWhatItReadAndExportsNothing) {
    TfMain& fMain = extractedWindow(shopSettings(), QStringLiteral("15"));
    ASSERT_EQ(fMain.edtCountItem->text(), "2");

    // The item title names an object: the rows are read, the count fails.
    fMain.edtTitleWebItem->setText(QStringLiteral("billing"));
    select(*fMain.lstOrder, QStringLiteral("16"));
    EXPECT_THROW(fMain.btnextractOrdersClick(), Error);

    EXPECT_EQ(fMain.vleOrderValue->list().value(QStringLiteral("id")), "16");
    EXPECT_TRUE(listItems(*fMain.lstOrderItemField).contains(QStringLiteral("first_name")));
    EXPECT_EQ(fMain.edtCountItem->text(), "2");  // the count of the order read before

    fMain.btnToDexarAndChangeOrders->click();

    // With the item count unread, the export stops at this error box before writing a file or
    // touching the order's status.
    EXPECT_EQ(boxes.errorTexts(), QStringList("List index out of bounds (-1)"));
    EXPECT_TRUE(orderFiles().isEmpty());
    EXPECT_EQ(orderStatus(16), "processing");
}

TEST_F(OrdersPageTest, NothingSelectedOrNoSettingsRowDoesNothing) {
    // Without a shop settings row and with nothing selected, every action has to return quietly:
    // no box, no message and no request to the shop.
    TfMain& fMain = startWindow();
    fMain.lstOrder->addItem(QStringLiteral("15"));
    fMain.btnextractOrders->click();
    fMain.Button8->click();
    // A null item checks that both double-click handlers ignore it.
    for (QListWidget* list : {fMain.lstOrderHField, fMain.lstHeadToDexar})
        emit list->itemDoubleClicked(nullptr);

    EXPECT_TRUE(boxes.errors().empty()) << boxes.errorTexts().join('|').toStdString();
    EXPECT_TRUE(boxes.messages().empty());
    EXPECT_EQ(fMain.vleOrderValue->list().count(), 0);
    EXPECT_TRUE(shop.requests().empty());
}

}  // namespace
}  // namespace norvan::app
