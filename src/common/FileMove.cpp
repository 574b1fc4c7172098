/*
 * Renames a file without overwriting, through renameat2 with RENAME_NOREPLACE, or through link
 * then unlink where the file system rejects that flag, and fsyncs a folder so the new names reach
 * the disk.
 */
#include "FileMove.h"

#include "Error.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace norvan::common {

bool moveWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // The file system cannot rename without replacing; a hard link cannot replace either.
        if (::link(source.constData(), target.constData()) == 0) {
            ::unlink(source.constData());
            return true;
        }
    }
    // errno comes from renameat2 or from link here, and EEXIST from either means the target name
    // is taken.
    if (errno == EEXIST) return false;
    throw Error(QStringLiteral("Cannot create file \"%1\". %2")
                    .arg(QDir::toNativeSeparators(to), qt_error_string(errno)));
}

bool syncFolder(const QString& folder) {
    const int handle =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = handle >= 0 && ::fsync(handle) == 0;
    // close may change errno, so the reason from open or fsync is kept and restored for the
    // caller.
    const int reason = errno;
    if (handle >= 0) ::close(handle);
    errno = reason;
    return synced;
}

}  // namespace norvan::common
