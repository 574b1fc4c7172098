#include "FolderLock.h"

#include "common/Error.h"

#include <QDir>
#include <QFile>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace norvan::settings {

namespace {

Error lockError(const QString& folder, FolderLock::Kind kind) {
    const QString what =
        kind == FolderLock::Kind::Work
            ? QStringLiteral("Cannot tell whether another copy of the program works on \"%1\". %2")
            : QStringLiteral("Cannot open folder \"%1\". %2");
    return Error(what.arg(QDir::toNativeSeparators(folder), qt_error_string(errno)));
}

// An abstract name begins with a zero byte and is gone with the last socket bound to it.
struct LockAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

LockAddress lockAddress(const QString& folder, FolderLock::Kind kind) {
    struct stat node {};
    if (::stat(QFile::encodeName(folder).constData(), &node) != 0) throw lockError(folder, kind);
    const QByteArray name =
        (kind == FolderLock::Kind::Work ? QByteArrayLiteral("norvan-ecommerce-folder/")
                                        : QByteArrayLiteral("norvan-ecommerce-folder-start-up/")) +
        QByteArray::number(static_cast<quint64>(node.st_dev)) + '/' +
        QByteArray::number(static_cast<quint64>(node.st_ino));
    LockAddress lock;
    lock.address.sun_family = AF_UNIX;
    std::memcpy(lock.address.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    lock.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 +
                                         static_cast<std::size_t>(name.size()));
    return lock;
}

const sockaddr* asSocketAddress(const LockAddress& lock) {
    return reinterpret_cast<const sockaddr*>(&lock.address);
}

int newSocket(const QString& folder, FolderLock::Kind kind) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw lockError(folder, kind);
    return fd;
}

}  // namespace

FolderLock::FolderLock(QString folder, Kind kind) : folder_(std::move(folder)), kind_(kind) {}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::tryTake() {
    if (fd_ >= 0) return true;
    const LockAddress lock = lockAddress(folder_, kind_);
    const int fd = newSocket(folder_, kind_);
    if (::bind(fd, asSocketAddress(lock), lock.length) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EADDRINUSE) return false;
        errno = reason;
        throw lockError(folder_, kind_);
    }
    fd_ = fd;
    return true;
}

void FolderLock::take() {
    while (!tryTake()) waitWhileHeld();
}

// A waiter's connection stays in the holder's queue, never taken, until the holder's socket
// closes; the system then ends it. A connection the holder refuses (it let go, or has not started
// listening yet) ends the wait at once.
void FolderLock::waitWhileHeld() const {
    const LockAddress lock = lockAddress(folder_, kind_);
    const int fd = newSocket(folder_, kind_);
    if (::connect(fd, asSocketAddress(lock), lock.length) == 0) {
        char byte = 0;
        ssize_t got = 0;
        do {
            got = ::read(fd, &byte, 1);
        } while (got < 0 && errno == EINTR);
    }
    ::close(fd);
}

}  // namespace norvan::settings
