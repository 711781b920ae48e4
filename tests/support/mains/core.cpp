#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The program keeps the user's files in the user's own folder; no test
    // may write into the real one, so this run has a folder of its own.
    QTemporaryDir userDir;
    if (!userDir.isValid())
        return 2;
    qputenv("ZQ_USER_DIR", userDir.path().toUtf8());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
