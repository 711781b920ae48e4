#include "project/ui/nybackup.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "project/filetasks.h"
#include "project/ui/folderlists.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

FileFolderDialog::FileFolderDialog(Prompter& prompter, const char* name, const QString& caption,
                                   const QString& folderCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter)
{
    using namespace formhelpers;
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setFont(songtiFont(10.5));

    auto* label2 = label("Label2", folderCaption, this);
    folders_ = new FolderLists(prompter_, "disk1", "Dir1", this);
    folders_->dir()->setMinimumSize(320, 200);
    auto* label1 = label("Label1", QStringLiteral("目录："), this);
    bkml_ = box("bkml", this);
    command1_ = button("Command1", QStringLiteral("&O.确定"), this);
    command2_ = button("Command2", QStringLiteral("&X.取消"), this);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(label1);
    folderRow->addWidget(bkml_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label2);
    layout->addWidget(folders_->drive());
    layout->addWidget(folders_->dir(), 1);
    layout->addLayout(folderRow);
    layout->addLayout(buttons);

    // Dir1's change: bkml takes the folder.
    connect(folders_, &FolderLists::folderChanged, this, [this](const QString& folder) { bkml_->setText(folder); });
}

// Neither Enter nor Esc presses a button.
void FileFolderDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

nybackup::nybackup(AppSettings& settings, TaskState& task, Prompter& prompter, QWidget* parent)
    : FileFolderDialog(prompter, "nybackup", QStringLiteral("结果文件转储"), QStringLiteral("选择目的目录："), parent),
      settings_(settings), task_(task)
{
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    // Load: the folder lists and bkml start at the current folder of the process.
    folders_->moveTo(QDir::currentPath());
    bkml_->setText(folders_->folder());
    connect(command1_, &QPushButton::clicked, this, &nybackup::ok);
    connect(command2_, &QPushButton::clicked, this, &nybackup::cancel);
}

void nybackup::ok()
{
    db::closeAll();
    // The list's Esc may have ended the dump task meanwhile: nothing is copied then.
    if (task_.curTask != filetasks::TaskDump || task_.pickedFile.isEmpty()) {
        hide();
        emit finished(false);
        close();
        return;
    }
    const filetasks::Outcome outcome = filetasks::dumpFile(settings_, prompter_, task_.pickedFile, bkml_->text());
    if (outcome != filetasks::Outcome::Done)
        return; // a refused overwrite or a failure: the dialog stays for another folder
    hide();
    emit finished(true);
    close();
}

void nybackup::cancel()
{
    task_.allowDeactivate = true;
    task_.curTask = filetasks::TaskNone;
    hide();
    emit finished(false);
    close();
}

// The close box ends the task like Cancel.
void nybackup::closeEvent(QCloseEvent* event)
{
    if (isVisible()) {
        task_.curTask = filetasks::TaskNone;
        emit finished(false);
    }
    QDialog::closeEvent(event);
}

nhrestore::nhrestore(Prompter& prompter, std::function<Status(const QString&)> setSource, QWidget* parent)
    : FileFolderDialog(prompter, "nhrestore", QStringLiteral("结果文件装入"), QStringLiteral("选择源目录："), parent),
      setSource_(std::move(setSource))
{
    setModal(true);
    // No load step: bkml starts empty while the folder list shows the current folder.
    folders_->moveTo(QDir::currentPath());
    bkml_->clear();
    connect(command1_, &QPushButton::clicked, this, &nhrestore::ok);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

// The list is moved only when the folder can be shown; otherwise it reports
// the folder and the working folder stays in force. With nothing typed the
// folder chosen in the folder list is the source.
void nhrestore::ok()
{
    db::closeAll();
    const QString typed = bkml_->text().trimmed();
    if (setSource_(typed.isEmpty() ? folders_->folder() : typed).ok())
        accept();
}
