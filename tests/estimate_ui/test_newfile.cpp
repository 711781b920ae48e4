// The quota input window driven by keys and clicks, as the estimator uses it.
#include "estimate/ui/newfile.h"

#include "app/ui/gjbdel.h"
#include "app/ui/gjbdr.h"
#include "app/ui/sgdebz.h"
#include "estimate/entryfixture.h"
#include "support/guihelpers.h"
#include "support/quotainput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

class Newfile : public EntryFixture {
protected:
    void TearDown() override
    {
        compilation.reset();
        window.reset();
        EntryFixture::TearDown();
    }

    void openWindow() { guitest::openQuotaInput(window, state, pricing, buffer, prompter, project, written); }

    template <class T>
    T* child(const char* name)
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void type(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
        QApplication::processEvents();
    }

    void enter(QWidget* box)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &press);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    std::unique_ptr<newfile> window;
    std::vector<int> written;

    void openBesideTheList()
    {
        // S1 in another folder: the table an import brings in.
        ProjectHeader h = fixtures::header("S1");
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), other.path(), h).ok());
        fixtures::withFile(other.file("S1.zq"), [](const QSqlDatabase& f) {
            fixtures::execSql(f, "insert into dejg (gjbxh, demc, degcl, degclsl) values (1, '导入的表', 1, 1);\n"
                                 "insert into data (gjbxh, ljbh, ljsx, de) values (1, '50-  1- 1', 1, 1);\n");
        });
        compilation = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
        ASSERT_TRUE(compilation->loadProject());
        compilation->show();
        compilation->runCommand("m1");
        input = compilation->findChild<newfile*>();
        ASSERT_NE(input, nullptr);
        QApplication::processEvents();
    }

    // Runs a command whose window is modal, doing `body` in that window.
    template <class Dialog>
    void withModal(const char* command, std::function<void(Dialog&)> body)
    {
        QTimer::singleShot(0, [body] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
                body(*dialog);
        });
        compilation->runCommand(QString::fromLatin1(command));
    }
    QString numberCaption() { return input->findChild<QLabel*>("gjblbl")->text(); }
    void press(QWidget* box, const QString& text)
    {
        box->setFocus();
        for (QChar c : text) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &key);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &enter);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    fixtures::WorkDir other;
    std::unique_ptr<sgdebz> compilation;
    newfile* input = nullptr;
};

TEST_F(Newfile, ControlsAndCaptions)
{
    state.priceInputMode = 2;
    state.entryEditMode = 2;
    state.project.offshoreWorks = true;
    openWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("定额输入"));
    EXPECT_EQ(child<QLabel>("gjblbl")->text(), QStringLiteral("估价表序号: 1"));
    EXPECT_EQ(child<QLabel>("gcllbl")->text(), QStringLiteral("工程量（  ）"));
    EXPECT_EQ(child<QLineEdit>("gcl")->text(), QStringLiteral("0"));
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"pgREG", "&A.页面查询"},    {"condREG", "&B.条件查询"},  {"Command3", "&G.临时估价表"},
                   {"Command4", "&H.估价表复制"}, {"djinpcmd", "&D.无单价输入"}, {"modcmd", "&E.录入编辑"},
                   {"WHSELE", "&F.外海工程"},   {"contcmd", "&C.继 续"},     {"retcmd", "&R.返 回"}};
    for (const auto& b : buttons)
        EXPECT_EQ(child<QPushButton>(b.name)->text(), QString::fromUtf8(b.caption));
    for (const char* name : {"deh", "mc"})
        EXPECT_NE(child<QLineEdit>(name), nullptr);
    // The number box is in the face of the rest of the window, not a serif
    // stand-in for a font this system does not have.
    EXPECT_EQ(child<QLineEdit>("deh")->font().family(), child<QLineEdit>("mc")->font().family());
    EXPECT_EQ(child<QLineEdit>("deh")->font().pointSizeF(), child<QLineEdit>("mc")->font().pointSizeF());
    child<QLineEdit>("deh")->setText(QStringLiteral("3177"));
    child<QLineEdit>("mc")->setText(QStringLiteral("构件陆上运输 运距1km,运距:5km"));
    guitest::shoot(window.get(), "newfile.png");
    EXPECT_NE(child<QListWidget>("delist"), nullptr);
    EXPECT_NE(child<QLabel>("db"), nullptr);
    QComboBox* libraries = child<QComboBox>("Combo1");
    ASSERT_EQ(libraries->count(), 4);
    EXPECT_EQ(libraries->currentText(), QStringLiteral("水工定额"));
    EXPECT_EQ(libraries->itemText(3), QStringLiteral("自编定额"));

    // Each toggle names the mode in force.
    child<QPushButton>("djinpcmd")->click();
    EXPECT_EQ(state.priceInputMode, 1);
    EXPECT_EQ(child<QPushButton>("djinpcmd")->text(), QStringLiteral("&D.有单价输入"));
    child<QPushButton>("modcmd")->click();
    EXPECT_EQ(state.entryEditMode, 1);
    EXPECT_EQ(child<QPushButton>("modcmd")->text(), QStringLiteral("&E.录入不编辑"));
    child<QPushButton>("WHSELE")->click();
    EXPECT_FALSE(state.project.offshoreWorks);
    EXPECT_EQ(child<QPushButton>("WHSELE")->text(), QStringLiteral("&F.内海工程"));
}

