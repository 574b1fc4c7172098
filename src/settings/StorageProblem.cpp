#include "StorageProblem.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace norvan::settings {

namespace {

// Less than this left is a full disk to SQLite, which needs room for a page, its write-ahead log
// and the log's index beside the file.
constexpr qint64 kLeastRoomToOpen = qint64{64} * 1024;

}  // namespace

QString storageProblem(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() < kLeastRoomToOpen)
        return QStringLiteral("the disk that holds it is full");
    // access() also says no for a file system mounted read-only, whoever asks.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QStringLiteral("its folder \"%1\" cannot be written")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

}  // namespace norvan::settings
