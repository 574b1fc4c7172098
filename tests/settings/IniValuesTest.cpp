/*
 * Checks that IniValues are loaded from and saved to the [Setting] section of an ini file with
 * CRLF line endings. A missing file or an empty DexarCod is read as "0", and that value is written
 * back. Saving writes every key, including empty ones, and leaves other sections and unknown keys
 * untouched. A file that cannot be written makes both saving and loading throw.
 */
#include "IniValues.h"

#include "IniFile.h"
#include "common/Error.h"

#include "support/ExpectError.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using norvan::Error;
using norvan::settings::IniAccess;
using norvan::settings::IniReadWrite;
using norvan::settings::IniValues;
using norvan::settings::loadIniValues;
using norvan::settings::saveIniValues;

namespace {

class IniValuesTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("SetManifest.ini"));

    // Returns an empty array when the file cannot be opened, so a missing file compares as empty.
    QByteArray file() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(IniValuesTest, AMissingFileGetsTheDefaultTransferCode) {
    const IniValues values = loadIniValues(path);
    EXPECT_EQ(values.sleep, "");
    EXPECT_EQ(values.interval, "");
    EXPECT_EQ(values.dexarCod, "0");
    EXPECT_FALSE(values.batch);
    EXPECT_FALSE(values.skipUnchanged);
    // Loading alone creates the file, and it holds only the default transfer code.
    EXPECT_EQ(file(), "[Setting]\r\nDexarCod=0\r\n");
}

TEST_F(IniValuesTest, SavedValuesComeBackAndEmptyOnesAreWrittenToo) {
    // The fields are given in order: sleep, interval, dexarCod, batch, skipUnchanged.
    saveIniValues(path, {"15", "2", "7", true, true});
    EXPECT_EQ(file(),
              "[Setting]\r\nSleep=15\r\nInterval=2\r\nDexarCod=7\r\nBatch=1\r\n"
              "SkipUnchanged=1\r\n");
    const IniValues loaded = loadIniValues(path);
    EXPECT_EQ(loaded.sleep, "15");
    EXPECT_EQ(loaded.interval, "2");
    EXPECT_EQ(loaded.dexarCod, "7");
    EXPECT_TRUE(loaded.batch);
    EXPECT_TRUE(loaded.skipUnchanged);

    // Empty braces save empty strings and false flags, which are written as 0.
    saveIniValues(path, {});
    EXPECT_EQ(file(),
              "[Setting]\r\nSleep=\r\nInterval=\r\nDexarCod=\r\nBatch=0\r\n"
              "SkipUnchanged=0\r\n");
    // Loading repairs the empty DexarCod in the file as well as in the returned value.
    EXPECT_EQ(loadIniValues(path).dexarCod, "0");
    EXPECT_EQ(file(),
              "[Setting]\r\nSleep=\r\nInterval=\r\nDexarCod=0\r\nBatch=0\r\n"
              "SkipUnchanged=0\r\n");
}

TEST_F(IniValuesTest, BatchIsReadFromItsSectionOnlyAndSavedBesideTheLinesOfOthers) {
    const QByteArray others = "; kept by hand\r\n[Other]\r\nBatch=1\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(others + "[Setting]\r\nExtra=x\r\nDexarCod=3\r\n");
    file.close();
    // Batch=1 under [Other] is ignored because only [Setting] is read.
    EXPECT_FALSE(loadIniValues(path).batch);

    saveIniValues(path, {"", "", "3", true, false});
    // Keys already in the section keep their place, including the unknown Extra. The keys that
    // were missing are appended after them, in field order.
    EXPECT_EQ(this->file(), others +
                                "[Setting]\r\nExtra=x\r\nDexarCod=3\r\nSleep=\r\nInterval=\r\n"
                                "Batch=1\r\nSkipUnchanged=0\r\n");
    EXPECT_TRUE(loadIniValues(path).batch);
    // Only a whole number other than 0 switches either on.
    for (const auto& [text, on] : {std::pair{"2", true}, {"0", false}, {"yes", false}}) {
        // Writes the raw text directly, so the parsing rule is tested without going through
        // saveIniValues.
        IniReadWrite(path, "Setting", "Batch", text, IniAccess::Write);
        IniReadWrite(path, "Setting", "SkipUnchanged", text, IniAccess::Write);
        EXPECT_EQ(loadIniValues(path).batch, on) << text;
        EXPECT_EQ(loadIniValues(path).skipUnchanged, on) << text;
    }
}

TEST_F(IniValuesTest, AFailedWriteIsReported) {
    QFile blocker(path);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this path is a regular file, so the file inside it can never be created.
    const QString inside = path + "/SetManifest.ini";
    EXPECT_ERROR(saveIniValues(inside, {"1", "2", "3"}), "Unable to write to " + inside);
    // Loading this path throws too instead of returning defaults.
    EXPECT_THROW(loadIniValues(inside), Error);
}

}  // namespace
