#include "app/NameValueGrid.h"

#include <gtest/gtest.h>

namespace norvan::app {
namespace {

QString shown(const NameValueGrid& grid, int row, int column) {
    return grid.model()->index(row, column).data().toString();
}

TEST(NameValueGridTest, GridShowsTheRowsOfItsListAsNameAndValue) {
    NameValueGrid grid;
    common::NameValueList list;
    list.add(QStringLiteral("billing/first_name=علی"));
    list.addPair(QStringLiteral("total"), QStringLiteral("a=b"));
    list.add(QStringLiteral("no equals sign"));
    grid.setList(list);

    ASSERT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.list().count(), 3);
    EXPECT_EQ(shown(grid, 0, 0), "billing/first_name");
    EXPECT_EQ(shown(grid, 0, 1), QStringLiteral("علی"));
    EXPECT_EQ(shown(grid, 1, 1), "a=b");
    EXPECT_EQ(shown(grid, 2, 0), "no equals sign");
    EXPECT_EQ(shown(grid, 2, 1), "");
    EXPECT_EQ(grid.list().value(QStringLiteral("TOTAL")), "a=b");

    grid.setList({});
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_TRUE(grid.list().isEmpty());
}

TEST(NameValueGridTest, SetListReplacesEveryRow) {
    NameValueGrid grid;
    common::NameValueList old;
    old.add(QStringLiteral("old=1"));
    grid.setList(old);
    common::NameValueList list;
    list.add(QStringLiteral("sku=A-1"));
    list.add(QStringLiteral("price=10"));

    grid.setList(list);

    EXPECT_EQ(grid.list().rows(), list.rows());
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(shown(grid, 1, 0), "price");
}

// A run sets a list for every line it sends; only the list read or shown is made.
TEST(NameValueGridTest, AListSetToBeMadeIsMadeOnceWhenReadOrShown) {
    NameValueGrid grid;
    int made = 0;
    const auto listOf = [&made](const char* row) {
        return [&made, row] {
            ++made;
            common::NameValueList list;
            list.add(QString::fromUtf8(row));
            return list;
        };
    };
    grid.setListOf(listOf("sku=A-1"));
    grid.setListOf(listOf("sku=A-2"));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(grid.list().value(QStringLiteral("sku")), "A-2");
    EXPECT_EQ(shown(grid, 0, 1), "A-2");
    EXPECT_EQ(made, 1);

    // A list set outright replaces one not made yet.
    grid.setListOf(listOf("sku=A-4"));
    grid.setList({});
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(made, 1);  // A-4 was never made
}

// A customer note of megabytes would hold the window for minutes while the grid laid it out.
TEST(NameValueGridTest, ACellShowsAtMostTheStartOfItsTextAndTheListKeepsItWhole) {
    const struct {
        qsizetype length;
        QString shownEnd;  // what the cell shows after the characters of the text
    } cases[] = {
        {4096, ""},
        {4097, QStringLiteral(" … [cut: 4097 characters in all]")},
        {5000000, QStringLiteral(" … [cut: 5000000 characters in all]")},
    };
    for (const auto& c : cases) {
        NameValueGrid grid;
        const QString text(c.length, u'x');
        common::NameValueList list;
        list.addPair(QStringLiteral("customer_note"), text);
        list.add(text);  // a name as long
        grid.setList(list);

        EXPECT_EQ(shown(grid, 0, 1), text.left(4096) + c.shownEnd) << c.length;
        EXPECT_EQ(shown(grid, 1, 0), text.left(4096) + c.shownEnd) << c.length;
        EXPECT_EQ(grid.list().value(QStringLiteral("customer_note")), text) << c.length;
    }
}

}  // namespace
}  // namespace norvan::app
