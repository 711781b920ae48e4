// The error box as the user meets it: the Chinese sentence is all the box
// shows; the technical detail (often the driver's English) waits behind the
// details button.
#include "app/ui/appsetup.h"
#include "app/ui/qtprompter.h"
#include "common/errorreport.h"
#include "common/status.h"

#include <QApplication>
#include <QMessageBox>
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
