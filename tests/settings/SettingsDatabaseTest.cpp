/*
 * Tests that SettingsDatabase creates, reads and writes an encrypted SQLite file with one Settings
 * table, and that it refuses or replaces bad files without leaving stray files beside them.
 * OutsideConnection opens the same file directly through sqlite3 with its own key, so tests can
 * plant rows and schemas or inspect them apart from the library. Each test gets a fresh
 * QTemporaryDir from the fixture, and many end by listing that folder to show that only the
 * database file remains. FileSizeLimit and SmallFileSystem produce full disks and unwritable
 * folders, by capping file size or by mounting a small tmpfs over the test folder, and restore the
 * earlier state in their destructors.
 */
#include "SettingsDatabase.h"

#include "common/Error.h"

#include "support/ExpectError.h"
#include "support/Printers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

using norvan::Error;
using norvan::settings::SettingsDatabase;
using norvan::settings::SettingsRow;

namespace {

// A connection of its own, keyed as the sqlcipher shell is keyed, to look at the file from
// outside the library.
class OutsideConnection {
  public:
    explicit OutsideConnection(const QString& path, const char* key = "!%Kestrel9") {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
        if (key) exec(QStringLiteral("PRAGMA key = '%1'").arg(QString::fromLatin1(key)));
    }

    void exec(const QString& sql) {
        // An ASSERT inside a void helper returns only from the helper, so a failed statement is
        // reported but the calling test keeps running.
        ASSERT_EQ(sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_.get());
    }

    // Every result row, its columns joined with "|".
    QStringList rows(const QString& sql) {
        QStringList result;
        sqlite3_stmt* raw = nullptr;
        // EXPECT is used because ASSERT cannot return from a function with a value. On a failed
        // prepare, raw stays null, the loop below is skipped and an empty list is returned.
        EXPECT_EQ(sqlite3_prepare_v2(db_.get(), sql.toUtf8().constData(), -1, &raw, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_.get());
        // Finalizing through the unique_ptr covers every exit from the function. A null statement
        // is never passed to the deleter.
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw,
                                                                             &sqlite3_finalize);
        while (raw && sqlite3_step(raw) == SQLITE_ROW) {
            QStringList columns;
            for (int i = 0; i < sqlite3_column_count(raw); ++i)
                columns << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(raw, i)));
            result << columns.join(u'|');
        }
        return result;
    }

  private:
    // The connection is closed when the helper goes out of scope, so a temporary OutsideConnection
    // does not hold the file open afterwards.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_{nullptr, &sqlite3_close};
};

// An unopenable file yields an empty array, so a missing file and a zero-byte file compare equal.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // On a failed open, only this helper returns; the test goes on and fails later in its own
    // checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Sets every field except prodParams, ordParams and itemParams. The password has leading and
// trailing blanks and StatusTo holds non-Latin text, to show that values are stored unchanged.
SettingsRow filledRow() {
    SettingsRow row;
    row.tokenUrl = QStringLiteral("https://token.example/");
    row.ecomUrl = QStringLiteral("https://shop.example/wp-json/wc/v3/");
    row.siteUser = QStringLiteral("ck_user");
    row.sitePass = QStringLiteral(" secret with blanks ");
    row.prodRes = QStringLiteral("products/");
    row.orderRes = QStringLiteral("orders/");
    row.itemTitle = QStringLiteral("line_items");
    row.automatic = true;
    row.statusAz = QStringLiteral("processing");
    row.statusTo = QStringLiteral("تکمیل شده");
    row.consKey = true;
    return row;
}

class SettingsDatabaseTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // The path lies inside the fixture's temporary folder, which is deleted together with the
    // database when the test ends.
    QString path = dir.filePath(QStringLiteral("EcomDB.s3db"));
};

