#include "KeptProductLines.h"
#include "SettingsDatabase.h"
#include "SqliteStatement.h"
#include "support/KeptLines.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace norvan::settings {
namespace {

using testing::allKeptLines;
using testing::keptTexts;

// Keeps the lines as a source of their own.
void keepAlone(KeptProductLines& kept, const QList<KeptProductLine>& lines) {
    ProductLineSource source;
    kept.keep(lines, source);
}

TEST(KeptProductLines, NewerLinesReplaceKeptOnesOfTheirKeyAndOutliveTheConnection) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/EcomDB.s3db";
    {
        SettingsDatabase database(path);
        SettingsRow row;
        row.ecomUrl = QStringLiteral("https://shop.example/");
        database.saveSettings(row);
        KeptProductLines kept(database.connection());
        keepAlone(kept, {{0, "a", "A;1"}, {0, "b", "B;1"}, {0, "", ";1"}, {0, "c", "C;1"}});
        // Lines of one batch do not replace each other; an empty key replaces nothing.
        keepAlone(kept, {{0, "a", "a;2"}, {0, "a", "A;3"}, {0, "", ";2"}});
        kept.remove({allKeptLines(kept).at(0).id});  // B;1 was confirmed
        EXPECT_EQ(keptTexts(kept), QStringList({";1", "C;1", "a;2", "A;3", ";2"}));
    }
    SettingsDatabase reopened(path);
    EXPECT_EQ(keptTexts(KeptProductLines(reopened.connection())),
              QStringList({";1", "C;1", "a;2", "A;3", ";2"}));
    EXPECT_EQ(reopened.firstRow()->ecomUrl, QStringLiteral("https://shop.example/"));
}

// The product list filled by hand: its lines of a SKU already kept, or without SKU and kept as
// they are, are not kept again; a SKU it names twice is sent twice.
TEST(KeptProductLines, LinesNotHeldAreAddedAndASkuTheyNameTwiceStaysTwice) {
    QTemporaryDir dir;
    SettingsDatabase database(dir.path() + "/EcomDB.s3db");
    KeptProductLines kept(database.connection());
    keepAlone(kept, {{0, "a", "A;1"}, {0, "", ";1"}});
    kept.keepNotHeld({{0, "a", "a;2"},
                      {0, "b", "B;1"},
                      {0, "", ";1"},
                      {0, "", ";2"},
                      {0, "b", "b;2"},
                      {0, "", ";2"}});
    EXPECT_EQ(keptTexts(kept), QStringList({"A;1", ";1", "B;1", ";2", "b;2", ";2"}));

    // The lines done leave, those between them stay.
    const QList<KeptProductLine> lines = allKeptLines(kept);
    kept.remove({lines[0].id, lines[1].id, lines[3].id, lines[4].id});
    EXPECT_EQ(keptTexts(kept), QStringList({"B;1", ";2"}));
}

// A database whose table was made before the lines' sources were told apart: its lines are kept
// and sent as they were, and newer lines replace them.
TEST(KeptProductLines, LinesOfAnEarlierTableStayAndNewerLinesReplaceThem) {
    QTemporaryDir dir;
    SettingsDatabase database(dir.path() + "/EcomDB.s3db");
    executeSql(database.connection(),
               "CREATE TABLE KeptProductLines (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
               "Key TEXT NOT NULL, Line TEXT NOT NULL); "
               "INSERT INTO KeptProductLines (Key, Line) VALUES ('a', 'A;1'), ('b', 'B;1')");
    KeptProductLines kept(database.connection());
    keepAlone(kept, {{0, "a", "A;2"}});
    EXPECT_EQ(keptTexts(kept), QStringList({"B;1", "A;2"}));
    EXPECT_EQ(kept.countAfter(allKeptLines(kept).at(0).id), 1);
}

}  // namespace
}  // namespace norvan::settings
