// The error box as the user meets it: the Chinese sentence is all the box
// shows; the technical detail (often the driver's English) waits behind the
// details button.
#include "app/ui/appsetup.h"
#include "app/ui/qtprompter.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/status.h"
#include "shellfixtures.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Errorbox, AnErrorBoxShowsTheChineseTextAndKeepsTheDetailInItsDetails)
{
    setUpApplication(*qApp);
    QtPrompter program;
    struct Seen {
        QString text;
        QString informative;
        QString detailed;
    } seen;
    QTimer::singleShot(0, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = {box->text(), box->informativeText(), box->detailedText()};
            box->accept();
        }
    });
    const Status refused = Status::failure(QStringLiteral("保存补充材料"), QStringLiteral("the code BC001 is taken"))
                               .withUserText(QStringLiteral("编号“BC001”已被另一补充材料使用，请换一个编号！"));
    showErrorMessage(program, refused, QStringLiteral("补充材料没有保存。"));
    EXPECT_EQ(seen.text, QStringLiteral("补充材料没有保存。\n编号“BC001”已被另一补充材料使用，请换一个编号！"));
    EXPECT_TRUE(seen.informative.isEmpty()) << seen.informative.toStdString();
    EXPECT_TRUE(seen.detailed.contains(QStringLiteral("the code BC001 is taken"))) << seen.detailed.toStdString();
}

// A question asked on the way out shows Yes and No; Esc answers neither of
// them but Cancel (stay), while Esc on a plain Yes/No question answers No.
TEST(Errorbox, EscOnAQuestionAskedOnTheWayOutAnswersStay)
{
    setUpApplication(*qApp);
    QtPrompter program;
    const struct {
        Prompter::Buttons buttons;
        Prompter::Answer esc;
    } cases[] = {
        {Prompter::Buttons::LeaveYesNo, Prompter::Answer::Cancel},
        {Prompter::Buttons::YesNo, Prompter::Answer::No},
    };
    for (const auto& c : cases) {
        QStringList shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                for (QAbstractButton* button : box->buttons())
                    if (button->isVisibleTo(box))
                        shown.append(button->text());
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(program.ask(QStringLiteral("是否保存？"), c.buttons, Prompter::Answer::Yes, Prompter::Icon::Question, QString()), c.esc);
        EXPECT_EQ(shown.size(), 2) << shown.join('|').toStdString();
    }
}

// The failure report says in Chinese what only the driver's English names:
// a full disk, or a file whose folder is gone.
TEST(Errorbox, SaysAFullDiskAndAFileThatIsGoneInChinese)
{
    ScriptedPrompter prompter;
    const Status full = Status::failure(QStringLiteral("write dejg"), QStringLiteral("database or disk is full Unable to fetch row"));
    showErrorMessage(prompter, full, QStringLiteral("估价表未写入工程文件。"));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith(QStringLiteral("估价表未写入工程文件。\n驱动器中没有足够空间！文件未作改动")))
        << prompter.messages[0].toStdString();
    EXPECT_TRUE(prompter.details[0].contains(QStringLiteral("database or disk is full")));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.path() + QStringLiteral("/P1.zq");
    shellfixtures::makeDatabase(path);
    {
        Result<QSqlDatabase> file = db::open(QStringLiteral("goneproject"), path);
        ASSERT_TRUE(file.ok()) << file.status().text().toStdString();
    }
    ASSERT_TRUE(folder.remove());
    Status gone = db::run(db::connection(QStringLiteral("goneproject")), QStringLiteral("insert into t values (1)"),
                          {}, QStringLiteral("write t"));
    ASSERT_FALSE(gone.ok());
    showErrorMessage(prompter, gone, QStringLiteral("取费计算没有完成，原有的取费结果保持不变。"));
    EXPECT_TRUE(prompter.messages[1].contains(QStringLiteral("文件%1或其所在的目录已不存在").arg(path)))
        << prompter.messages[1].toStdString();
    db::close(QStringLiteral("goneproject"));

    // A failure whose words say nothing of either keeps the window's sentence alone.
    showErrorMessage(prompter, Status::failure(QStringLiteral("write t"), QStringLiteral("constraint failed")),
                     QStringLiteral("工程量未能保存，工程文件未作改动。"));
    EXPECT_TRUE(prompter.messages[2].startsWith(QStringLiteral("工程量未能保存，工程文件未作改动。\n"))) << prompter.messages[2].toStdString();
    EXPECT_FALSE(prompter.messages[2].contains(QStringLiteral("驱动器")));
}
