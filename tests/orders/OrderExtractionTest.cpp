/*
 * Checks GetWooCommerceOrdersValue, which reads an order's JSON into an ExtractedOrder. It fills
 * rows of "path=value" entries and splits the field names into header and item lists, depending on
 * whether a field's path contains the item title. It also sets the item count of the array at the
 * title and the order id. The tests cover the worked example, how numbers and strings are written,
 * title matching, what stays after each kind of failure, the size limit and the id fallback.
 */
#include "OrderFixtures.h"
#include "orders/OrderExtraction.h"
#include "support/ExpectError.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace norvan::orders {
namespace {

using test::kWorkedExampleOrder;

// Passes "1" as the requested id. flattenInto passes "999" and fills an order the caller owns, so
// a failure can be checked against an order filled earlier.
ExtractedOrder flattened(const QString& json, const QString& title = QStringLiteral("line_items")) {
    ExtractedOrder order;
    GetWooCommerceOrdersValue(json.toUtf8(), QStringLiteral("1"), title, order);
    return order;
}

void flattenInto(const QString& json, const QString& title, ExtractedOrder& order) {
    GetWooCommerceOrdersValue(json.toUtf8(), QStringLiteral("999"), title, order);
}

TEST(GetWooCommerceOrdersValue, FlattensTheWorkedExample) {
    const ExtractedOrder order = flattened(kWorkedExampleOrder);
    EXPECT_EQ(
        order.rows.rows(),
        QStringList({"id=727", "status=processing", "total=29.35", "billing.first_name=Sara",
                     "billing.city=Shiraz", "line_items[0].id=315", "line_items[0].name=Cup",
                     "line_items[0].quantity=2", "line_items[0].price=3.5",
                     "line_items[0].meta_data[0].id=1", "line_items[0].meta_data[0].key=color",
                     "line_items[0].meta_data[0].value=red", "line_items[1].id=316",
                     "line_items[1].name=Tray", "line_items[1].quantity=1",
                     "line_items[1].price=10"}));
    // A key gets a field even when it makes no row, as with prices_include_tax, date_paid, the
    // "billing" container and the order's empty meta_data.
    EXPECT_EQ(order.headerFields,
              QStringList({"id", "status", "total", "prices_include_tax", "date_paid", "billing",
                           "billing.first_name", "billing.city", "meta_data"}));
    // Item fields repeat per item: "id" appears three times, once for each item and once for the
    // meta_data entry. The title key "line_items" heads the list.
    EXPECT_EQ(order.itemFields,
              QStringList({"line_items", "id", "name", "quantity", "price", "meta_data", "id",
                           "key", "value", "id", "name", "quantity", "price"}));
    EXPECT_EQ(order.itemCount, 2);
    EXPECT_EQ(order.orderId, "727");
}

// Numbers are written with at most 15 significant digits. 1.23456789012345678 becomes
// 1.23456789012346, and -0.0 becomes 0. Exponent form with "E" is used below 0.0001 and from 1E15
// up. Integers that fit in 64 bits stay exact. Strings keep their text, with separators and line
// breaks as they are.
TEST(GetWooCommerceOrdersValue, ValueTexts) {
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        {"10.0", "10"},
        {"3.50", "3.5"},
        {"0.1", "0.1"},
        {"-2.25", "-2.25"},
        {"1e20", "1E20"},
        {"1E15", "1E15"},
        {"123456789012345.0", "123456789012345"},
        {"0.0001", "0.0001"},
        {"0.00001", "1E-5"},
        {"-2.5e-7", "-2.5E-7"},
        {"1.23456789012345678", "1.23456789012346"},
        {"-0.0", "0"},
        {"9223372036854775807", "9223372036854775807"},  // still a 64-bit integer
        {"9223372036854775808", "9.22337203685478E18"},  // beyond it: a float
        {"-12", "-12"},
        {R"("3.50")", "3.50"},  // a string keeps its text
        {R"(" a=b&c^d;\r\ne ")", " a=b&c^d;\r\ne "},
        {R"("2024-05-17T10:00:00")", "2024-05-17T10:00:00"},
        {R"("\u06F2\u06F5 \"q\" \\")", "\u06F2\u06F5 \"q\" \\"},
    };
    for (const auto& c : cases) {
        const ExtractedOrder order =
            flattened(QStringLiteral(R"({"line_items": [], "v": %1})").arg(c.json));
        EXPECT_EQ(order.rows.value(QStringLiteral("v")), QString::fromUtf8(c.text)) << c.json;
    }
}

