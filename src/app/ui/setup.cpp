/*
 * Runs a modeless dialog for three either-or choices and the working folder. Each show goes
 * through activate(), which copies the settings into the controls and points the drive box and the
 * folder tree at the working folder. The tree writes its path into the text box, never the
 * reverse, and confirm() reads only the text box. Because the tree's model reads folders in the
 * background, pendingFolder_ keeps the target across several load signals until the user picks
 * something else. Confirming and cancelling both hide the window first and then emit a signal for
 * the owner.
 */
#include "app/ui/setup.h"

#include "app/workfolder.h"
#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/inputfilters.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/drives.h"
#include "libraries/librarylayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QRadioButton* option(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Radio buttons exclude each other only among siblings of one parent. The box becomes the parent
// of both buttons, so they form one either-or pair that is independent of the other groups.
QGroupBox* frame(const char* name, const QString& caption, QRadioButton* first, QRadioButton* second,
                 QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(box);
    first->setParent(box);
    second->setParent(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

} // namespace

// Builds and wires the controls only; the settings are read when the window is shown, so changes
// made between construction and showing are picked up.
setup::setup(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings), open_(open), task_(task), prompter_(prompter)
{
    setObjectName(QStringLiteral("setup"));
    setWindowTitle(QStringLiteral("状态设置"));
    setModal(false);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setAutoFillBackground(true);

    gys1_ = option("gys1", QStringLiteral("工程概算"), this);
    gys2_ = option("gys2", QStringLiteral("工程预算"), this);
    mod1_ = option("mod1", QStringLiteral("录入不编辑"), this);
    mod2_ = option("mod2", QStringLiteral("录入编辑"), this);
    djinp1_ = option("djinp1", QStringLiteral("有单价输入"), this);
    djinp2_ = option("djinp2", QStringLiteral("无单价输入"), this);
    // The design state, kept when a choice is missing from zq.ini.
    gys1_->setChecked(true);
    mod1_->setChecked(true);
    djinp1_->setChecked(true);

    auto* frames = new QHBoxLayout;
    frames->addWidget(frame("Frame1", QStringLiteral("工程类型"), gys1_, gys2_, this));
    frames->addWidget(frame("Frame2", QStringLiteral("编辑方式"), mod1_, mod2_, this));
    frames->addWidget(frame("Frame4", QStringLiteral("单价输入"), djinp1_, djinp2_, this));

    auto* frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* label3 = new QLabel(QStringLiteral("工作目录："), frame3);
    label3->setObjectName(QStringLiteral("Label3"));
    gzml_ = new QLineEdit(frame3);
    gzml_->setObjectName(QStringLiteral("gzml"));
    gzml_->installEventFilter(this);
    auto* label4 = new QLabel(QStringLiteral("工作目录选择"), frame3);
    label4->setObjectName(QStringLiteral("Label4"));
    drive1_ = new QComboBox(frame3);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    drive1_->addItems(driveRoots());
    dirModel_ = new QFileSystemModel(this);
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The model reads folders lazily on a background thread and emits directoryLoaded for each
    // one, so a deep path is not complete in the tree right after it is requested.
    dirModel_->setRootPath(QStringLiteral("/"));
    dir1_ = new QTreeView(frame3);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setModel(dirModel_);
    // Column 0 holds the name; the size, type and date columns are of no use for choosing a
    // folder.
    for (int column = 1; column < dirModel_->columnCount(); ++column)
        dir1_->hideColumn(column);
    dir1_->header()->hide();
    dir1_->setMinimumSize(380, 220);
    check1_ = new QCheckBox(QStringLiteral("下次启动时使用此工作目录"), frame3);
    check1_->setObjectName(QStringLiteral("Check1"));

    auto* folderLayout = new QGridLayout(frame3);
    folderLayout->addWidget(label3, 0, 0);
    folderLayout->addWidget(gzml_, 0, 1);
    folderLayout->addWidget(label4, 1, 0, 1, 2);
    folderLayout->addWidget(drive1_, 2, 0, 1, 2);
    folderLayout->addWidget(dir1_, 3, 0, 1, 2);
    folderLayout->addWidget(check1_, 4, 0, 1, 2);

    command2_ = new QPushButton(QStringLiteral("&O.确认"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command3_ = new QPushButton(QStringLiteral("&C.取消"), this);
    command3_->setObjectName(QStringLiteral("Command3"));
    // Enter clicks the button that has the focus, and only that one.
    for (QPushButton* button : {command2_, command3_}) {
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command2_);
    buttons->addWidget(command3_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addWidget(frame3);
    layout->addLayout(buttons);
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a choice by the user, not on setCurrentIndex, so moveToFolder and
    // the step back in driveChanged do not call driveChanged again.
    connect(drive1_, &QComboBox::activated, this, &setup::driveChanged);
    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this, &setup::folderChanged);
    connect(dirModel_, &QFileSystemModel::directoryLoaded, this, &setup::revealPendingFolder);
    // Once the user presses in the tree, folders that finish loading later must not scroll it back
    // to the earlier target.
    connect(dir1_, &QTreeView::pressed, this, [this] { pendingFolder_.clear(); });
    connect(command2_, &QPushButton::clicked, this, &setup::confirm);
    connect(command3_, &QPushButton::clicked, this, &setup::cancel);
}

void setup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every show, so edits left from a cancelled visit are overwritten. check1_ is not
    // touched there and keeps its tick.
    activate();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const inputfilters::FormPos pos =
            inputfilters::centerFormPos(area.width(), area.height(), width(), height());
        move(area.left() + pos.left, area.top() + pos.top);
    }
}

// Form_Activate: the choices in force; a missing working folder falls back to
// the default one; the folder is remembered for a declined creation.
void setup::activate()
{
    (settings_.estimateKind == 1 ? gys1_ : gys2_)->setChecked(true);
    (settings_.entryEditMode == 1 ? mod1_ : mod2_)->setChecked(true);
    (settings_.priceInputMode == 1 ? djinp1_ : djinp2_)->setChecked(true);

    // The fallback goes straight into settings_, so it stays in force even if the user then
    // cancels. If the upgrade fails, the error is shown and the folder is used all the same.
    if (settings_.workDir.isEmpty() || !QFileInfo(settings_.workDir).isDir()) {
        settings_.workDir = settings_.defaultWorkDir.isEmpty() ? settings_.programDir : settings_.defaultWorkDir;
        // The folder now in force may not be the one start-up upgraded.
        if (Status current = librarylayouts::bringFolderUpToDate(settings_.workDir); !current.ok())
            showErrorMessage(prompter_, current,
                             QStringLiteral("工作目录%1中的用户库未能升级到本程序的格式。").arg(settings_.workDir));
    }
    remembered_ = settings_.workDir;
    // Set before the tree is moved, so the box shows the folder even when moveToFolder finds no
    // index for it and returns early.
    gzml_->setText(settings_.workDir);
    moveToFolder(settings_.workDir);
}

// Points Drive1 at the volume that holds the folder and Dir1 at the folder;
// Dir1's change handler then writes the folder into gzml.
void setup::moveToFolder(const QString& folder)
{
    const QString path = folderListPath(folder);
    int best = 0;
    for (int i = 0; i < drive1_->count(); ++i) {
        const QString root = drive1_->itemText(i);
        // The added slash stops /mnt/data from claiming /mnt/database. For /mnt/data/jobs with the
        // roots / and /mnt/data, in that order, both match and the second replaces the first
        // because it is longer. If no root matches, entry 0 stays selected.
        const bool holds = root == QLatin1String("/") || path == root || path.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() >= drive1_->itemText(best).size())
            best = i;
    }
    drive1_->setCurrentIndex(best);
    driveIndex_ = best;

    const QModelIndex index = dirModel_->index(path);
    if (!index.isValid()) {
        showFileError(prompter_, static_cast<int>(inputfilters::FileErrorNumber::FileNotFound));
        return;
    }
    // Set before the calls below, since revealPendingFolder does nothing while it is empty.
    pendingFolder_ = path;
    dir1_->setCurrentIndex(index);
    // Handles the part of the branch already in the model; directoryLoaded repeats the call for
    // the folders still being read.
    revealPendingFolder(path);
    // currentChanged stays silent if the index was already current, as on a second show with the
    // same folder, so the text box is updated directly.
    folderChanged();
}