TEST_F(Newfile, NumberQuantityAndNameWriteTheTable)
{
    openWindow();
    QLineEdit* deh = child<QLineEdit>("deh");
    QLineEdit* gcl = child<QLineEdit>("gcl");
    QLineEdit* mc = child<QLineEdit>("mc");
    deh->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(child<QLabel>("db")->text(), QStringLiteral("请输入定额号,然后按“回车”键"));
    // The number box keeps what is typed; the lookup refuses what is no
    // quota number and reads full-width digits as theirs.
    type(deh, "1.0-01");
    EXPECT_EQ(deh->text(), QStringLiteral("1.0-01"));
    enter(deh);
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("定额号出错！")});
    EXPECT_TRUE(deh->hasFocus());
    prompter.messages.clear();
    guitest::retype(deh, QStringLiteral("１００１"));
    EXPECT_EQ(deh->text(), QStringLiteral("１００１"));
    enter(deh);
    ASSERT_EQ(child<QLabel>("gcllbl")->text(), QStringLiteral("工程量（m3）"));
    EXPECT_EQ(mc->text(), QStringLiteral("人工挖运土方 一、二类土"));
    EXPECT_FALSE(mc->isEnabled()) << "the name waits for the quantity";
    EXPECT_EQ(child<QListWidget>("delist")->count(), 2);
    EXPECT_TRUE(gcl->hasFocus());

    // The quantity box keeps what is typed; Enter refuses a text that is no
    // quantity naming the box, the focus kept and the name still waiting.
    const struct {
        const char16_t* typed;
        const char* refusal;
    } refused[] = {
        {u"12.5a", "工程量不是数字，请重新输入！"},
        {u"7.5.1", "工程量不是数字，请重新输入！"},
        {u"４a7", "工程量不是数字，请重新输入！"},
        {u"1e20", "工程量超出范围（绝对值须小于10000000000000），请重新输入！"},
    };
    for (const auto& c : refused) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        prompter.messages.clear();
        guitest::retype(gcl, typed);
        EXPECT_EQ(gcl->text(), typed);
        EXPECT_TRUE(prompter.messages.isEmpty());
        enter(gcl);
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(gcl->hasFocus());
    }
    prompter.messages.clear();
    guitest::retype(gcl, QStringLiteral("12.5"));
    enter(gcl);
    EXPECT_TRUE(mc->isEnabled());
    EXPECT_TRUE(mc->hasFocus());
    EXPECT_TRUE(written.empty());
    type(mc, "（甲）");
    enter(mc);

    ASSERT_EQ(written, std::vector<int>{1});
    EXPECT_EQ(table(1).value("demc").toString(), QStringLiteral("人工挖运土方 一、二类土（甲）"));
    EXPECT_DOUBLE_EQ(table(1).value("degcl").toDouble(), 12.5);
    EXPECT_EQ(rows(1).size(), 4u);
    // Ready for the next number.
    EXPECT_TRUE(deh->text().isEmpty());
    EXPECT_TRUE(mc->text().isEmpty());
    EXPECT_EQ(gcl->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>("gjblbl")->text(), QStringLiteral("估价表序号: 2"));
    EXPECT_EQ(child<QLabel>("gcllbl")->text(), QStringLiteral("工程量（  ）"));
    EXPECT_EQ(child<QListWidget>("delist")->count(), 0);
    EXPECT_TRUE(deh->hasFocus());
}

