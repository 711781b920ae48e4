/*
 * Runs a modal dialog that copies chosen project entries of the working folder into a staging
 * folder and, if asked, turns that folder into a zip archive. Showing the window fills entries_
 * and the list in the same order, and pack() later turns selected rows back into entries by index.
 * pack() checks the input, then stages, archives and removes; a refusal or failure leaves the
 * window open, success closes it through accept(). Check1 and Check2 together decide whether the
 * staging folder is kept or temporary, so the copy, the archive step and the failure handling must
 * agree on them.
 */
#include "project/ui/gcxmgl.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Refusals that pack() shows before it copies anything; none of them closes the window.
const QString kNothingChosen = QStringLiteral("尚未选择概预算文件！");
const QString kNameTaken = QStringLiteral("工程名称重复！");
const QString kCreateFolderFirst = QStringLiteral("请先创建目录！");
const QString kNoName = QStringLiteral("请输入工程名称！");
const QString kBadName = QStringLiteral("工程名称中不能包括空格、?、*、/、\\、:、;、<和>字符！");

} // namespace

// The window flags ask for a title bar without a close button, and keyPressEvent() swallows Esc,
// so leaving without packing goes through Command2.
gcxmgl::gcxmgl(AppSettings& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      state_(state), prompter_(prompter)
{
    using namespace formhelpers;
    setObjectName(QStringLiteral("gcxmgl"));
    setWindowTitle(QStringLiteral("工程项目文件管理"));
    setModal(true);
    setFont(songtiFont(10.5));

    auto* label2 = label("Label2", QStringLiteral("选择单位工程（高亮条代表已选）："), this);
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setSelectionMode(QAbstractItemView::MultiSelection);
    list1_->setMinimumSize(420, 180);
    auto* label1 = label("Label1", QStringLiteral("输入工程名称："), this);
    text1_ = box("Text1", this);
    auto* label3 = label("Label3", QStringLiteral("打包文件所在目录："), this);
    text2_ = box("Text2", this);
    check1_ = new QCheckBox(QStringLiteral("压缩成zip文件"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    // Set before toggled is connected below, so compressToggled() does not run for it; check2_ is
    // enabled by default, which matches the ticked state.
    check1_->setChecked(true);
    check2_ = new QCheckBox(QStringLiteral("文件压缩后删除以工程名称命名的临时目录"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    check3_ = new QCheckBox(QStringLiteral("压缩成自提取文件"), this);
    check3_->setObjectName(QStringLiteral("Check3"));
    // A self-extracting archive would be a Windows program; this platform
    // has no such format, so the choice is shown but never available.
    check3_->setEnabled(false);
    sfxNote_ = label("sfxNote", QStringLiteral("（本系统不生成自提取文件，请用解压软件打开zip文件）"), this);
    command1_ = button("Command1", QStringLiteral("&C.打包"), this);
    command2_ = button("Command2", QStringLiteral("&X.取消"), this);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(label1);
    nameRow->addWidget(text1_, 1);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(label3);
    folderRow->addWidget(text2_, 1);
    auto* sfxRow = new QHBoxLayout;
    sfxRow->addWidget(check3_);
    sfxRow->addWidget(sfxNote_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label2);
    layout->addWidget(list1_, 1);
    layout->addLayout(nameRow);
    layout->addLayout(folderRow);
    layout->addWidget(check1_);
    layout->addWidget(check2_);
    layout->addLayout(sfxRow);
    layout->addLayout(buttons);

    connect(check1_, &QCheckBox::toggled, this, &gcxmgl::compressToggled);
    connect(command1_, &QPushButton::clicked, this, &gcxmgl::pack);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

// Activate: the folder boxes and the list, then every database closed so no
// library of the working folder is open while it is copied.
void gcxmgl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    formhelpers::centre(this);
    if (activated_)
        return;
    // A window can get further show events, for instance when it is restored after being
    // minimised. The flag keeps those from replacing the folder the user typed and from clearing
    // the selection.
    activated_ = true;
    text2_->setText(state_.workDir);
    gysFileList1();
    db::closeAll();
}

void gcxmgl::gysFileList1()
{
    // Row i of the list stands for entries_[i], and pack() relies on it. Sorting or filtering the
    // widget alone would pack the wrong projects.
    entries_ = packing::listProjects(state_.workDir);
    list1_->clear();
    for (const packing::ProjectEntry& entry : entries_)
        list1_->addItem(entry.listText);
}

void gcxmgl::compressToggled(bool ticked)
{
    // Unticking disables check2_ but leaves its tick in place, so pack() has to test check1_ along
    // with it.
    check2_->setEnabled(ticked);
}

void gcxmgl::pack()
{
    // The archive's folder: created when it is missing (one level).
    QString folder = text2_->text().trimmed();
    if (folder.isEmpty())
        folder = state_.workDir;
    // The archive path is made by plain joining, so the slash is needed: "/data/out" becomes
    // "/data/out/", and the name "abc" then gives "/data/out/abc.zip".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The folder matters to the archive alone; without compression a missing one is neither
    // refused nor created.
    if (check1_->isChecked() && !QFileInfo(folder).isDir()) {
        // cleanPath() drops the trailing slash, without which absolutePath() would return the
        // folder itself and not its parent. For "/data/out/new/" the parent tested is "/data/out";
        // if that is missing too, the user has to make it, since mkdir() creates a single level.
        if (!QFileInfo(QFileInfo(QDir::cleanPath(folder)).absolutePath()).isDir()) {
            prompter_.message(kCreateFolderFirst, Prompter::Buttons::Ok);
            return;
        }
        if (!QDir().mkdir(folder)) {
            showErrorMessage(prompter_,
                             Status::failure(QStringLiteral("create folder ") + folder,
                                             QStringLiteral("the folder cannot be created"), 75),
                             QStringLiteral("打包文件所在目录未能建立，请检查目录名和写入权限。"));
            return;
        }
    }
    text2_->setText(folder);

    std::vector<packing::ProjectEntry> chosen;
    // The second bound keeps the index inside entries_ should the two counts differ.
    for (int i = 0; i < list1_->count() && i < int(entries_.size()); ++i)
        if (list1_->item(i)->isSelected())
            chosen.push_back(entries_[size_t(i)]);
    if (chosen.empty()) {
        prompter_.message(kNothingChosen, Prompter::Buttons::Ok);
        list1_->setFocus();
        return;
    }
    const QString name = text1_->text().trimmed();
    if (name.isEmpty() || !packing::isValidPackName(name)) {
        prompter_.message(name.isEmpty() ? kNoName : kBadName, Prompter::Buttons::Ok);
        text1_->setFocus();
        return;
    }
    // workDir is joined without a separator, so it has to end with "/". A plain file of that name
    // refuses just as a folder does.
    if (QFileInfo::exists(state_.workDir + name)) {
        prompter_.message(kNameTaken, Prompter::Buttons::Ok);
        text1_->setFocus();
        return;
    }
    const QString archive = folder + name + QStringLiteral(".zip");
    // An answer other than Yes returns before anything is copied, and the old archive stays as it
    // was.
    if (check1_->isChecked() && QFileInfo::exists(archive)) {
        const QString question = QStringLiteral("文件:") + archive + QStringLiteral("已存在！是否覆盖？");
        if (prompter_.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
            return;
    }

    // showEvent() closes the databases at the first showing; doing it again covers connections
    // opened since then.
    db::closeAll();
    // A folder that only feeds the archive and goes afterwards is not flushed to the disk.
    const packing::Staging staging = check1_->isChecked() && check2_->isChecked()
                                         ? packing::Staging::ArchivedAndRemoved
                                         : packing::Staging::Kept;
    // Kept to the end of the task: the staged folder stays this copy's own
    // until it is named or removed.
    tasklock::Lock stagingLock;
    // The returned path is used from here on instead of workDir + name, because a folder staged
    // for removal does not have its final name yet.
    Result<QString> staged = packing::stage(state_.workDir, name, chosen, staging, &stagingLock);
    if (!staged.ok()) {
        // A name taken meanwhile is said as it is: the copies themselves went well.
        const bool nameTaken = staged.status().code() == 58 && !staged.status().userText().isEmpty();
        showErrorMessage(prompter_, staged.status(),
                         nameTaken ? QString() : QStringLiteral("项目文件未能复制到打包目录，没有打包。"));
        return;
    }
    if (check1_->isChecked()) {
        Status written = packing::writeZip(*staged, name, archive);
        if (!written.ok()) {
            // The staged folder stays: it is the packed project without the archive.
            QString kept = *staged;
            // A folder staged for removal has to be given the project name before it can be left
            // for the user; a kept one is reported under the path stage() returned.
            if (staging == packing::Staging::ArchivedAndRemoved) {
                Result<QString> named = packing::nameStaged(*staged, state_.workDir, name);
                if (!named.ok()) {
                    // The copy could not take its final name, so it is removed and the message
                    // says that nothing was packed. The archive error is the one shown, since it
                    // came first and led here.
                    QDir(*staged).removeRecursively();
                    showErrorMessage(prompter_, written, QStringLiteral("压缩文件未能写成，没有打包。"));
                    return;
                }
                kept = *named;
            }
            showErrorMessage(prompter_, written,
                             QStringLiteral("压缩文件未能写成，项目文件留在目录") + kept + QStringLiteral("中。"));
            return;
        }
        // Removal waits until writeZip() has succeeded. If it fails, the message still names the
        // finished archive, and the window stays open.
        if (check2_->isChecked() && !QDir(*staged).removeRecursively()) {
            showErrorMessage(prompter_,
                             Status::failure(QStringLiteral("remove ") + *staged,
                                             QStringLiteral("the folder cannot be removed"), 75),
                             QStringLiteral("已打包为") + archive + QStringLiteral("，但打包目录未能删除。"));
            return;
        }
        prompter_.message(QStringLiteral("打包完毕！压缩文件：") + archive, Prompter::Buttons::Ok,
                          Prompter::Icon::Information);
    } else {
        prompter_.message(QStringLiteral("打包完毕！项目文件已复制到目录：") + *staged, Prompter::Buttons::Ok,
                          Prompter::Icon::Information);
    }
    // Reached after a complete run; the earlier returns keep the entries on screen for another
    // try.
    accept();
}

void gcxmgl::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Esc and press a default button on Enter. Accepting the event here
    // stops both, so a stray Enter in a text box does not start packing.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
