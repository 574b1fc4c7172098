/*
 * Checks batchItemResults, which reads a batch answer of the shop for one action and a number of
 * items. It gives nothing unless the answer is an object whose list under the action's name holds
 * exactly that many objects. Each item then gives a line: "201 <action> product." when it has no
 * "error" member, otherwise "Error: " and its message. Each item also gives a FailedAnswer in
 * itemFailures.
 */
#include "shop/ProductBatch.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace norvan::shop {
namespace {

// The nullopt rows cover a list under another action, too few items, a non-object item, an object
// instead of a list, a top-level list and HTML. In each, no partial result is given.
TEST(ProductBatch, ItemResultsComeOnlyFromTheListOfTheActionWithOneObjectPerItem) {
    const QString updated = QStringLiteral("201 update product.");
    const struct {
        const char* answer;
        BatchAction action;
        qsizetype items;
        std::optional<QStringList> results;
    } cases[] = {
        {R"({"update":[{"id":1,"sku":"A"},{"id":2,"error":{"code":"c","message":"Invalid ID."}}]})",
         BatchAction::Update, 2, QStringList{updated, "Error: Invalid ID."}},
        {R"({"create":[{"id":0,"error":{"code":"c"}}]})", BatchAction::Create, 1,
         QStringList{"Error: "}},
        {R"({"create":[{"id":7}]})", BatchAction::Create, 1, QStringList{"201 create product."}},
        {R"({"update":[{"id":1}]})", BatchAction::Create, 1, std::nullopt},
        {R"({"update":[{"id":1}]})", BatchAction::Update, 2, std::nullopt},
        {R"({"update":[{"id":1},7]})", BatchAction::Update, 2, std::nullopt},
        {R"({"update":{"id":1}})", BatchAction::Update, 1, std::nullopt},
        {R"([{"id":1}])", BatchAction::Update, 1, std::nullopt},
        {"<html>", BatchAction::Update, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<BatchResult> result =
            batchItemResults(QByteArray(c.answer), c.action, c.items);
        EXPECT_EQ(result ? std::optional(result->itemResults) : std::nullopt, c.results)
            << c.answer;
    }
}

// The first item holds "error" only as a meta_data key; it is not an error member of the item, so
// the item counts as done.
TEST(ProductBatch, ARefusedItemKeepsWhatTheShopSaidOfIt) {
    // Sample answers of the shop: the second item's message as written for a web page.
    const QByteArray answer =
        R"({"update":[{"id":10,"name":"T","meta_data":[{"id":3,"key":"error","value":"x"}]},)"
        R"({"id":21,"error":{"code":"woocommerce_rest_invalid_product_id","message":"To )"
        R"(manipulate product variations you should use the \/products\/&lt;product_id&gt;\/)"
        R"(variations\/&lt;id&gt; endpoint.","data":{"status":404}}},)"
        R"({"id":999999,"error":{"code":"woocommerce_rest_product_invalid_id",)"
        R"("message":"Invalid ID.","data":{"status":400}}},{"id":7,"error":"x"}]})";

    const std::optional<BatchResult> result = batchItemResults(answer, BatchAction::Update, 4);

    ASSERT_TRUE(result);
    // The result line unescapes "\/" but leaves the entities as written, unlike the FailedAnswer
    // of the same item.
    EXPECT_EQ(result->itemResults.at(1),
              "Error: To manipulate product variations you should use the "
              "/products/&lt;product_id&gt;/variations/&lt;id&gt; endpoint.");
    // A successful item gets a default FailedAnswer. A refused one takes its status from
    // error.data.status and its decoded message. The last item's "error" is a string, not an
    // object, so it gives status 0 and empty fields.
    const QList<FailedAnswer> failures = {
        {},
        {404, "woocommerce_rest_invalid_product_id",
         "To manipulate product variations you should use the "
         "/products/<product_id>/variations/<id> endpoint."},
        {400, "woocommerce_rest_product_invalid_id", "Invalid ID."},
        {0, "", ""}};
    EXPECT_EQ(result->itemFailures, failures);
    // An error that is not an object still marks the item as failed, with an empty message.
    EXPECT_EQ(result->itemResults.at(3), "Error: ");
}

}  // namespace
}  // namespace norvan::shop
