#include "OrderExport.h"

#include "NormalizeDigits.h"
#include "OrderFile.h"
#include "OrderStatusInShop.h"
#include "common/Error.h"
#include "common/TextLines.h"
#include "settings/OrderJournal.h"
#include "shop/JsonBody.h"
#include "shop/ResultText.h"
#include "shop/TWooCommerceAPI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace norvan::orders {

namespace {

using InDoubt = settings::OrderJournalEntry::StatusChange;

QString modifiedGmtOf(const OrderFileSource& source) {
    return source.rows.value(QStringLiteral("date_modified_gmt"));
}

// The status change may have gone through although it failed: its answer was lost, or came from
// something in front of the shop. The order in the shop tells; what it does not tell stays in
// doubt. True when the order is in the target status.
bool statusChangedAfterAll(shop::TWooCommerceAPI& client, const StatusChange& change,
                           const QString& modifiedGmt, settings::OrderJournal& journal,
                           OrderExportWindow& window) {
    const std::optional<QString> status =
        orderStatusInShop(client, change.orderRes, change.orderId);
    if (status == change.statusTo) {
        journal.forget(change.orderId);
        window.appendLog(statusChangeWentThroughLine(change.orderId, *status));
        return true;
    }
    if (status) {
        journal.recordStatusChange(change.orderId, InDoubt::NotApplied, modifiedGmt);
        window.appendLog(QStringLiteral("---Order %1 is still in status %2 in the shop.")
                             .arg(change.orderId, *status));
    } else {
        journal.recordStatusChange(change.orderId, InDoubt::InDoubt, modifiedGmt);
        window.appendLog(QStringLiteral("---Whether the status of order %1 was changed is not "
                                        "known: the shop did not say when asked.")
                             .arg(change.orderId));
    }
    return false;
}

// A failed call may still have changed the order when no answer came back (no connection, a
// time-out, a 5xx) or a 2xx one came from something in front of the shop. A redirect, a 429 or
// a 4xx answer was given before the shop changed anything.
bool mayHaveGoneThrough(const shop::TWooCommerceAPI& client) {
    const long status = client.lastFailure().status;
    return client.lastCallFailedInTransit() && client.movedTo().isEmpty() &&
           (status < 300 || status >= 500);
}

// True once the shop confirmed the change; the journal then forgets the order, before the
// window's pending events can start another run.
bool changeOrderStatus(const StatusChange& change, const QString& modifiedGmt,
                       settings::OrderJournal& journal, OrderExportWindow& window) {
    shop::TWooCommerceAPI client(change.connection);
    window.appendLog(QStringLiteral("---Changing status order:  ") + change.orderId +
                     QStringLiteral(" //Az:  ") + change.statusAz + QStringLiteral(" To:  ") +
                     change.statusTo);
    client.setOrderRes(change.orderRes + change.orderId + u'/');
    const QString result =
        client.UpdateOrder(shop::JsonBody().add(QStringLiteral("status"), change.statusTo));
    if (shop::isFailureResult(result)) {
        shop::logResponseError(window, result);
        shop::logShopSays(window, client.lastFailure().message);
        shop::logMovedTo(window, client.movedTo());
        if (mayHaveGoneThrough(client))
            return statusChangedAfterAll(client, change, modifiedGmt, journal, window);
        journal.recordStatusChange(change.orderId, InDoubt::NotApplied, modifiedGmt);
        return false;
    }
    journal.forget(change.orderId);
    window.appendLog(QStringLiteral("---Update status /\"ORDER\"\\ successfully."));
    window.processEvents();
    return true;
}

// The order's file was completed by an earlier run: written, made durable and given its name.
// Whether it is still in the folder does not matter: the accounting program may have taken it.
// Only an entry whose part file is still there never came that far.
bool fileCompleted(const std::optional<settings::OrderJournalEntry>& entry) {
    return entry && (entry->state == settings::OrderJournalEntry::State::Written ||
                     !QFileInfo::exists(entry->partFile));
}

// The order was changed in the shop since its last status change, whose outcome is not known:
// the change may have gone through and the order been put back, or something else changed it
// (a refund). The order is not written again: a second file would be booked a second time.
bool changedWhileInDoubt(const settings::OrderJournalEntry& entry, const OrderFileSource& source,
                         const StatusChange& change) {
    const QString modifiedGmt = modifiedGmtOf(source);
    return entry.statusChange == InDoubt::InDoubt && !entry.modifiedGmt.isEmpty() &&
           !modifiedGmt.isEmpty() && modifiedGmt != entry.modifiedGmt &&
           source.rows.value(QStringLiteral("status")) != change.statusTo;
}

// A part file that no entry names is left by a run cut short between making it and recording it.
void removeStrayPartFiles(const QString& folder, const settings::OrderJournal& journal) {
    QStringList recorded;
    for (const QString& part : journal.partFiles()) recorded.append(QFileInfo(part).fileName());
    const QFileInfoList parts = QDir(folder).entryInfoList(
        {QStringLiteral(".Order_*.part")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& part : parts)
        if (!recorded.contains(part.fileName())) QFile::remove(part.filePath());
}

// The steps are recorded so that a run cut short at any instant, or failing on a full disk, can
// tell from the journal and the disk whether the order's file was completed: the part file is
// written and synced before an entry names it, each name is recorded (on disk) before the part
// file is given it, and a part file goes only once no entry names it.
QString writeRecordedOrderFile(const QString& folder, const QString& text, const QDateTime& time,
                               const QString& orderId, const QString& modifiedGmt,
                               settings::OrderJournal& journal) {
    OrderFileDraft draft(folder, time);
    draft.write(text);  // failing, the draft removes its part file, which nothing names yet
    QString path;
    try {
        path = draft.name([&](const QString& candidate) {
            journal.recordWriting(orderId, draft.partPath(), candidate, modifiedGmt);
        });
    } catch (...) {
        // Naming fails only after the record was tried, and a commit that failed may still have
        // reached the disk.
        if (!draft.named()) {
            try {
                journal.forget(orderId);
            } catch (...) {
                draft.keepPart();  // the database cannot be written either: the entry names it
            }
        }
        throw;
    }
    journal.recordWritten(orderId, path, modifiedGmt);
    return path;
}

}  // namespace

QString statusChangeWentThroughLine(const QString& orderId, const QString& status) {
    return QStringLiteral(
               "---Order %1 is in status %2 in the shop: its status change went "
               "through.")
        .arg(orderId, status);
}

OrderExportOutcome exportOrder(const OrderFileSource& source, const StatusChange& change,
                               const QString& appPath, const common::Clock& clock,
                               settings::OrderJournal& journal, OrderExportWindow& window) {
    QStringList lines;
    try {
        GenerateCOMSTR(source, lines);
    } catch (...) {
        window.setFacText(common::joinLines(lines));  // the lines built up to the fault
        throw;
    }
    const QString text = NormalizeDigits(common::joinLines(lines));
    window.setFacText(text);

    if (change.orderId.isEmpty()) throw Error(QStringLiteral("List index out of bounds (-1)"));

    const QString folder = QDir(appPath).filePath(QStringLiteral("Orders"));
    QDir().mkpath(folder);  // a folder that cannot be made fails the file's creation below
    removeStrayPartFiles(folder, journal);
    OrderExportOutcome outcome;
    const std::optional<settings::OrderJournalEntry> entry = journal.find(change.orderId);
    if (fileCompleted(entry)) {
        outcome.orderFile = entry->orderFile;
        outcome.writtenBefore = true;
        window.appendLog(
            changedWhileInDoubt(*entry, source, change)
                ? QStringLiteral("---Order %1 was changed in the shop since it was exported to %2, "
                                 "and whether its last status change went through is not known: "
                                 "only its status is changed. If it was put back to be exported "
                                 "again, put it back once more.")
                      .arg(change.orderId, outcome.orderFile)
                : QStringLiteral("---Order ") + change.orderId +
                      QStringLiteral(" was already exported to ") + outcome.orderFile +
                      QStringLiteral("; only its status is changed."));
    } else {
        if (entry) {
            journal.forget(change.orderId);  // first: the part file goes once nothing names it
            QFile::remove(entry->partFile);
        }
        outcome.orderFile = writeRecordedOrderFile(folder, text, clock(), change.orderId,
                                                   modifiedGmtOf(source), journal);
    }
    outcome.statusChanged = changeOrderStatus(change, modifiedGmtOf(source), journal, window);
    return outcome;
}

}  // namespace norvan::orders