TEST_F(SettingsDatabaseTest, CreatesAnEncryptedFileWithTheEmptySettingsTable) {
    {
        // The inner scope closes the database before its bytes and schema are checked from
        // outside.
        SettingsDatabase database(path);
        EXPECT_FALSE(database.hasRow());
    }
    ASSERT_TRUE(QFileInfo(path).isFile());
    // An unencrypted SQLite file begins with the "SQLite format 3" header, so its absence shows
    // the contents are encrypted.
    EXPECT_FALSE(fileBytes(path).startsWith("SQLite format 3"));

    OutsideConnection outside(path);
    const char* columns[] = {
        "TokenURL|NVARCHAR(200)",    "EComURL|NVARCHAR(200)",    "SiteUser|NVARCHAR(150)",
        "SitePass|NVARCHAR(150)",    "ProdRes|NVARCHAR(150)",    "OrderRes|NVARCHAR(150)",
        "ProdParams|NVARCHAR(1000)", "OrdParams|NVARCHAR(1000)", "itemParams|NVARCHAR(1000)",
        "itemTitle|NVARCHAR(100)",   "Automatic|BOOLEAN",        "StatusAz|NVARCHAR(100)",
        "StatusTo|NVARCHAR(100)",    "ConsKey|BOOLEAN"};
    // cid|name|type|notnull|default|pk: all nullable, no default, no key.
    QStringList expected;
    // The cid comes from the list's size, so the columns are numbered 0 to 13. The first expected
    // line is "0|TokenURL|NVARCHAR(200)|0||0".
    for (const char* column : columns)
        expected << QStringLiteral("%1|%2|0||0").arg(expected.size()).arg(column);
    EXPECT_EQ(outside.rows("PRAGMA table_info(Settings)"), expected);
    // Only the Settings table may exist: no index, view or second table.
    EXPECT_EQ(outside.rows("SELECT type, name FROM sqlite_master"), QStringList{"table|Settings"});
    EXPECT_EQ(outside.rows("SELECT count(*) FROM Settings"), QStringList{"0"});
}

TEST_F(SettingsDatabaseTest, SaveAndOrderMappingWriteTheirOwnColumnsOfOneRow) {
    {
        SettingsDatabase database(path);
        // With no row yet, saving the mapping reports false and does not create a row.
        EXPECT_FALSE(database.saveOrderMapping(QStringLiteral("a;"), QStringLiteral("b;")));
        EXPECT_FALSE(database.hasRow());

        SettingsRow saved = filledRow();
        // This value is absent from the expected row below, which shows that saveSettings leaves
        // ProdParams unwritten.
        saved.prodParams = QStringLiteral("not written by Save");
        database.saveSettings(saved);
        EXPECT_TRUE(database.saveOrderMapping(QStringLiteral("id;number;"),
                                              QStringLiteral("sku;quantity;")));
        // The second save changes other fields, but ordParams and itemParams survive in the
        // expected row, so saveSettings does not overwrite the mapping columns.
        saved.statusAz = QStringLiteral("on-hold");
        saved.automatic = false;
        database.saveSettings(saved);
    }
    SettingsDatabase reopened(path);
    SettingsRow expected = filledRow();
    expected.statusAz = QStringLiteral("on-hold");
    expected.automatic = false;
    expected.ordParams = QStringLiteral("id;number;");
    expected.itemParams = QStringLiteral("sku;quantity;");
    EXPECT_EQ(reopened.firstRow(), expected);
    // Booleans are stored as the integers 0 and 1.
    EXPECT_EQ(OutsideConnection(path).rows("SELECT Automatic, ConsKey FROM Settings"),
              QStringList{"0|1"});
}

TEST_F(SettingsDatabaseTest, WritesGoToTheFirstRowInStorageOrder) {
    // The temporary creates the file and closes it at once, so the outside connection below finds
    // the table.
    SettingsDatabase{path};
    OutsideConnection outside(path);
    // Rowid 7 is inserted before rowid 3, yet rowid 3 is the one read and written, so insertion
    // order does not decide which row is first.
    outside.exec("INSERT INTO Settings (rowid, StatusAz) VALUES (7, 'second')");
    outside.exec("INSERT INTO Settings (rowid, StatusAz) VALUES (3, 'first')");

    SettingsDatabase database(path);
    EXPECT_EQ(database.firstRow()->statusAz, "first");
    SettingsRow row;
    row.statusAz = QStringLiteral("saved");
    database.saveSettings(row);
    database.saveOrderMapping(QStringLiteral("h;"), QStringLiteral("i;"));
    // Only rowid 3 changes. Row 7's OrdParams stays NULL and shows as empty.
    EXPECT_EQ(outside.rows("SELECT rowid, StatusAz, OrdParams FROM Settings ORDER BY rowid"),
              (QStringList{"3|saved|h;", "7|second|"}));
}

