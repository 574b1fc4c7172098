/*
 * Builds a JSON object through chained add and addNull calls; compactText writes the members in
 * the order they were added. It escapes "/" as "\/" and gives short escapes to quote, backslash,
 * \b, \t, \n, \f and \r. Other control bytes such as 0x01 and 0x1f are written raw, as is
 * non-ASCII text in UTF-8.
 */
#include "shop/JsonBody.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace norvan::shop {
namespace {

TEST(JsonBodyTest, WritesMembersInOrderWithTheShopsEscaping) {
    JsonBody body;
    body.add(QStringLiteral("status"), "completed")
        .add(QStringLiteral("stock_quantity"), 12)
        .add(QStringLiteral("big"), qint64(-9007199254740993))
        .add(QStringLiteral("manage_stock"), true)
        .add(QStringLiteral("virtual"), false)
        .addNull(QStringLiteral("date_on_sale_from"))
        .add(QStringLiteral("a/b"), QString::fromUtf8("\"q\" \\ 1/2 \b\t\n\f\r|\x01|\x1f"))
        .add(QStringLiteral("name"), QString::fromUtf8("لیوان چای"));
    EXPECT_EQ(body.compactText(),
              QByteArray("{\"status\":\"completed\",\"stock_quantity\":12,"
                         "\"big\":-9007199254740993,\"manage_stock\":true,\"virtual\":false,"
                         "\"date_on_sale_from\":null,"
                         "\"a\\/b\":\"\\\"q\\\" \\\\ 1\\/2 \\b\\t\\n\\f\\r|\x01|\x1f\","
                         "\"name\":\"") +
                  QString::fromUtf8("لیوان چای").toUtf8() + "\"}");
    // A body with no members writes just the braces.
    EXPECT_EQ(JsonBody().compactText(), "{}");
}

}  // namespace
}  // namespace norvan::shop
