// What the program sets for all its windows, and the message boxes as the
// user meets them: Chinese standard buttons, the program's own icon, Enter on
// the focused button, the default answer, the focus back where it was.
#include "app/ui/appsetup.h"
#include "app/ui/qtprompter.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

void pressEnter(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &press);
}

// Runs `body` on the message box once it is shown.
void onBox(std::function<void(QMessageBox*)> body)
{
    QTimer::singleShot(0, [body] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            body(box);
    });
}

} // namespace

TEST(AppSetUp, ChineseButtonsTheProgramsIconAndEnterOnTheFocusedButton)
{
    setUpApplication(*qApp);
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith("是")) << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith("否"));
    EXPECT_TRUE(box.button(QMessageBox::Ok)->text().startsWith("确定"));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().startsWith("取消"));

    // The program's own icon, drawn at the sizes a desktop asks for.
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), programIcon().availableSizes());
    EXPECT_TRUE(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));

    // A plain window: Enter on a focused button that is no default button presses it.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("&O.确 认"), &window);
    layout->addWidget(edit);
    layout->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    window.activateWindow();
    button->setFocus();
    QApplication::processEvents();
    pressEnter(button);
    EXPECT_EQ(clicks, 1);
    edit->setFocus();
    pressEnter(edit);
    EXPECT_EQ(clicks, 1) << "Enter in a box is the box's";
}

TEST(AppSetUp, EnterGivesTheDefaultAndTheFocusReturnsToTheAsker)
{
    setUpApplication(*qApp);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    layout->addWidget(edit);
    window.show();
    window.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    QtPrompter program(&window);
    Prompter& prompter = program;

    const QString longTitle = QStringLiteral("一个相当长的对话框标题，窄小的提示框也应完整显示它");
    int boxWidth = 0;
    onBox([&boxWidth](QMessageBox* box) {
        boxWidth = box->width();
        pressEnter(box->focusWidget() ? box->focusWidget() : box);
    });
    EXPECT_EQ(prompter.ask(QStringLiteral("是否删除？"), Prompter::Buttons::YesNo, Prompter::Answer::No,
                           Prompter::Icon::Question, longTitle),
              Prompter::Answer::No);
    EXPECT_GE(boxWidth, QFontMetrics(QApplication::font()).horizontalAdvance(longTitle)) << "the title fits";
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);

    onBox([](QMessageBox* box) { pressEnter(box->focusWidget() ? box->focusWidget() : box); });
    EXPECT_EQ(prompter.ask(QStringLiteral("是否导入？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes),
              Prompter::Answer::Yes);

    onBox([](QMessageBox* box) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &esc);
    });
    EXPECT_EQ(prompter.ask(QStringLiteral("是否导入？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes),
              Prompter::Answer::No)
        << "Esc is the harmless answer";
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

namespace {

// Lets the events of the window system arrive for a while.
void settle(int ms = 150)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

// A window of its own over the main window (as the quota input window is)
// asks a question; the first answer is refused and the question comes again
// at once, before the window system has given the asker back its activation.
// After the second answer the keyboard is in the asker, not the main window.
TEST(AppSetUp, AQuestionAskedAgainGivesTheFocusBackToTheWindowThatAsked)
{
    setUpApplication(*qApp);
    QWidget main;
    auto* mainEdit = new QLineEdit(&main);
    (new QVBoxLayout(&main))->addWidget(mainEdit);
    main.resize(600, 400);
    main.show();
    settle();
    QDialog asker(&main);
    auto* edit = new QLineEdit(&asker);
    (new QVBoxLayout(&asker))->addWidget(edit);
    asker.show();
    asker.activateWindow();
    edit->setFocus();
    settle();
    ASSERT_EQ(QApplication::activeWindow(), &asker);
    QtPrompter program(&main);
    Prompter& prompter = program;

    QStringList answers{QStringLiteral("abc"), QStringLiteral("5")};
    QList<QWidget*> owners;
    QString answer;
    do {
        QTimer::singleShot(0, [&answers, &owners] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            owners.append(box->parentWidget());
            box->setTextValue(answers.takeFirst());
            box->accept();
        });
        answer = prompter.input(QStringLiteral("请输入铁件数量："), QString(), QStringLiteral("5"));
    } while (answer == QStringLiteral("abc"));
    EXPECT_EQ(answer, QStringLiteral("5"));
    EXPECT_EQ(owners, (QList<QWidget*>{&asker, &asker})) << "both boxes stand over the window that asked";
    settle();
    EXPECT_EQ(QApplication::activeWindow(), &asker);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}
