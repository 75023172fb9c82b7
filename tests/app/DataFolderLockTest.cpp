// One game per data folder: a second one is refused while the first lives, and a game that died (even by
// SIGKILL) leaves the folder free.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/DataFolderLock.h"
#include "support/TempDir.h"

namespace td::test {
namespace {

// A child process that holds the lock of `dir` until it is killed; its pid, once it holds it.
pid_t HoldLockInChild(const std::string& dir) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        DataFolderLock lock;
        std::string why;
        const char said = lock.Take(dir, why) ? 'y' : 'n';
        if (::write(ready[1], &said, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char said = 0;
    const bool held = ::read(ready[0], &said, 1) == 1 && said == 'y';
    ::close(ready[0]);
    return held ? child : -1;
}

TEST(DataFolderLockTest, ASecondGameIsRefusedUntilTheFirstIsGoneHoweverItEnded) {
    TempDir dir;
    const std::string folder = dir.File("data");
    const pid_t first = HoldLockInChild(folder);
    ASSERT_GT(first, 0);
    {
        DataFolderLock second;
        std::string why;
        EXPECT_FALSE(second.Take(folder, why));
        EXPECT_NE(why.find(folder), std::string::npos) << why;
        EXPECT_NE(why.find("process " + std::to_string(first)), std::string::npos) << why;  // told who holds it
    }
    ::kill(first, SIGKILL);  // no chance to unlock anything: the system releases the lock
    ::waitpid(first, nullptr, 0);
    DataFolderLock again;
    std::string why;
    EXPECT_TRUE(again.Take(folder, why)) << why;
    EXPECT_TRUE(again.Held());
}

}  // namespace
}  // namespace td::test
