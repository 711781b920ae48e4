/*
 * Lets the user pick library groups and single unit-price files from a source folder, then backs
 * them up or restores them. Ticking a box or clicking a list entry reads sizes from disk and
 * adjusts the shared running totals; each contribution is remembered so that it can be taken out
 * again. The OK button packs the current selection into a choice and hands it to the derived
 * window's run, which calls the backup or the restore. A derived constructor has to create its two
 * folder frames, call build, and set the starting folders before it connects the folder signals.
 */
#include "libraries/ui/userfiles.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/ui/ruleeditor.h"
#include "project/ui/folderlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Captions are UTF-8 literals and go through here; object names are plain Latin-1 and are
// converted separately.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

QGroupBox* frame(const char* name, const QString& caption, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A frame holding a drive list over a folder tree; `layout` receives the
// frame's layout for whatever else it holds.
FolderLists* folderFrame(QGroupBox* box, Prompter& prompter, const char* drive, const char* dir,
                         QVBoxLayout** layout = nullptr)
{
    auto* lists = new FolderLists(prompter, drive, dir, box);
    auto* column = new QVBoxLayout(box);
    column->addWidget(lists->drive());
    column->addWidget(lists->dir(), 1);
    if (layout)
        *layout = column;
    return lists;
}

} // namespace

