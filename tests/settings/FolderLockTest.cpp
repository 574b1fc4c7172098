/*
 * Checks that a FolderLock gives each folder and lock kind to one holder at a time, however the
 * folder's path is spelled. Locks of different folders, or of different kinds on one folder, do
 * not block each other. take() waits until the holder is destroyed, while tryTake() answers at
 * once. A folder that does not exist makes either call fail with a message naming the folder.
 */
#include "settings/FolderLock.h"
#include "support/ExpectError.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>

namespace norvan::settings {
namespace {

using Kind = FolderLock::Kind;

TEST(FolderLockTest, OneHolderPerFolderWhicheverPathNamesIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("program") && QDir(dir.path()).mkpath("other"));
    const QString folder = dir.filePath("program");
    // The symbolic link names the same folder by another path, so a lock through it must be
    // refused.
    ASSERT_TRUE(QFile::link(folder, dir.filePath("link")));

    auto first = std::make_unique<FolderLock>(folder, Kind::Work);
    ASSERT_TRUE(first->tryTake());
    // Asking again while already holding the lock succeeds rather than blocking on itself.
    EXPECT_TRUE(first->tryTake());  // held already
    FolderLock second(folder + "/", Kind::Work);
    FolderLock throughLink(dir.filePath("link"), Kind::Work);
    FolderLock elsewhere(dir.filePath("other"), Kind::Work);
    FolderLock startUp(folder, Kind::StartUp);  // another lock of the same folder
    EXPECT_FALSE(second.tryTake());
    EXPECT_FALSE(throughLink.tryTake());
    EXPECT_TRUE(elsewhere.tryTake());
    EXPECT_TRUE(startUp.tryTake());

    first.reset();  // the first copy ends
    EXPECT_TRUE(second.tryTake());
    // The lock has passed to second, so the path through the link is still refused.
    EXPECT_FALSE(throughLink.tryTake());
}

TEST(FolderLockTest, TakeWaitsUntilTheHolderLetsGo) {
    QTemporaryDir dir;
    auto holder = std::make_unique<FolderLock>(dir.path(), Kind::StartUp);
    ASSERT_TRUE(holder->tryTake());
    FolderLock waiter(dir.path(), Kind::StartUp);
    std::atomic<bool> taken = false;
    std::thread waiting([&] {
        waiter.take();
        taken = true;
    });
    // The waiter is not let in while the holder is there, however often it is asked.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(FolderLock(dir.path(), Kind::StartUp).tryTake());
    EXPECT_FALSE(taken);
    holder.reset();
    waiting.join();
    EXPECT_TRUE(taken);
    // After take() returns, the waiter holds the lock, so tryTake() on it succeeds.
    EXPECT_TRUE(waiter.tryTake());  // held already
}

TEST(FolderLockTest, AFolderThatIsNotThereIsAnError) {
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone");
    FolderLock work(gone, Kind::Work);
    // The two calls report a missing folder with different opening messages, and each message
    // quotes the path.
    EXPECT_ERROR_STARTING_WITH(
        work.tryTake(),
        "Cannot tell whether another copy of the program works on \"" + gone + "\".");
    FolderLock startUp(gone, Kind::StartUp);
    EXPECT_ERROR_STARTING_WITH(startUp.take(), "Cannot open folder \"" + gone + "\".");
}

}  // namespace
}  // namespace norvan::settings