TEST(GetWooCommerceOrdersValue, ItemTitleIsACaseSensitiveSubstringOfThePath) {
    const struct {
        const char* title;
        qsizetype itemFieldCount;  // the worked example's line_items claim 13 keys
        const char* countError;
    } cases[] = {
        {"line_items", 13, nullptr},
        {"items", 13, "Value 'items' not found"},
        {"Line_items", 0, "Value 'Line_items' not found"},
        {"meta_data", 5, nullptr},  // the order's own empty meta_data: 0 items
        {"", 0, "Conversion from object to array is not supported"},
    };
    // The title moves fields between the two lists but never changes their total of 22 or the 16
    // rows. "items" matches as a substring of the field paths, yet the count needs the exact path.
    // "Line_items" matches nothing because case counts, and an empty title matches no path either.
    // "meta_data" claims 5 fields: the order's own meta_data, the item's meta_data and its id, key
    // and value. Its count is 0 items.
    for (const auto& c : cases) {
        ExtractedOrder order;
        const QString failure = testing::thrownMessage([&] {
                                    flattenInto(kWorkedExampleOrder, c.title, order);
                                }).value_or(QStringLiteral("(no error)"));
        EXPECT_EQ(order.itemFields.size(), c.itemFieldCount) << c.title;
        EXPECT_EQ(order.itemFields.size() + order.headerFields.size(), 22) << c.title;
        EXPECT_EQ(order.rows.count(), 16) << c.title;
        EXPECT_EQ(failure, c.countError ? c.countError : "(no error)") << c.title;
    }
}

// Each case starts from the worked example with 2 items. After the error, rows and fields hold
// only what was read up to it. For "line_items[", the key line_items is a header field, because
// the title is not a substring of its path.
TEST(GetWooCommerceOrdersValue, FailureKeepsWhatWasReadAndThePreviousCount) {
    const struct {
        QString json;
        const char* title;
        const char* message;
        QStringList rows;
        QStringList headerFields;
        QStringList itemFields;
    } cases[] = {
        {"Error: Not Found /",
         "line_items",
         "Unexpected character encountered while parsing value: E. Path '', line 1, position 1.",
         {},
         {},
         {}},
        {"", "line_items", "Value 'line_items' not found", {}, {}, {}},
        {R"({"id": 5, "status": "x", "line_items": [{"id": 6, "name": )",
         "line_items",
         "Unexpected end when reading JSON. Path 'line_items[0].name', line 1, position 58.",
         {"id=5", "status=x", "line_items[0].id=6"},
         {"id", "status"},
         {"line_items", "id", "name"}},
        {R"({"id": 5, "items": {"a": 1}})",
         "items",
         "Conversion from object to array is not supported",
         {"id=5", "items.a=1"},
         {"id"},
         {"items", "a"}},
        {R"({"id": 5, "line_items": []})",
         "line_items[",
         "Path ended with an open bracket",
         {"id=5"},
         {"id", "line_items"},
         {}},
        {R"({"id": 5, "a": )" + QString(100000, u'['),
         "line_items",
         "The JSON text is nested deeper than 512 levels.",
         {"id=5"},
         {"id", "a"},
         {}},
    };
    for (const auto& c : cases) {
        ExtractedOrder order = flattened(kWorkedExampleOrder);
        // Only the first 80 characters label a failure, which keeps the deeply nested text out of
        // the output.
        const std::string json = c.json.left(80).toStdString();
        EXPECT_ERROR(flattenInto(c.json, c.title, order), c.message) << json;
        EXPECT_EQ(order.rows.rows(), c.rows) << json;
        EXPECT_EQ(order.headerFields, c.headerFields) << json;
        EXPECT_EQ(order.itemFields, c.itemFields) << json;
        EXPECT_EQ(order.itemCount, 2) << json;  // the order extracted before
        EXPECT_EQ(order.orderId, "") << json;   // no longer the order extracted before
    }
}

// Every row and field entry repeats the names of all the containers above it: under one long
// name, a text of 100 KB would make rows of 100 MB.
TEST(GetWooCommerceOrdersValue, RefusesATextWhoseRowsWouldGrowOutOfProportion) {
    // That makes 10000 members under a name of 5000 characters. Every row under it carries that
    // name, so the rows would reach about 50 million characters, far over the limit of 1048576.
    const QString members = QStringLiteral(R"("a": 1, )").repeated(10000);
    const QString text = QStringLiteral(R"({"id": 5, ")") + QString(5000, u'n') +
                         QStringLiteral(R"(": {)") + members + QStringLiteral(R"("z": 2}})");
    ExtractedOrder order;
    EXPECT_ERROR(flattenInto(text, QStringLiteral("line_items"), order),
                 "The order is too large to read: its rows and fields would hold more than "
                 "1048576 characters.");
    // Reading stops once the limit is passed, so only the rows read before it remain.
    EXPECT_LT(order.rows.count(), 200);
}

// The text has no "id", so orderId falls back to the requested 727, while the count still comes
// from the one-element array.
TEST(GetWooCommerceOrdersValue, OrderWithoutIdKeepsTheRequestedId) {
    ExtractedOrder order;
    GetWooCommerceOrdersValue(QByteArray(R"({"number": "A-1", "line_items": [{"id": 9}]})"),
                              QStringLiteral("727"), QStringLiteral("line_items"), order);
    EXPECT_EQ(order.orderId, "727");
    EXPECT_EQ(order.itemCount, 1);
}

}  // namespace
}  // namespace norvan::orders