// Expands the branch down to the folder and scrolls to it, again each time a
// folder on the way has been read.
void setup::revealPendingFolder(const QString& loaded)
{
    if (pendingFolder_.isEmpty())
        return;
    const QString prefix = loaded.endsWith(QLatin1Char('/')) ? loaded : loaded + QLatin1Char('/');
    // Goes on only if the loaded folder is the target or one of its ancestors: for the target
    // /data/jobs/a, loading /data counts but loading /da does not.
    if (loaded != pendingFolder_ && !pendingFolder_.startsWith(prefix))
        return;
    const QModelIndex index = dirModel_->index(pendingFolder_);
    // Expands the ancestors only; the target itself stays collapsed.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        dir1_->expand(up);
    // The rows just read reach the view's layout after this signal.
    QTimer::singleShot(0, this, [this] {
        // Tested again because a press in the tree or a drive change may have cleared the target
        // in the meantime. The index is looked up afresh, as loading can shift the rows.
        if (!pendingFolder_.isEmpty())
            dir1_->scrollTo(dirModel_->index(pendingFolder_), QAbstractItemView::PositionAtCenter);
    });
}

// Drive1 Change: the folder list moves to the chosen volume; one that cannot
// be read is reported and the lists stay where they were.
void setup::driveChanged(int index)
{
    const QString root = drive1_->itemText(index);
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable()) {
        showFileError(prompter_, static_cast<int>(inputfilters::FileErrorNumber::DeviceUnavailable));
        // driveIndex_ still holds the last usable drive, as it is updated only after the check.
        drive1_->setCurrentIndex(driveIndex_);
        return;
    }
    driveIndex_ = index;
    // Cleared before the tree moves, or a late load signal would scroll back to the folder on the
    // previous drive.
    pendingFolder_.clear();
    const QModelIndex rootIndex = dirModel_->index(root);
    // Makes the root current, which through folderChanged also puts it into the text box.
    dir1_->setCurrentIndex(rootIndex);
    dir1_->expand(rootIndex);
    dir1_->scrollTo(rootIndex);
}