TEST_F(SettingsDatabaseTest, TextsAreCutToTheirDeclaredLengths) {
    struct Case {
        QString SettingsRow::*field;
        int maxLength;
    };
    const Case cases[] = {
        {&SettingsRow::tokenUrl, 200},  {&SettingsRow::ecomUrl, 200},
        {&SettingsRow::siteUser, 150},  {&SettingsRow::sitePass, 150},
        {&SettingsRow::prodRes, 150},   {&SettingsRow::orderRes, 150},
        {&SettingsRow::itemTitle, 100}, {&SettingsRow::statusAz, 100},
        {&SettingsRow::statusTo, 100},
    };
    SettingsDatabase database(path);
    for (const Case& c : cases) {
        // Tries exactly the limit and 50 characters past it; both must read back as maxLength
        // characters.
        for (const int length : {c.maxLength, c.maxLength + 50}) {
            SettingsRow row;
            // The pointer-to-member writes the field named by the case. Each save uses a fresh
            // row, so every other field is empty.
            row.*c.field = QString(length, u'x');
            database.saveSettings(row);
            EXPECT_EQ(database.firstRow().value().*c.field, QString(c.maxLength, u'x'))
                << "length " << length;
        }
    }

    // 1001 characters are cut to 1000, while 1000 are kept whole.
    database.saveOrderMapping(QString(1001, u'h'), QString(1000, u'i'));
    EXPECT_EQ(database.firstRow()->ordParams, QString(1000, u'h'));
    EXPECT_EQ(database.firstRow()->itemParams, QString(1000, u'i'));

    // A character outside the BMP counts as two units; its half cannot be stored.
    SettingsRow row;
    // 99 units plus a surrogate pair makes 101. Cutting at 100 would keep a lone high surrogate,
    // so the whole character is dropped and 99 'a's remain.
    row.statusAz = QString(99, u'a') + QStringLiteral("\U0001F600");
    database.saveSettings(row);
    EXPECT_EQ(database.firstRow()->statusAz, QString(99, u'a'));
}

TEST_F(SettingsDatabaseTest, MissingValuesReadAsEmptyTextAndFalse) {
    SettingsDatabase database(path);
    OutsideConnection(path).exec("INSERT INTO Settings DEFAULT VALUES");
    // Every column is NULL, and the row must equal a default SettingsRow: empty texts and false
    // flags.
    EXPECT_EQ(database.firstRow(), SettingsRow{});
}

TEST_F(SettingsDatabaseTest, AFileThatCannotBeReadIsReportedInPlainWordsAndLeftAsItWas) {
    const QString whole = dir.filePath("whole.s3db");
    // A real encrypted database is made to supply bytes for the cut and altered cases. It is then
    // removed so that it does not appear in the folder listing below.
    SettingsDatabase{whole};
    const QByteArray wholeBytes = fileBytes(whole);
    QFile::remove(whole);
    QByteArray alteredSecondPage = wholeBytes;
    // Inverts one byte past the first page; the "cut after the first page" case expects 1500 bytes
    // to hold a whole first page.
    alteredSecondPage[1500] = char(~alteredSecondPage[1500]);

    const QString notReadable = QStringLiteral("file is encrypted or is not a database");
    const QString damaged = QStringLiteral("is damaged and cannot be read");
    const QString notOurs = QStringLiteral("is not this program's database: ");
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        QString problem;
        QString sqliteText;
    };
    // Each case gives a way to make the bad file, the plain-words problem, and SQLite's own text,
    // which the message shows in parentheses.
    const Case cases[] = {
        {"text", [](const QString& p) { writeBytes(p, QByteArray(3000, 'z')); },
         "is not a database at all", notReadable},
        {"another key",
         [](const QString& p) { OutsideConnection(p, "other").exec("CREATE TABLE Settings (a)"); },
         "cannot be read with this program's key: it was encrypted with another key, or it is "
         "not this program's database",
         notReadable},
        {"plain SQLite",
         [](const QString& p) { OutsideConnection(p, nullptr).exec("CREATE TABLE Settings (a)"); },
         notOurs + "it is an unencrypted SQLite database", notReadable},
        {"no Settings table",
         [](const QString& p) { OutsideConnection(p).exec("CREATE TABLE Other (a)"); },
         notOurs + "it has no usable Settings table", "no such table: Settings"},
        {"cut within the first page",
         [&](const QString& p) { writeBytes(p, wholeBytes.left(500)); },
         damaged + ": part of it is missing", notReadable},
        {"cut after the first page",
         [&](const QString& p) { writeBytes(p, wholeBytes.left(1500)); }, damaged,
         "database disk image is malformed"},
        {"second page altered", [&](const QString& p) { writeBytes(p, alteredSecondPage); },
         damaged, "database disk image is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the path first keeps each case's file from starting out as the previous case's
        // file.
        QFile::remove(path);
        c.make(path);
        const QByteArray before = fileBytes(path);
        EXPECT_ERROR(SettingsDatabase{path}, QStringLiteral("The settings database \"%1\" %2. (%3)")
                                                 .arg(path, c.problem, c.sqliteText));
        // A refused file must be left byte for byte as it was, with no journal or other file
        // created next to it.
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"EcomDB.s3db"});
    }
}

