// The error box as the user meets it: the Chinese sentence is all the box
// shows; the technical detail (often the driver's English) waits behind the
// details button.
#include "app/ui/appsetup.h"
#include "app/ui/qtprompter.h"
#include "common/errorreport.h"
#include "common/status.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(ProgramPrompter, AnErrorBoxShowsTheChineseTextAndKeepsTheDetailInItsDetails)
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
TEST(ProgramPrompter, EscOnAQuestionAskedOnTheWayOutAnswersStay)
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
