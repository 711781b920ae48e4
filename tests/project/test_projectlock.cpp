// A project lock keeps a second running instance off a project, but a lock
// that nobody can be holding never locks a project out for good.
#include "project/projectlock.h"

#include "support/fixtures.h"

#include <QFile>
#include <QLockFile>

#include <gtest/gtest.h>

namespace {

// Plants a lock file with the given content and no process behind it; an existing file is
// overwritten.
void writeLock(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Each content is tried first with checkFree() and then with acquire(), and both must agree on
// whether the project is free.
TEST(ProjectLock, ALockNobodyCanHoldIsTakenOverAndAnotherComputersLockOnlyWhenTheUserSaysSo)
{
    fixtures::WorkDir dir;
    const QString project = dir.file("A1.zq");
    const QString lockFile = projectlock::lockPath(project);
    // Follows QLockFile's own layout of process id, application name and host name, one to a line.
    // The foreign host name matters, since a process on another computer cannot be checked from
    // here.
    const QByteArray otherHost = QByteArray::number(4242) + "\nbrelmot\nsome-other-computer\n";
    struct Case {
        const char* what;
        QByteArray content;
        bool freeWithoutAsking;
    };
    const Case cases[] = {
        {"empty, as a kill right after its creation leaves it", QByteArray(), true},
        {"unreadable", QByteArray("\x01\x02garbage"), true},
        {"of another computer", otherHost, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLock(lockFile, c.content);
        EXPECT_EQ(projectlock::checkFree(project).ok(), c.freeWithoutAsking);
        {
            // The inner block ends the lock's life, and its release must remove the file, which is
            // checked right after.
            Result<projectlock::Lock> lock = projectlock::acquire(project);
            EXPECT_EQ(lock.ok(), c.freeWithoutAsking);
            if (!c.freeWithoutAsking) {
                EXPECT_EQ(lock.status().code(), projectlock::kHeldOnOtherHost);
                EXPECT_TRUE(lock.status().userText().contains("some-other-computer"))
                    << lock.status().userText().toStdString();
                // The same request succeeds once the caller explicitly allows taking over another
                // computer's lock.
                lock = projectlock::acquire(project, projectlock::TakeOver::OtherHost);
                EXPECT_TRUE(lock.ok()) << lock.status().text().toStdString();
            }
        } // released here
        EXPECT_FALSE(QFile::exists(lockFile));
    }
}

TEST(ProjectLock, ALiveInstancesLockOnThisComputerIsKeptWhateverTheUserSays)
{
    fixtures::WorkDir dir;
    const QString project = dir.file("A1.zq");
    QLockFile live(projectlock::lockPath(project));
    // The lock belongs to this running test process, so it is not stale. The 0 means not to wait.
    ASSERT_TRUE(live.tryLock(0));
    for (projectlock::TakeOver takeOver : {projectlock::TakeOver::No, projectlock::TakeOver::OtherHost}) {
        Result<projectlock::Lock> lock = projectlock::acquire(project, takeOver);
        ASSERT_FALSE(lock.ok());
        EXPECT_EQ(lock.status().code(), 70);
    }
    EXPECT_FALSE(projectlock::checkFree(project).ok());
    // The refused attempts must not have deleted the holder's file.
    EXPECT_TRUE(QFile::exists(projectlock::lockPath(project)));
}

} // namespace
