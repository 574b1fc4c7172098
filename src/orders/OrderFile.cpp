/*
 * Writes an order file so that it appears only complete, under its final name. The text goes
 * ANSI-encoded into a hidden, randomly named part file, which is flushed and fsynced. The part
 * file is then moved, without replacing anything, to a name built from the local time and a copy
 * number, and the folder is synced. A draft removes its part file when destroyed unless it was
 * named or kept, so write must come before name.
 */
#include "OrderFile.h"

#include "common/CodePage.h"
#include "common/Error.h"
#include "common/FileMove.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <unistd.h>
#include <cerrno>

namespace norvan::orders {

namespace {

Error cannotCreate(const QString& path, const QString& reason) {
    return Error(QStringLiteral("Cannot create file \"%1\". %2")
                     .arg(QDir::toNativeSeparators(path), reason));
}

// Sixteen zero-padded hex digits of a random 64-bit number; the leading dot hides the file.
QString newPartFileName(const QString& folder) {
    return QDir(folder).filePath(
        QStringLiteral(".Order_%1.part")
            .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0')));
}

// The copy number given last to an order file of one second, by the first name of that second:
// the next order of the second starts after it.
struct LastCopy {
    QString firstName;
    int copy = 0;
};

// Function-local static, so the last copy is shared by every draft of the process.
LastCopy& lastCopy() {
    static LastCopy last;
    return last;
}

}  // namespace

QString orderFileName(const QDateTime& localTime, int copy) {
    QString stamp = localTime.toString(QStringLiteral("yyyy-MM-dd"));
    // A time of exactly midnight gives the date alone; copy 1 adds no suffix, copy 3 adds "_3".
    if (localTime.time() != QTime(0, 0)) stamp += localTime.toString(QStringLiteral(" HH-mm-ss"));
    if (copy > 1) stamp += u'_' + QString::number(copy);
    return QStringLiteral("Order_") + stamp + QStringLiteral(".ecom");
}

OrderFileDraft::OrderFileDraft(const QString& folder, const QDateTime& time)
    : folder_(folder),
      localTime_(time.toLocalTime()),
      firstName_(QDir(folder).filePath(orderFileName(localTime_))),
      part_(newPartFileName(folder)) {
    // NewOnly makes an existing file of that name fail the open instead of being overwritten.
    if (!part_.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw cannotCreate(firstName_, part_.errorString());
}

OrderFileDraft::~OrderFileDraft() {
    if (named_ || kept_) return;
    part_.close();
    // The static remove: the file object's own refuses after a failed flush on a full disk.
    QFile::remove(part_.fileName());
}

void OrderFileDraft::write(const QString& text) {
    const QByteArray bytes = common::encodeAnsi(text);
    if (part_.write(bytes) != bytes.size() || !part_.flush())
        throw cannotCreate(firstName_, part_.errorString());
    if (::fsync(part_.handle()) != 0) throw cannotCreate(firstName_, qt_error_string(errno));
    part_.close();
}

QString OrderFileDraft::name(const std::function<void(const QString& path)>& beforeTry) {
    const QDir dir(folder_);
    LastCopy& last = lastCopy();
    // A later order of the same second starts after the copy given last, not at 1.
    for (int copy = last.firstName == firstName_ ? last.copy + 1 : 1;; ++copy) {
        QString path = dir.filePath(orderFileName(localTime_, copy));
        if (beforeTry) beforeTry(path);
        // When the move fails, the next copy number is tried, and beforeTry runs again for the new
        // candidate.
        if (common::moveWithoutReplacing(part_.fileName(), path)) {
            // Set before the folder sync, so a failed sync throws while the destructor leaves the
            // named file in place.
            named_ = true;
            last = {firstName_, copy};
            if (!common::syncFolder(folder_)) throw cannotCreate(path, qt_error_string(errno));
            return path;
        }
    }
}

QString writeOrderFile(const QString& folder, const QString& text, const QDateTime& time) {
    OrderFileDraft draft(folder, time);
    draft.write(text);
    return draft.name();
}

}  // namespace norvan::orders