// Creates only the widgets both windows share and leaves them without a window layout, because the
// folder frames do not exist yet. The derived constructor makes those and then calls build.
UserFilesWindow::UserFilesWindow(AppSettings& state, Prompter& prompter, const char* name, const QString& caption,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state), prompter_(prompter)
{
    using namespace formhelpers;
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setFont(songtiFont(10.5));
    setModal(true);
    // Load: no database of the program stays open while the window works.
    db::closeAll();

    checksFrame_ = frame("SSFrame2", s("用户数据文件类型"), this);
    auto* checks = new QVBoxLayout(checksFrame_);
    for (int g = 0; g < userlibs::kGroups; ++g) {
        auto* box = new QCheckBox(userlibs::groups()[g].caption, checksFrame_);
        box->setObjectName(QStringLiteral("Check%1").arg(g + 1));
        // The toggled signal also fires when code changes the box, so setChecked and the unticking
        // in UserFileRE::sourceChanged adjust the totals exactly as a mouse click does.
        connect(box, &QCheckBox::toggled, this, [this, g](bool checked) {
            if (!updating_)
                boxClicked(g, checked);
        });
        checks->addWidget(box);
        checks_[static_cast<size_t>(g)] = box;
    }
    label1_ = label("Label1", s("单价地区及说明："), this);
    djlist_ = new QListWidget(this);
    djlist_->setObjectName(QStringLiteral("djlist"));
    djlist_->setSelectionMode(QAbstractItemView::MultiSelection);
    djlist_->setEnabled(false);
    djlist_->setMinimumWidth(220);
    // This signal comes from mouse clicks only. Code that changes a selection itself has to call
    // entryToggled afterwards, as boxClicked does when the region box is unticked.
    connect(djlist_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        entryToggled(djlist_->row(item));
    });
    msg_ = new QLabel(this);
    msg_->setObjectName(QStringLiteral("msg"));
    msg_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    msg_->setMinimumHeight(24);
    okCmd_ = button("ok_cmd", s("&O.确定"), this);
    canCmd_ = button("can_cmd", s("&X.取消"), this);
    connect(okCmd_, &QPushButton::clicked, this, &UserFilesWindow::ok);
    connect(canCmd_, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run once, after both frames exist; it installs the window's only top-level layout. The two
// frames share the upper part equally, with the buttons to their right.
void UserFilesWindow::build(QGroupBox* first, QGroupBox* second)
{
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okCmd_);
    buttons->addWidget(canCmd_);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(first, 1);
    top->addWidget(second, 1);
    top->addLayout(buttons);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(label1_);
    listColumn->addWidget(djlist_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(checksFrame_);
    bottom->addLayout(listColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addLayout(bottom, 2);
    layout->addWidget(msg_);
    resize(760, 560);
}

QString UserFilesWindow::groupFolder(int) const
{
    return sourceDir_;
}

void UserFilesWindow::setSourceDir(const QString& folder)
{
    // The folder is stored before the hook runs, because an override such as
    // UserFileRE::sourceChanged looks for files through sourceDir().
    sourceDir_ = folder;
    sourceChanged();
}

void UserFilesWindow::setChecked(int group, bool checked)
{
    check(group)->setChecked(checked);
}

void UserFilesWindow::showTotals()
{
    msg_->setText(userlibs::totalsText(count_, bytes_));
}

void UserFilesWindow::boxClicked(int group, bool checked)
{
    if (group == userlibs::RegionFiles) {
        if (checked) {
            listRegions();
            return;
        }
        // Every selected entry leaves the totals, then the list is disabled.
        for (int row = 0; row < djlist_->count(); ++row) {
            if (djlist_->item(row)->isSelected()) {
                // Deselecting comes first, since entryToggled reads the row's selection state to
                // decide between adding and subtracting.
                djlist_->item(row)->setSelected(false);
                entryToggled(row);
            }
        }
        djlist_->setEnabled(false);
        return;
    }
    // Holds the file count and bytes this box added, or nothing. A group of 3 files with 1200
    // bytes adds 3 and 1200; unticking subtracts those stored numbers without reading the disk, so
    // the totals balance even if the files or the source folder changed meanwhile.
    auto& added = added_[static_cast<size_t>(group)];
    if (!checked) {
        if (added) {
            count_ -= added->first;
            bytes_ -= added->second;
            added.reset();
        }
        showTotals();
        return;
    }
    const QString folder = userlibs::folderPath(groupFolder(group));
    Result<qint64> size = userlibs::groupBytes(folder, userlibs::Group(group));
    // On failure nothing is stored in added, so a later untick finds it empty and subtracts
    // nothing.
    if (!size.ok()) {
        showErrorMessage(prompter_, size.status(),
                         s("%1不在%2中，无法计入所选文件。").arg(userlibs::groups()[group].library, folder));
        return;
    }
    added = std::make_pair(qint64(userlibs::groups()[group].files.size()), *size);
    count_ += added->first;
    bytes_ += added->second;
    showTotals();
}

void UserFilesWindow::listRegions()
{
    // List rows, entries_ and entryBytes_ run in parallel: row 2 of the list is entries_[2], with
    // its counted size in entryBytes_[2]. They are cleared and filled together, and the list must
    // not be sorted or changed on its own.
    djlist_->clear();
    entries_.clear();
    entryBytes_.clear();
    djlist_->setEnabled(true);
    const userlibs::RegionListing listing = userlibs::listRegionFiles(sourceDir_);
    if (listing.entries.empty() && listing.failure.ok()) {
        prompter_.beep();
        prompter_.message(s("工作目录中无单价文件！"));
        djlist_->setEnabled(false);
        return;
    }
    for (const userlibs::RegionEntry& entry : listing.entries) {
        djlist_->addItem(entry.listText());
        entries_.push_back(entry);
        entryBytes_.emplace_back();
    }
    // A listing can carry both entries and a failure. Whatever was found is already shown by now,
    // and the failure is reported in addition.
    if (!listing.failure.ok())
        showErrorMessage(prompter_, listing.failure);
}

void UserFilesWindow::entryToggled(int row)
{
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    auto& added = entryBytes_[static_cast<size_t>(row)];
    // Called after the selection has changed, so an unselected row here means the entry was just
    // taken out.
    if (!djlist_->item(row)->isSelected()) {
        if (added) {
            count_ -= 1;
            bytes_ -= *added;
            added.reset();
        }
        showTotals();
        return;
    }
    const QString path = QDir(sourceDir_).filePath(entries_[static_cast<size_t>(row)].fileName);
    // The size is read at the moment of selection. If that fails, the row has no stored size and
    // deselecting it later leaves the totals alone.
    Result<qint64> size = userlibs::fileBytes(path);
    if (!size.ok()) {
        showErrorMessage(prompter_, size.status(), s("找不到单价库%1，无法计入所选文件。").arg(path));
        return;
    }
    added = *size;
    count_ += 1;
    bytes_ += *size;
    showTotals();
}

void UserFilesWindow::ok()
{
    // Connections are closed before the run and again after it, ahead of the outcome test, so that
    // none stays open even when the run did not finish.
    db::closeAll();
    userlibs::Choice choice;
    choice.sourceDir = sourceDir_;
    choice.targetDir = targetText();
    // A disabled box does not count even if it is ticked, so a group the source folder lacks
    // cannot enter the choice.
    for (int g = 0; g < userlibs::kGroups; ++g)
        choice.groups[static_cast<size_t>(g)] = check(g)->isChecked() && check(g)->isEnabled();
    for (int row = 0; row < djlist_->count() && row < static_cast<int>(entries_.size()); ++row)
        if (djlist_->item(row)->isSelected())
            choice.regionFiles.append(entries_[static_cast<size_t>(row)].fileName);
    userlibs::Hooks hooks;
    // The run blocks the event loop, so setText alone would not show until it ended; repaint draws
    // each status text at once.
    hooks.status = [this](const QString& text) {
        msg_->setText(text);
        msg_->repaint();
    };
    userlibs::Summary summary;
    // The run writes into this local through the pointer, so the hooks must not be kept beyond
    // this function.
    hooks.summary = &summary;
    const userlibs::Outcome outcome = run(choice, hooks);
    db::closeAll();
    // Any outcome but Done leaves the window open with its selection intact. After a finished run
    // only the answer Yes closes it; No allows another run.
    if (outcome != userlibs::Outcome::Done)
        return;
    if (prompter_.ask(userlibs::closingQuestion(summary), Prompter::Buttons::YesNo, Prompter::Answer::Yes)
        == Prompter::Answer::Yes)
        accept();
}

// ----- UserFileBK ----------------------------------------------------------------

UserFileBK::UserFileBK(AppSettings& state, Prompter& prompter, QWidget* parent)
    : UserFilesWindow(state, prompter, "UserFileBK", s("备份用户数据文件"), parent)
{
    using namespace formhelpers;
    auto* target = frame("SSFrame1", s("目的目录"), this);
    QVBoxLayout* targetLayout = nullptr;
    backupLists_ = folderFrame(target, prompter_, "disk1", "Dir1", &targetLayout);
    bkml_ = box("bkml", target);
    auto* bkRow = new QHBoxLayout;
    bkRow->addWidget(label("Label2", s("备份目录:"), target));
    bkRow->addWidget(bkml_, 1);
    targetLayout->addLayout(bkRow);
    auto* source = frame("SSFrame3", s("源目录"), this);
    sourceLists_ = folderFrame(source, prompter_, "disk2", "Dir2");
    build(target, source);

    // Load: the source at the working folder, the backup folder at the
    // process's current folder.
    sourceLists_->moveTo(state_.workDir);
    // The starting folders are read back from the lists and passed on by hand, because the signals
    // are connected only afterwards.
    setSourceDir(sourceLists_->folder());
    backupLists_->moveTo(QDir::currentPath());
    bkml_->setText(backupLists_->folder());
    connect(backupLists_, &FolderLists::folderChanged, this, [this](const QString& folder) { bkml_->setText(folder); });
    connect(sourceLists_, &FolderLists::folderChanged, this, &UserFileBK::setSourceDir);
}

// The fee rule is always taken from its own place.
QString UserFileBK::groupFolder(int group) const
{
    // Only the size shown for the fee rule is affected: it is read from the rule folder that
    // placesFor works out, while the other groups use the source folder.
    if (group == userlibs::FeeRule) {
        Result<userlibs::Places> places = userlibs::placesFor(state_, sourceDir());
        return places.ok() ? places->ruleFolder : QString();
    }
    return sourceDir();
}

QString UserFileBK::targetText() const
{
    // The target is what the field holds when OK is pressed, not the folder selected in the tree;
    // choosing another folder overwrites the field.
    return bkml_->text();
}

userlibs::Outcome UserFileBK::run(const userlibs::Choice& choice, const userlibs::Hooks& hooks)
{
    return userlibs::backup(state_, prompter_, choice, hooks);
}

// ----- UserFileRE ----------------------------------------------------------------

UserFileRE::UserFileRE(AppSettings& state, TaskState& task, Prompter& prompter, QWidget* parent)
    : UserFilesWindow(state, prompter, "UserFileRE", s("恢复用户数据文件"), parent), task_(task)
{
    auto* source = frame("SSFrame1", s("源目录"), this);
    sourceLists_ = folderFrame(source, prompter_, "disk1", "Dir1");
    auto* target = frame("SSFrame3", s("目的目录"), this);
    targetLists_ = folderFrame(target, prompter_, "disk2", "Dir2");
    build(source, target);

    // Load: the target at the working folder, the source at the process's
    // current folder; the boxes follow the source from its first change on.
    targetLists_->moveTo(state_.workDir);
    targetDir_ = targetLists_->folder();
    sourceLists_->moveTo(QDir::currentPath());
    // This already reaches the override of sourceChanged, which returns early because following_
    // is still false. Setting following_ before this call would disable boxes while the window
    // loads.
    UserFilesWindow::setSourceDir(sourceLists_->folder());
    connect(targetLists_, &FolderLists::folderChanged, this, [this](const QString& folder) { targetDir_ = folder; });
    connect(sourceLists_, &FolderLists::folderChanged, this, &UserFileRE::setSourceDir);
    following_ = true;
    ruleEditor_ = [this] { QF_bcEdit::open(state_, task_, prompter_, QF_bcEdit::Opener::Restore, this); };
}

bool UserFileRE::findFileType(int kind) const
{
    // Kinds count from 1 and groups from 0, so kind 1 asks for group 0; a kind outside the range
    // is simply not found.
    if (kind < 1 || kind > userlibs::kGroups)
        return false;
    return userlibs::holdsGroup(sourceDir(), userlibs::Group(kind - 1));
}

// A group the new source folder lacks is disabled and unticked, so that the
// restore never reaches for a file that is not there.
void UserFileRE::sourceChanged()
{
    if (!following_)
        return; // loading: every box stays enabled until the first change
    for (int g = 0; g < userlibs::kGroups; ++g) {
        const bool present = findFileType(g + 1);
        // Unticking runs boxClicked, which takes the group out of the totals; for the region box
        // it also deselects every entry and disables the list. A box that becomes available again
        // is enabled but not ticked again.
        if (!present && check(g)->isChecked())
            check(g)->setChecked(false);
        check(g)->setEnabled(present);
    }
}

userlibs::Outcome UserFileRE::run(const userlibs::Choice& choice, const userlibs::Hooks& hooks)
{
    // The hooks arrive const, so the editor is added to a copy; the status callback and the
    // summary pointer travel along unchanged.
    userlibs::Hooks withEditor = hooks;
    withEditor.ruleEditor = ruleEditor_;
    return userlibs::restore(state_, prompter_, choice, withEditor);
}
