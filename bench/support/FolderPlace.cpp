/*
 * Describes a folder's absolute path, file-system type and device, and whether it lives in memory
 * (tmpfs or ramfs).
 */
#include "FolderPlace.h"

#include <QDir>
#include <QStorageInfo>

namespace norvan::bench {

namespace {

FolderPlace describe(const QString& folder) {
    const QStorageInfo storage(folder);
    const QString type = QString::fromLatin1(storage.fileSystemType());
    return {QDir(folder).absolutePath(), type, QString::fromLocal8Bit(storage.device()),
            type == QStringLiteral("tmpfs") || type == QStringLiteral("ramfs")};
}

}  // namespace

FolderPlace folderPlace(const QString& asked) {
    if (!asked.isEmpty()) return describe(asked);
    const FolderPlace temporary = describe(QDir::tempPath());
    // With no folder asked, an in-memory temporary path is passed over for /var/tmp.
    return temporary.inMemory ? describe(QStringLiteral("/var/tmp")) : temporary;
}

}  // namespace norvan::bench