// The write-ahead log of another database with a saved row, as a killed program leaves it.
QByteArray writeAheadLogWithARow() {
    QTemporaryDir other;
    SettingsDatabase database(other.filePath("EcomDB.s3db"));
    database.saveSettings(filledRow());
    return fileBytes(other.filePath("EcomDB.s3db-wal"));
}

TEST_F(SettingsDatabaseTest, AZeroByteFileIsReplacedByANewDatabase) {
    struct Case {
        const char* what;
        QStringList leftBehind;  // by an older build killed while creating the database
    };
    const Case cases[] = {
        {"zero-byte file", {"EcomDB.s3db"}},
        // Played back into the new file, an orphaned journal would undo its table, and an
        // orphaned write-ahead log would bring another database's pages.
        {"zero-byte file and its journal", {"EcomDB.s3db", "EcomDB.s3db-journal"}},
        {"journal alone", {"EcomDB.s3db-journal"}},
        {"write-ahead log alone", {"EcomDB.s3db-wal", "EcomDB.s3db-shm"}},
    };
    const QByteArray writeAheadLog = writeAheadLogWithARow();
    ASSERT_FALSE(writeAheadLog.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        for (const QString& name : c.leftBehind) {
            // Journal files get 512 'j' bytes, the write-ahead log gets real log bytes from
            // another database, and the database and shared-memory files are left empty.
            writeBytes(dir.filePath(name), name.endsWith("journal") ? QByteArray(512, 'j')
                                           : name.endsWith("wal")   ? writeAheadLog
                                                                    : "");
        }

        // Opening must discard every leftover and create a fresh database with an empty Settings
        // table. This also holds in the log-only cases, where no database file existed.
        EXPECT_FALSE(SettingsDatabase(path).hasRow());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"EcomDB.s3db"});
        EXPECT_EQ(OutsideConnection(path).rows("SELECT count(*) FROM Settings"), QStringList{"0"});
    }
}

TEST_F(SettingsDatabaseTest, LeftoversOfAKilledCreationAreRemovedAndNeverTakenForTheDatabase) {
    // A hidden temporary name in the same folder as the database, in the form a creation uses
    // before its rename.
    const QString leftover = dir.filePath(".EcomDB.s3db.0123456789abcdef.new");
    {
        // The leftover is a complete database holding a row, so adopting it would make hasRow true
        // below.
        SettingsDatabase whole(leftover);  // a creation killed just before it was renamed
        whole.saveSettings(filledRow());
    }
    writeBytes(leftover + "-journal", QByteArray(512, 'j'));

    // Opening the real path must create a new empty database, and remove the leftover together
    // with its journal.
    EXPECT_FALSE(SettingsDatabase(path).hasRow());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"EcomDB.s3db"});

    // A zero-byte leftover must not disturb a save either: afterwards only the database file
    // exists and the saved row reads back.
    writeBytes(leftover, "");
    SettingsDatabase(path).saveSettings(filledRow());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"EcomDB.s3db"});
    EXPECT_EQ(SettingsDatabase(path).firstRow(), filledRow());
}

// Limits the size of files this process writes; a write beyond it fails as on a full disk.
class FileSizeLimit {
  public:
    // The soft limit may not exceed the hard limit, hence min. With RLIM_INFINITY the hard limit
    // is used, which leaves writes uncapped. SIGXFSZ is ignored so that an oversize write fails
    // with an error instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit limited{std::min(bytes, saved_.rlim_max), saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
        signal(SIGXFSZ, SIG_IGN);
    }
    // Restores the saved limits and the default signal action, so later cases and tests write
    // normally.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_DFL);
    }

  private:
    rlimit saved_{};
};