// What is typed into the name box stops at the width a table name is stored in.
TEST_F(Newfile, TheNameBoxHoldsTheWidthOfATableName)
{
    openWindow();
    QLineEdit* mc = child<QLineEdit>("mc");
    mc->setEnabled(true);
    mc->setFocus();
    type(mc, QStringLiteral("a") + QString(40, QChar(0x540D)));
    EXPECT_EQ(mc->text(), QStringLiteral("a") + QString(35, QChar(0x540D)));
}

TEST_F(Newfile, OtherLibrariesAreWrittenWhenTheQuantityIsConfirmed)
{
    openWindow();
    guitest::chooseInCombo(child<QComboBox>("Combo1"), 2);
    EXPECT_FALSE(child<QPushButton>("condREG")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("pgREG")->isEnabled());
    QLineEdit* deh = child<QLineEdit>("deh");
    deh->setFocus();
    type(deh, "95");
    enter(deh);
    QLineEdit* gcl = child<QLineEdit>("gcl");
    gcl->clear();
    enter(gcl);
    EXPECT_TRUE(written.empty()) << "an empty quantity box writes nothing";
    type(gcl, "3");
    enter(gcl);
    EXPECT_EQ(written, std::vector<int>{1});
    EXPECT_EQ(count("select count(*) from dejg where delx='X'"), 1);
    EXPECT_TRUE(deh->text().isEmpty());
}

// A number above 6300 stays in the box as typed and is refused when it is
// looked up, the focus kept in the box.
TEST_F(Newfile, NumbersAbove6300AreRefusedByTheLookup)
{
    openWindow();
    QLineEdit* deh = child<QLineEdit>("deh");
    deh->setFocus();
    type(deh, "6300");
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(deh->text(), QStringLiteral("6300"));
    deh->clear();
    type(deh, "6301");
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(deh->text(), QStringLiteral("6301"));
    enter(deh);
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("定额号出错！")});
    EXPECT_TRUE(deh->hasFocus());
    EXPECT_EQ(deh->text(), QStringLiteral("6301"));
}

TEST_F(Newfile, ContinueConfirmsTheBoxLastUsed)
{
    openWindow();
    QLineEdit* deh = child<QLineEdit>("deh");
    deh->setFocus();
    type(deh, "1117");
    enter(deh);
    QLineEdit* gcl = child<QLineEdit>("gcl");
    ASSERT_TRUE(gcl->hasFocus());
    QPushButton* cont = child<QPushButton>("contcmd");
    cont->click(); // the quantity box had the focus, with its 0: refused, naming the box
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages.value(0), QStringLiteral("工程量不能为0，请重新输入！"));
    EXPECT_TRUE(written.empty());
    gcl->selectAll();
    type(gcl, "10");
    gcl->setFocus();
    cont->click(); // the quantity is confirmed
    QApplication::processEvents();
    EXPECT_TRUE(child<QLineEdit>("mc")->hasFocus());
    cont->click(); // now the name
    QApplication::processEvents();
    EXPECT_EQ(written, std::vector<int>{1});
    cont->click(); // an empty number box: nothing
    EXPECT_EQ(written, std::vector<int>{1});
}

