/*
 * Checks that GetWooCommerceParam appends to a list the integer "id" values found near the top of
 * a JSON answer. Ids inside nested lists such as images, line_items or meta_data are not taken.
 * The cases pin the limit: a path's ".id" counts only while its dot is at most the eighth
 * character. So "[0].abc.id" is listed and "[0].abcd.id" is not.
 */
#include "common/Error.h"
#include "shop/GetWooCommerceParam.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace norvan::shop {
namespace {

// Starts from an empty list, so each case sees only what one call appends.
QStringList idsOf(const QString& json) {
    QStringList ids;
    GetWooCommerceParam(json.toUtf8(), ids);
    return ids;
}

TEST(GetWooCommerceParamTest, ListsOnlyIdsNearTheTop) {
    struct Case {
        QString json;
        QStringList ids;
    };
    // Puts index empty objects before inner, so inner's members get the path "[index]". With 10
    // that is "[10].id", whose dot is the fifth character.
    const auto nested = [](int index, const QString& inner) {
        return QStringLiteral("[") + QStringLiteral("{},").repeated(index) + inner + u']';
    };
    // The last row shows that only a member named exactly "id" whose value is an integer counts:
    // "ID", a string "2", 2.0 and "id_" are all skipped.
    const Case cases[] = {
        {QStringLiteral(R"({"id":7})"), {"7"}},
        {QStringLiteral(R"([{"id":1},{"id":-2}])"), {"1", "-2"}},
        {nested(10, QStringLiteral(R"({"id":11})")), {"11"}},
        {QStringLiteral(R"([{"abc":{"id":3}}])"), {"3"}},
        {QStringLiteral(R"([{"abcd":{"id":3}}])"), {}},
        {QStringLiteral(R"([{"images":[{"id":4}]}])"), {}},
        {QStringLiteral(R"({"line_items":[{"id":5}]})"), {}},
        {QStringLiteral(R"([{"ID":1,"id":"2","x":{"id":2.0},"id_":3}])"), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(idsOf(c.json), c.ids) << c.json.toStdString();
}

// The 99999 zeros put the two objects at indexes 99999 and 100000, one character apart in path
// length.
TEST(GetWooCommerceParamTest, IndexesUpTo99999AreNearEnough) {
    // [99999].id has ".id" at position 8, [100000].id at 9.
    QString list = QStringLiteral("[") + QStringLiteral("0,").repeated(99999) +
                   QStringLiteral(R"({"id":99999},{"id":100000}])");
    EXPECT_EQ(idsOf(list), QStringList{"99999"});
}

TEST(GetWooCommerceParamTest, ListsTheOrdersButNotTheirLineItems) {
    const QString orders = QStringLiteral(
        R"([{"id":727,"status":"processing","line_items":[{"id":315,"meta_data":[{"id":1}]},)"
        R"({"id":316}]},{"id":728,"line_items":[{"id":317}]},{"id":729,"line_items":[]}])");
    EXPECT_EQ(idsOf(orders), (QStringList{"727", "728", "729"}));
}

// The list is not cleared on entry or on a fault. Ids read before the cut text stay after "old"
// when Error is thrown.
TEST(GetWooCommerceParamTest, KeepsTheIdsFoundBeforeAFault) {
    QStringList ids{"old"};
    EXPECT_THROW(GetWooCommerceParam(R"([{"id":1},{"id":2},{"id":)", ids), Error);
    EXPECT_EQ(ids, (QStringList{"old", "1", "2"}));
}

}  // namespace
}  // namespace norvan::shop