// Dir1 Change: gzml takes the folder list's path.
void setup::folderChanged()
{
    const QModelIndex index = dir1_->currentIndex();
    if (index.isValid())
        gzml_->setText(folderListPath(dirModel_->filePath(index)));
}

void setup::confirm()
{
    workfolder::Choice choice;
    // Uses the same 1 or 2 coding that activate() reads back; a choice whose first button is not
    // checked counts as 2.
    choice.estimateKind = gys1_->isChecked() ? 1 : 2;
    choice.entryEditMode = mod1_->isChecked() ? 1 : 2;
    choice.priceInputMode = djinp1_->isChecked() ? 1 : 2;
    choice.useFolderNextStart = check1_->isChecked();
    // Takes the text and not the tree's selection, so the folder may be one the user typed and the
    // tree does not show.
    choice.typedFolder = gzml_->text();
    const workfolder::Outcome outcome =
        workfolder::confirm(settings_, open_, choice, remembered_, QDir::currentPath(), settings_.iniPath, prompter_);
    if (outcome != workfolder::Outcome::Done)
        return; // refused, declined or failed: the window stays open
    hide();
    emit confirmed();
}

void setup::cancel()
{
    // settings_ is left alone and the controls keep their edits until the next show.
    // allowDeactivate is set before the signal, so the slots of cancelled() already see it.
    hide();
    task_.allowDeactivate = true;
    emit cancelled();
}

// Esc and the close box cancel, so the list always comes back.
void setup::reject()
{
    // QDialog::reject is not called, so an owner has to listen for cancelled() and not for
    // rejected().
    cancel();
}

bool setup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gzml_ && event->type() == QEvent::FocusIn) {
        // Deferred because a mouse press that brings the focus is handled after FocusIn and would
        // drop the selection again.
        QTimer::singleShot(0, gzml_, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == gzml_) {
                // Enter in the text box only moves the focus to the confirm button, so confirming
                // takes a second Enter. Returning true keeps the key from going any further.
                command2_->setFocus();
                return true;
            }
            if (watched == command2_ || watched == command3_) {
                static_cast<QPushButton*>(watched)->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
