#pragma once

#include <QString>

namespace norvan::settings {

// A lock of a folder, held against every other holder of the same lock of the same folder, in
// this process or another, whichever path names the folder. The system lets go of it with its
// holder's process, however that ends. Nothing is left in the folder: the lock is a name of the
// system's (an abstract local socket named after the lock and the folder's device and inode).
class FolderLock {
  public:
    enum class Kind {
        // Held while the settings database is opened or made: start-ups take turns, so that a
        // creation in progress is never taken for the leftover of a crash.
        StartUp,
        // Held by the one copy of the program that works on the folder: its settings database,
        // product files, order files and kept lines. A second copy waits until the first ends.
        Work,
    };

    FolderLock(QString folder, Kind kind);  // does not take it yet
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // True when this object holds the lock, taken now or before; false while another holds it.
    // Never blocks, so that a copy that waits for the folder keeps its window alive. Throws Error
    // when the folder cannot be found or the lock cannot be asked for.
    bool tryTake();
    // Takes the lock, waiting while another holds it; throws as tryTake.
    void take();

  private:
    // Returns once the holder has let go of the lock, or at once when none holds it.
    void waitWhileHeld() const;

    QString folder_;
    Kind kind_;
    int fd_ = -1;  // the socket bound to the lock's name, listening for waiters
};

}  // namespace norvan::settings
