/*
 * Checks how one semicolon-separated product line becomes the shop's JSON body and how held shop
 * values are matched against it. Each case parses the line with readLineFields, turns the fields
 * into LineValues with lineValues, then builds the body with productBody or batchItemBody and
 * compares its compact text byte for byte, so member order matters. The expected bodies show the
 * field order: SKU, stock, tracked flag, weight, regular price, sale price, tax flag; anything
 * after the seventh field is ignored. holdsValues is checked by changing one held value at a time.
 */
#include "products/ProductBody.h"
#include "products/ProductRows.h"
#include "support/ExpectError.h"

#include <gtest/gtest.h>

namespace norvan::products {
namespace {

// Passes the line's own parsed SKU as the shop spelling, so these bodies always repeat the line's
// SKU.
QByteArray bodyOfLine(const char* line) {
    const ProductLineFields fields = readLineFields(QString::fromUtf8(line));
    return productBody(lineValues(fields), *fields.sku).compactText();
}

struct BodyCase {
    const char* line;
    const char* body;
};

// Lets gtest name a failing case by its input line alone instead of dumping the struct's bytes.
void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.line;
}

class ProductBodyOfLine : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ProductBodyOfLine, HasMembersInOrderWithTheirTypes) {
    EXPECT_EQ(bodyOfLine(GetParam().line), QByteArray(GetParam().body));
}

// The expected bodies show a seventh field of 0 gives "taxable" and 1 or yes gives "none". A
// non-tracking third field writes stock_quantity null whatever the second field holds. With both
// prices empty the regular price becomes "0"; beside a sale price it stays empty.
INSTANTIATE_TEST_SUITE_P(
    ProductLines, ProductBodyOfLine,
    ::testing::Values(
        BodyCase{"A-100;12;true;0.5;150000;;0;Blue",
                 R"({"sku":"A-100","stock_quantity":12,"manage_stock":true,"tax_status":"taxable",)"
                 R"("weight":"0.5","regular_price":"150000","sale_price":""})"},
        // An untracked stock stays untracked in the shop.
        BodyCase{"A-101;5;0;1.2;90000;85000;1",
                 R"({"sku":"A-101","stock_quantity":null,"manage_stock":false,"tax_status":"none",)"
                 R"("weight":"1.2","regular_price":"90000","sale_price":"85000"})"},
        BodyCase{"A-7;-3;1;0.2;;;0",
                 R"({"sku":"A-7","stock_quantity":-3,"manage_stock":true,"tax_status":"taxable",)"
                 R"("weight":"0.2","regular_price":"0","sale_price":""})"},
        BodyCase{"A-8;+2147483647;1;0.2;;500;0",
                 R"({"sku":"A-8","stock_quantity":2147483647,"manage_stock":true,)"
                 R"("tax_status":"taxable","weight":"0.2","regular_price":"","sale_price":"500"})"},
        // An untracked stock needs no quantity.
        BodyCase{"A-9;n/a;0;1;10;;yes",
                 R"({"sku":"A-9","stock_quantity":null,"manage_stock":false,"tax_status":"none",)"
                 R"("weight":"1","regular_price":"10","sale_price":""})"}));

// The body names the product by the shop's own spelling of its SKU; the rest is the line's.
TEST(ProductBody, NamesTheSkuAsTheShopSpellsIt) {
    // The line spells the SKU in capitals.
    const ProductLineFields fields =
        readLineFields(QStringLiteral("RWB-CASE;12;true;0.5;150000;;0"));
    // The shop's spelling "RWB-Case" replaces the line's; every other member still comes from the
    // line.
    EXPECT_EQ(productBody(lineValues(fields), QStringLiteral("RWB-Case")).compactText(),
              QByteArray(R"({"sku":"RWB-Case","stock_quantity":12,"manage_stock":true,)"
                         R"("tax_status":"taxable","weight":"0.5","regular_price":"150000",)"
                         R"("sale_price":""})"));
    // The id arrives as text "7" and is written first as the JSON number 7.
    EXPECT_EQ(batchItemBody(QStringLiteral("7"), lineValues(fields), QStringLiteral("RWB-Case"))
                  .compactText(),
              QByteArray(R"({"id":7,"sku":"RWB-Case","stock_quantity":12,"manage_stock":true,)"
                         R"("tax_status":"taxable","weight":"0.5","regular_price":"150000",)"
                         R"("sale_price":""})"));
}

