#include "shop/ProductList.h"

#include <gtest/gtest.h>

namespace norvan::shop {

void PrintTo(const ListedProduct& product, std::ostream* os) {
    *os << '{' << product.id.toStdString() << ' ' << product.sku.toStdString() << ' '
        << product.type.toStdString() << ' ' << product.parentId.toStdString() << '}';
}

namespace {

TEST(ProductList, EachProductsOwnMembersComeFromTheAnswer) {
    using Products = QList<ListedProduct>;
    const struct {
        const char* answer;
        std::optional<Products> products;
    } cases[] = {
        // The members of nested objects (images, categories, meta data) are not the product's.
        {R"([{"id": 345, "sku": "A-1", "images": [{"id": 9}], "categories": [{"id": 15}]},
             {"id": 346, "sku": "A-2", "meta_data": [{"id": 1, "key": "sku", "value": "X"}]}])",
         Products{{"345", "A-1", "", ""}, {"346", "A-2", "", ""}}},
        {R"([{"meta": {"id": 12, "sku": "X"}, "sku": "B-1", "id": 7}])",
         Products{{"7", "B-1", "", ""}}},
        // A variation found by its SKU, as the shop lists it.
        {R"([{"id":20,"type":"variation","sku":"SHIRT-S","parent_id":19,"_links":{"up":[{"href":"x"}]}}])",
         Products{{"20", "SHIRT-S", "variation", "19"}}},
        {R"([{"id":19,"type":"variable","sku":"SHIRT","parent_id":0,"variations":[20,21]}])",
         Products{{"19", "SHIRT", "variable", "0"}}},
        // Escapes as the shop's PHP writes them.
        {R"([{"id":23,"sku":"\u0686\u0627\u06cc-\u0633\u0628\u0632 \/1"}])",
         Products{{"23", QString::fromUtf8("چای-سبز /1"), "", ""}}},
        // Names and values with escapes, a character beyond the BMP.
        {R"([{"\u0073ku":"A\ud83d\ude00\/\"1\"","id":3}])",
         Products{{"3", QString::fromUtf8("A\xF0\x9F\x98\x80/\"1\""), "", ""}}},
        // Values of another type than the shop's are not taken.
        {R"([{"id": "12", "sku": 5, "parent_id": 1.5}, {"id": -4, "sku": null}])",
         Products{{"", "", "", ""}, {"-4", "", "", ""}}},
        {R"([{"id": 9223372036854775808, "sku": "Big"}])", Products{{"", "Big", "", ""}}},
        {R"([7, "x", [{"id": 1}], {"id": 2}])", Products{{"2", "", "", ""}}},
        {"[]", Products{}},
        {R"({"id": 5, "sku": "A"})", Products{}},
        {R"({"code":"woocommerce_rest_cannot_view","message":"x"})", Products{}},
        // Not JSON: a page in front of the shop, a cut answer (more in JsonReadingRulesTest).
        {"<html><body>Maintenance</body></html>", std::nullopt},
        {R"([{"id": 345, "sku": "A"}, {"id": )", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readProductList(QByteArray(c.answer)), c.products) << c.answer;
    }
}

// What a product holds of the members a product line writes, for a product and a variation alike
// (a variation may take its stock from its product: "parent").
TEST(ProductList, TheValuesAProductHoldsAreReadAsTheAnswerGivesThem) {
    const std::optional<QList<ListedProduct>> products = readProductList(QByteArray(R"([
        {"id": 1, "stock_quantity": 40, "manage_stock": true, "tax_status": "taxable",
         "weight": "0.5", "regular_price": "155000", "sale_price": ""},
        {"id": 2, "type": "variation", "stock_quantity": null, "manage_stock": "parent",
         "weight": "", "regular_price": "1.50", "sale_price": "1", "tax_status": "none"},
        {"id": 3, "stock_quantity": 2.5, "manage_stock": false, "weight": {"value": 1}},
        {"id": 4, "meta_data": [{"stock_quantity": 9}]}
    ])"));
    ASSERT_TRUE(products);
    ASSERT_EQ(products->size(), 4);
    EXPECT_EQ(products->at(0).held,
              (HeldValues{"40", "true", "taxable", "0.5", "155000", QString("")}));
    EXPECT_EQ(products->at(1).held, (HeldValues{"null", "parent", "none", "", "1.50", "1"}));
    EXPECT_EQ(products->at(2).held,
              (HeldValues{"2.5", "false", std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(products->at(3).held, HeldValues{});
}

}  // namespace
}  // namespace norvan::shop
