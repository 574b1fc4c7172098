// SKUs whose digits are written in another script: the shop's collation takes Persian,
// Arabic-Indic and ASCII digits as equal, in lookups and in its duplicate check alike.
#include "ShopFixture.h"
#include "sample-shop/OAuthSignature.h"

#include <string>
#include <vector>

namespace norvan::sampleshop {
namespace {

class ShopSkuDigitsTest : public ShopFixture {
  protected:
    void SetUp() override {
        startShop();
        shop().addProduct({{"id", 30}, {"name", "Goods (Persian digits)"}, {"sku", "کالا-۱۲"}});
        // The Persian Yeh, Arabic-Indic digits.
        shop().addProduct({{"id", 31}, {"name", "Black tea 450g"}, {"sku", "چای-٤٥٠"}});
        shop().addProduct({{"id", 32}, {"name", "Rose water"}, {"sku", "G-77"}});
    }

    httplib::Result lookUp(const std::string& sku) {
        return get("products?sku=" + percentEncode(sku));
    }
};

TEST_F(ShopSkuDigitsTest, ALookupTakesDigitsOfEveryScriptAsEqualButNotTheTwoYehs) {
    const struct {
        std::string sku;
        std::vector<long long> ids;
    } cases[] = {
        {"کالا-12", {30}},          // ASCII digits find Persian ones
        {"کالا-١٢", {30}},          // Arabic-Indic digits too
        {"کالا-1۲", {30}},          // scripts mixed within one SKU
        {"کالا-۱۲۳", {}},           // still an exact match
        {"g-۷۷", {32}},             // Persian digits find ASCII ones, letter case ignored too
        {"چای-450", {31}},          // Arabic-Indic digits stored
        {"چاي-450", {}},            // the Arabic Yeh stays another letter
        {"A-1,کالا-12", {10, 30}},  // in a list
    };
    for (const auto& c : cases) {
        const auto result = lookUp(c.sku);
        ASSERT_TRUE(result) << c.sku;
        std::vector<long long> ids;
        for (const auto& product : bodyOf(result)) ids.push_back(product["id"].get<long long>());
        EXPECT_EQ(ids, c.ids) << c.sku;
    }
    // The answer spells the SKU as stored.
    EXPECT_EQ(bodyOf(lookUp("کالا-12"))[0]["sku"], "کالا-۱۲");
}

TEST_F(ShopSkuDigitsTest, TheDuplicateCheckTakesDigitsOfEveryScriptAsEqual) {
    auto result = post(
        "products", R"json({"name":"Goods (ASCII digits)","type":"simple","sku":"کالا-12"})json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    EXPECT_EQ(
        result->body,
        R"({"code":"product_invalid_sku","message":"Invalid or duplicated SKU.","data":{"status":400,"resource_id":30,"unique_sku":"\u06a9\u0627\u0644\u0627-12-1"}})");

    result = put("products/11", R"({"sku":"G-۷۷"})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    EXPECT_EQ(bodyOf(result)["data"]["resource_id"], 32);

    result =
        post("products/batch",
             R"({"create":[{"name":"Goods","sku":"کالا-١٢"}],"update":[{"id":11,"sku":"g-٧٧"}]})");
    ASSERT_TRUE(result);
    const auto answer = bodyOf(result);
    EXPECT_EQ(answer["create"][0]["error"]["code"], "product_invalid_sku");
    EXPECT_EQ(answer["update"][0]["error"]["code"], "product_invalid_sku");
    EXPECT_EQ(shop().product(11)["sku"], "A-2");

    // A product's own SKU in other digits is no duplicate: the shop stores it as sent.
    result = put("products/30", R"({"sku":"کالا-12"})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(shop().product(30)["sku"], "کالا-12");
}

}  // namespace
}  // namespace norvan::sampleshop