class ProductBodyQuantity : public ::testing::TestWithParam<const char*> {};

TEST_P(ProductBodyQuantity, NotA32BitWholeNumberIsAnError) {
    const QString quantity = QString::fromUtf8(GetParam());
    // The quantity is quoted in the line so that an empty value or a trailing blank reaches
    // lineValues unchanged; the error names it without the quotes.
    EXPECT_ERROR(lineValues(readLineFields(QStringLiteral("A-1;\"%1\";1;0.5;10;;0").arg(quantity))),
                 QStringLiteral("'%1' is not a valid integer value").arg(quantity));
}

// 2147483648 and -2147483649 lie one step past each end of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(StockQuantities, ProductBodyQuantity,
                         ::testing::Values("12.5", "12.000", "", "1e3", "12 ", "-", "0x1F",
                                           "2147483648", "-2147483649", "\xDB\xB1\xDB\xB2"));

// What the shop holds against what a line writes: the line "A-1;40;true;0.5;155000;;0" writes
// stock 40, tracked, taxable, weight 0.5, regular price 155000 and no sale price.
TEST(HoldsValues, ComparesNumbersAsNumbersAndTextExactly) {
    const LineValues line = lineValues(readLineFields(QStringLiteral("A-1;40;true;0.5;155000;;0")));
    // Holds exactly what the line writes; an empty sale price is held as an empty string.
    const shop::HeldValues same{"40", "true", "taxable", "0.5", "155000", QString("")};
    const struct {
        const char* what;
        // A pointer to member picks the one HeldValues field each case overrides.
        std::optional<QString> shop::HeldValues::*member;
        std::optional<QString> held;
        bool holds;
    } cases[] = {
        {"as written", &shop::HeldValues::weight, "0.5", true},
        {"trailing zeros", &shop::HeldValues::weight, "0.50", true},
        {"a decimal price", &shop::HeldValues::regularPrice, "155000.00", true},
        {"a leading zero", &shop::HeldValues::regularPrice, "0155000", true},
        {"another price", &shop::HeldValues::regularPrice, "155001", false},
        {"a sale price", &shop::HeldValues::salePrice, "0", false},
        {"no weight", &shop::HeldValues::weight, "", false},
        {"another stock", &shop::HeldValues::stockQuantity, "41", false},
        {"an untracked stock", &shop::HeldValues::stockQuantity, "null", false},
        {"not tracked", &shop::HeldValues::manageStock, "false", false},
        {"tracked by the product", &shop::HeldValues::manageStock, "parent", false},
        {"tax status in other case", &shop::HeldValues::taxStatus, "Taxable", false},
        {"a value the answer lacked", &shop::HeldValues::taxStatus, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // A fresh copy of the matching values each time, so only that case's member differs.
        shop::HeldValues held = same;
        held.*c.member = c.held;
        EXPECT_EQ(holdsValues(held, line), c.holds) << c.what;
    }

    // untracked, no weight
    const LineValues untracked =
        lineValues(readLineFields(QStringLiteral("A-2;5;0;;90000;85000;1")));
    // For an untracked line the shop must hold stock "null" and tracking "false".
    EXPECT_TRUE(holdsValues({"null", "false", "none", "", "90000", "85000"}, untracked));
    // The line's own quantity 5 counts as a mismatch, because an untracked line never writes it.
    EXPECT_FALSE(holdsValues({"5", "false", "none", "", "90000", "85000"}, untracked));
}

}  // namespace
}  // namespace norvan::products