TEST_F(SettingsDatabaseTest, AFailedCreationLeavesNoFile) {
    struct Case {
        const char* what;
        std::function<QString(const QString& folder)> prepare;  // returns the database path
        // By default a case sets no size limit.
        rlim_t fileSizeLimit = RLIM_INFINITY;
    };
    const Case cases[] = {
        {"folder is a file",
         [](const QString& folder) {
             // The parent path is a regular file, so nothing can be created under it.
             writeBytes(folder + "/plain", "x");
             return folder + "/plain/EcomDB.s3db";
         }},
        {"a directory has the database's name",
         [](const QString& folder) {
             QDir(folder).mkdir("EcomDB.s3db");
             return folder + "/EcomDB.s3db";
         }},
        {"a directory has the journal's name",
         [](const QString& folder) {
             // The journal's path is taken by a directory, so the first write fails even though
             // the database's own path is free.
             QDir(folder).mkdir("EcomDB.s3db-journal");
             return folder + "/EcomDB.s3db";
         }},
        {"the disk fills up after the first page",
         [](const QString& folder) { return folder + "/EcomDB.s3db"; }, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString databasePath = c.prepare(folder.path());
        const auto entries = [&] {
            return QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        const QStringList before = entries();
        {
            // The limit lives in an inner scope so it is lifted before the folder is listed and
            // before the next case.
            const FileSizeLimit limit(c.fileSizeLimit);
            EXPECT_THROW(SettingsDatabase{databasePath}, Error);
        }
        // A failed creation must remove everything it made, leaving the folder exactly as it was
        // prepared.
        EXPECT_EQ(entries(), before);
    }
}

TEST_F(SettingsDatabaseTest, AReadOnlyFolderGetsNoFile) {
    // Leaves read and search permission but takes write away.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // A writable result means permissions are not enforced for this user. The folder is given
    // write permission again first, so QTemporaryDir can still remove it.
    if (access(QFile::encodeName(dir.path()).constData(), W_OK) == 0) {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "folder permissions are not enforced for this user";
    }
    EXPECT_THROW(SettingsDatabase{path}, Error);
    // Write permission is restored before checking emptiness and before the temporary folder is
    // removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A small file system of the test's own, which it can fill or make read-only; nothing when this
// user cannot mount one.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(const QString& folder) : mountPoint_(QFile::encodeName(folder)) {
        // Mounting needs privileges. When it fails, mounted_ stays false and the tests that use it
        // skip.
        mounted_ = ::mount("tmpfs", mountPoint_.constData(), "tmpfs", 0, "size=512k") == 0;
    }
    ~SmallFileSystem() {
        // MNT_DETACH unmounts even if something still holds a file on it open.
        if (mounted_) ::umount2(mountPoint_.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    void fill() const {
        QFile filler(QString::fromLocal8Bit(mountPoint_) + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        // Writes 4096-byte chunks until a write comes up short or a flush fails, which is when the
        // 512k file system is full.
        while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
        }
    }
    void makeReadOnly() const {
        // Remounts the same file system read-only, with the same size option.
        ASSERT_EQ(
            ::mount("tmpfs", mountPoint_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=512k"),
            0);
    }

  private:
    QByteArray mountPoint_;
    bool mounted_ = false;
};

// The start-up box says what stops the database, where SQLite says only "disk I/O error" or
// "unable to open database file".
TEST_F(SettingsDatabaseTest, AFullDiskOrAFolderThatCannotBeWrittenIsNamed) {
    const QString full = QStringLiteral("the disk that holds it is full");
    const QString readOnly = QStringLiteral("its folder \"%1\" cannot be written").arg(dir.path());
    const struct {
        const char* what;
        bool existing;  // the database was made before
        void (SmallFileSystem::*then)() const;
        QString expected;
    } cases[] = {
        {"full, to open", true, &SmallFileSystem::fill,
         QStringLiteral("The settings database \"%1\" cannot be opened: %2. (").arg(path, full)},
        {"full, to create", false, &SmallFileSystem::fill,
         QStringLiteral("Cannot create file \"%1\": %2. (").arg(path, full)},
        {"read-only, to open", true, &SmallFileSystem::makeReadOnly,
         QStringLiteral("The settings database \"%1\" cannot be opened: %2. (")
             .arg(path, readOnly)},
        {"read-only, to create", false, &SmallFileSystem::makeReadOnly,
         QStringLiteral("Cannot create file \"%1\": %2. (").arg(path, readOnly)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case mounts a new empty file system over the folder, hiding its earlier contents,
        // and unmounts it at the end of the iteration.
        const SmallFileSystem fileSystem(dir.path());
        if (!fileSystem.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
        // The opening cases create the database first, before the file system is filled or made
        // read-only.
        if (c.existing) SettingsDatabase{path};
        (fileSystem.*c.then)();
        // Only the prefix is compared, because SQLite's own text follows the "(".
        EXPECT_ERROR_STARTING_WITH(SettingsDatabase{path}, c.expected);
    }
}

}  // namespace
