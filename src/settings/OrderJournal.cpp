/*
 * Keeps one row per order in the OrderJournal table of the settings database, recording how far
 * the writing of its order file and the change of its status have got. recordWriting marks an
 * order Writing with its part file, recordWritten then marks it Written, recordStatusChange sets
 * the outcome of its status change, and forget removes the row. partFiles and ordersInDoubt read
 * back the rows still Writing and the Written rows whose status change is InDoubt.
 */
#include "OrderJournal.h"

#include "SettingsDatabase.h"
#include "SqliteStatement.h"

namespace norvan::settings {

OrderJournal::OrderJournal(SettingsDatabase& database) : database_(database) {
    sqlite3* db = database_.connection();
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so the columns an older table
    // lacks are added one by one below; an added StatusChange column reads 0 in rows already
    // there.
    executeSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS OrderJournal (OrderId TEXT PRIMARY "
                                  "KEY, State INTEGER NOT NULL, PartFile TEXT, OrderFile TEXT, "
                                  "ModifiedGmt TEXT, StatusChange INTEGER NOT NULL DEFAULT 0)"));
    // A table made by an earlier version: its entries read as of an unknown date, their status
    // changes in doubt.
    if (!hasColumn(db, QStringLiteral("OrderJournal"), QStringLiteral("ModifiedGmt")))
        executeSql(db, QStringLiteral("ALTER TABLE OrderJournal ADD COLUMN ModifiedGmt TEXT"));
    if (!hasColumn(db, QStringLiteral("OrderJournal"), QStringLiteral("StatusChange")))
        executeSql(db, QStringLiteral("ALTER TABLE OrderJournal ADD COLUMN StatusChange INTEGER "
                                      "NOT NULL DEFAULT 0"));
}

std::optional<OrderJournalEntry> OrderJournal::find(const QString& orderId) const {
    SqliteStatement select(database_.connection(),
                           QStringLiteral("SELECT State, StatusChange, PartFile, OrderFile, "
                                          "ModifiedGmt FROM OrderJournal WHERE OrderId = ?"));
    select.bindText(1, orderId);
    // An unknown order id gives no entry rather than an empty one.
    if (!select.step()) return std::nullopt;
    // State and StatusChange are cast straight back from the integers record stored.
    return OrderJournalEntry{
        .state = static_cast<OrderJournalEntry::State>(select.columnInt(0)),
        .statusChange = static_cast<OrderJournalEntry::StatusChange>(select.columnInt(1)),
        .partFile = select.columnText(2),
        .orderFile = select.columnText(3),
        .modifiedGmt = select.columnText(4)};
}

void OrderJournal::recordWriting(const QString& orderId, const QString& partFile,
                                 const QString& orderFile, const QString& modifiedGmt) {
    // Only the Writing record goes through writeDurably; recordWritten and recordStatusChange each
    // run a single plain statement.
    database_.writeDurably([&] {
        record(orderId, {.state = OrderJournalEntry::State::Writing,
                         .partFile = partFile,
                         .orderFile = orderFile,
                         .modifiedGmt = modifiedGmt});
    });
}

void OrderJournal::recordWritten(const QString& orderId, const QString& orderFile,
                                 const QString& modifiedGmt) {
    // This replaces the Writing row, so the part file is no longer kept and the status change
    // takes the entry's value.
    record(orderId, {.state = OrderJournalEntry::State::Written,
                     .partFile = QString(),
                     .orderFile = orderFile,
                     .modifiedGmt = modifiedGmt});
}

// One statement is one transaction: the entry is either the old one or the new one.
void OrderJournal::record(const QString& orderId, const OrderJournalEntry& entry) {
    // INSERT OR REPLACE swaps the whole row of the OrderId, so every column, StatusChange
    // included, takes the entry's value and nothing of the old row survives.
    SqliteStatement upsert(database_.connection(),
                           QStringLiteral("INSERT OR REPLACE INTO OrderJournal (OrderId, State, "
                                          "StatusChange, PartFile, OrderFile, ModifiedGmt) VALUES "
                                          "(?, ?, ?, ?, ?, ?)"));
    upsert.bindText(1, orderId);
    upsert.bindInt(2, static_cast<int>(entry.state));
    upsert.bindInt(3, static_cast<int>(entry.statusChange));
    upsert.bindText(4, entry.partFile);
    upsert.bindText(5, entry.orderFile);
    upsert.bindText(6, entry.modifiedGmt);
    upsert.step();
}

void OrderJournal::recordStatusChange(const QString& orderId,
                                      OrderJournalEntry::StatusChange outcome,
                                      const QString& modifiedGmt) {
    // An order id with no row updates nothing and adds no row.
    SqliteStatement update(database_.connection(),
                           QStringLiteral("UPDATE OrderJournal SET StatusChange = ?, ModifiedGmt "
                                          "= ? WHERE OrderId = ?"));
    update.bindInt(1, static_cast<int>(outcome));
    update.bindText(2, modifiedGmt);
    update.bindText(3, orderId);
    update.step();
}

void OrderJournal::forget(const QString& orderId) {
    SqliteStatement remove(database_.connection(),
                           QStringLiteral("DELETE FROM OrderJournal WHERE OrderId = ?"));
    remove.bindText(1, orderId);
    remove.step();
}

QStringList OrderJournal::partFiles() const {
    SqliteStatement select(database_.connection(),
                           QStringLiteral("SELECT PartFile FROM OrderJournal WHERE State = ?"));
    // Only rows still in the Writing state are listed, because recordWritten replaces the row
    // without a part file.
    select.bindInt(1, static_cast<int>(OrderJournalEntry::State::Writing));
    QStringList files;
    while (select.step()) files.append(select.columnText(0));
    return files;
}

QStringList OrderJournal::ordersInDoubt() const {
    SqliteStatement select(database_.connection(),
                           QStringLiteral("SELECT OrderId FROM OrderJournal WHERE State = ? AND "
                                          "StatusChange = ? ORDER BY OrderId"));
    select.bindInt(1, static_cast<int>(OrderJournalEntry::State::Written));
    select.bindInt(2, static_cast<int>(OrderJournalEntry::StatusChange::InDoubt));
    QStringList orders;
    while (select.step()) orders.append(select.columnText(0));
    return orders;
}

}  // namespace norvan::settings
