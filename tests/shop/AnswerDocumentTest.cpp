#include "shop/AnswerDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace norvan::shop {
namespace {

std::string skuOf(const AnswerDocument& document) {
    std::string_view sku;
    if (!document.root() || (*document.root())["sku"].get(sku) != simdjson::SUCCESS) return {};
    return std::string(sku);
}

// The thread keeps one parser between answers: a document read while another is held, or one
// too large for the kept parser, has its own, and every document keeps its values while it lives.
TEST(AnswerDocument, EachDocumentKeepsItsValuesWhileItLives) {
    const AnswerDocument first(R"({"sku":"A-1"})");
    const AnswerDocument second(R"({"sku":"B-7"})");
    const AnswerDocument large(R"({"note":")" + QByteArray(2 << 20, 'x') + R"(","sku":"C-10"})");
    EXPECT_EQ(skuOf(first), "A-1");
    EXPECT_EQ(skuOf(second), "B-7");
    EXPECT_EQ(skuOf(large), "C-10");
}

}  // namespace
}  // namespace norvan::shop