// A quota whose chapter asks in a dialog (pile driving, surcharge
// preloading): once the dialog is confirmed the name is ready, and C.继 续
// writes the table, however the focus came back from the dialog.
TEST_F(Newfile, ContinueWritesTheTableAfterAChapterDialog)
{
    for (const char* quota : {"2001", "2603"}) {
        SCOPED_TRACE(quota);
        written.clear();
        openWindow();
        QLineEdit* deh = child<QLineEdit>("deh");
        QLineEdit* gcl = child<QLineEdit>("gcl");
        deh->setFocus();
        QTest::keyClicks(deh, QString::fromLatin1(quota));
        QTest::keyClick(deh, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(gcl->hasFocus());
        bool asked = false;
        guitest::whenShown<QDialog>([&asked](QDialog* dialog) {
            asked = true;
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        gcl->selectAll();
        QTest::keyClicks(gcl, QStringLiteral("10"));
        QTest::keyClick(gcl, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(asked) << "the chapter asks in a dialog";
        EXPECT_TRUE(written.empty()) << "the name is still to be confirmed";
        EXPECT_EQ(child<QLabel>("db")->text(), QStringLiteral("修改名称,按“回车”键继续"));

        QTest::mouseClick(child<QPushButton>("contcmd"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(written.size(), 1u);
        EXPECT_TRUE(deh->text().isEmpty()) << "ready for the next number";
        window.reset();
    }
}

// When a chapter dialog closes, the input window may not be the active one
// again (without a window manager the keys then go to the window under the
// pointer): the window takes the activation back for the name's Enter, and
// after the write the next number with Enter is looked up, not left unread
// until a second Enter refuses it with "请输入正确的定额号！".
TEST_F(Newfile, TheNextNumberIsLookedUpAfterAChapterDialogLeftTheWindowInactive)
{
    openWindow();
    window->activateWindow();
    QLineEdit* deh = child<QLineEdit>("deh");
    QLineEdit* gcl = child<QLineEdit>("gcl");
    QLineEdit* mc = child<QLineEdit>("mc");
    deh->setFocus();
    QTest::keyClicks(deh, QStringLiteral("2603"));
    QTest::keyClick(deh, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(gcl->hasFocus());
    QWidget elsewhere;
    guitest::whenShown<QDialog>([&elsewhere](QDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        elsewhere.show();
        elsewhere.activateWindow();
    });
    gcl->selectAll();
    QTest::keyClicks(gcl, QStringLiteral("10"));
    QTest::keyClick(gcl, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(window->isActiveWindow()) << "the name's Enter reaches the window";
    EXPECT_TRUE(mc->hasFocus());

    // A window made active meanwhile (as a question asked while the table is
    // written leaves it) does not keep the next number from being looked up.
    elsewhere.activateWindow();
    QApplication::processEvents();
    ASSERT_FALSE(window->isActiveWindow());
    QTest::keyClick(mc, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(written, std::vector<int>{1});
    QTest::keyClicks(deh, QStringLiteral("1001"));
    QTest::keyClick(deh, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(mc->text(), QStringLiteral("人工挖运土方 一、二类土"));
    EXPECT_TRUE(gcl->hasFocus());
    EXPECT_EQ(child<QLabel>("db")->text(), QStringLiteral("请输入工程量，然后按“回车”键"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}

TEST_F(Newfile, SelfCompiledChooserAndCopyAreNotThereYet)
{
    openWindow();
    guitest::chooseInCombo(child<QComboBox>("Combo1"), 3);
    for (const char* name : {"pgREG", "Command4"}) {
        prompter.messages.clear();
        child<QPushButton>(name)->click();
        EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("该功能尚未提供")}) << name;
    }
    EXPECT_FALSE(state.allowDeactivate);
}

TEST_F(Newfile, ReturnUnloadsTheWindow)
{
    openWindow();
    bool closed = false;
    QObject::connect(window.get(), &newfile::closed, [&closed] { closed = true; });
    state.curTask = 60;
    child<QPushButton>("retcmd")->click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(state.entryFormOpen);
    EXPECT_EQ(state.curTask, 0);
}

TEST_F(Newfile, EscDoesNothingAndEveryWayOutUnloads)
{
    openWindow();
    int closed = 0;
    QObject::connect(window.get(), &newfile::closed, [&closed] { ++closed; });
    state.curTask = 60;
    QLineEdit* deh = child<QLineEdit>("deh");
    deh->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(deh, &esc);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible()) << "the window is left by \"&R.返 回\" alone";
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(state.entryFormOpen);

    // A dialog ended without its close box (reject, accept) unloads all the same.
    window->reject();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(state.entryFormOpen);
    EXPECT_EQ(state.curTask, 0);
    window->close();
    EXPECT_EQ(closed, 1) << "once";
}

TEST_F(Newfile, TheQuantityBoxShowsElevenWholeDigits)
{
    openWindow();
    QLineEdit* gcl = child<QLineEdit>("gcl");
    gcl->setText(QStringLiteral("12345678901"));
    const int needed = gcl->fontMetrics().horizontalAdvance(gcl->text());
    EXPECT_LE(needed + 8, gcl->width()) << "box " << gcl->width() << " px for " << needed << " px of digits";
}

TEST_F(Newfile, AFileThatCannotBeOpenedKeepsTheWindowClosed)
{
    ASSERT_TRUE(QFile::remove(dir.file("bccl.mdb")));
    window = std::make_unique<newfile>(state, state.project, state, pricing, buffer, prompter);
    EXPECT_FALSE(window->load(project));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("bccl.mdb"))) << prompter.messages[0].toStdString();
    EXPECT_FALSE(state.entryFormOpen);
}

// Removed under the open project, the working folder takes the unit-price
// file and the libraries with it: the refusal names the folder as gone.
TEST_F(Newfile, AWorkingFolderRemovedUnderTheProjectIsNamed)
{
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    window = std::make_unique<newfile>(state, state.project, state, pricing, buffer, prompter);
    EXPECT_FALSE(window->load(project));
    ASSERT_EQ(prompter.messages.size(), 1);
    const QString text = prompter.messages[0].left(prompter.messages[0].size() - prompter.details[0].size());
    EXPECT_TRUE(text.contains("工作目录" + dir.path() + "已不存在")) << prompter.messages[0].toStdString();
    EXPECT_FALSE(state.entryFormOpen);
}

// ----- The input window beside the compilation window ----------------------------

} // namespace

TEST_F(Newfile, TheNextNumberFollowsImportsAndDeletionsAndTheNewTableIsSelected)
{
    ASSERT_NO_FATAL_FAILURE(openBesideTheList());
    ASSERT_EQ(numberCaption(), QStringLiteral("估价表序号: 1"));

    // An import while the input window is open.
    withModal<GJBDR>("a11", [this](GJBDR& import) {
        import.changeFolder(other.path());
        import.chooseFile(0);
        prompter.answer(Prompter::Answer::Yes); // 是否导入该估价表?
        prompter.answer(Prompter::Answer::No);  // 是否继续？
        import.importRow(0);
    });
    EXPECT_EQ(count("select count(*) from dejg"), 1);
    EXPECT_EQ(numberCaption(), QStringLiteral("估价表序号: 2"));

    // The entry writes the next table, never a second table 1.
    input->activateWindow();
    QApplication::processEvents();
    press(input->findChild<QLineEdit*>("deh"), "1001");
    press(input->findChild<QLineEdit*>("gcl"), "2");
    press(input->findChild<QLineEdit*>("mc"), "");
    EXPECT_EQ(count("select count(*) from dejg where gjbxh=1"), 1);
    EXPECT_EQ(count("select count(*) from dejg where gjbxh=2 and debh=1001"), 1) << prompter.messages.join('|').toStdString();
    QListWidget* list = compilation->findChild<QListWidget*>("List1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 1) << "the new table is selected";
    EXPECT_EQ(numberCaption(), QStringLiteral("估价表序号: 3"));

    // A deletion while the input window is open.
    withModal<gjbdel>("a6", [this](gjbdel& deletion) {
        deletion.findChild<QListWidget*>("List1")->item(0)->setSelected(true);
        prompter.answer(Prompter::Answer::Yes);
        deletion.deleteSelected();
    });
    EXPECT_EQ(count("select count(*) from dejg"), 1);
    EXPECT_EQ(numberCaption(), QStringLiteral("估价表序号: 2"));
}
