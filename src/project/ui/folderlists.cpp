#include "project/ui/folderlists.h"

#include "common/errorreport.h"
#include "common/inputfilters.h"
#include "common/ui/drives.h"

#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>


FolderLists::FolderLists(Prompter& prompter, const char* driveName, const char* dirName, QWidget* parent)
    : QObject(parent), prompter_(prompter), drive_(new QComboBox(parent)), model_(new QFileSystemModel(this)),
      dir_(new QTreeView(parent))
{
    drive_->setObjectName(QString::fromLatin1(driveName));
    drive_->addItems(driveRoots());
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QStringLiteral("/"));
    dir_->setObjectName(QString::fromLatin1(dirName));
    dir_->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column)
        dir_->hideColumn(column);
    dir_->header()->hide();
    connect(drive_, &QComboBox::activated, this, &FolderLists::driveChanged);
    connect(dir_->selectionModel(), &QItemSelectionModel::currentChanged, this, &FolderLists::currentChanged);
    connect(model_, &QFileSystemModel::directoryLoaded, this, &FolderLists::reveal);
    connect(dir_, &QTreeView::pressed, this, [this] { pending_.clear(); });
    // The model sorts a folder's rows after reading them, which moves the
    // folder being shown: it is brought into view again.
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        if (!pending_.isEmpty() && dir_->isVisible())
            dir_->scrollTo(model_->index(pending_), QAbstractItemView::PositionAtCenter);
    });
    dir_->installEventFilter(this);
}

// A folder chosen before the list was shown is brought into view once it is.
bool FolderLists::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dir_ && event->type() == QEvent::Show) {
        // Once the first layout of the shown list is done.
        QTimer::singleShot(0, this, [this] {
            const QModelIndex current = dir_->currentIndex();
            if (!current.isValid())
                return;
            for (QModelIndex up = current.parent(); up.isValid(); up = up.parent())
                dir_->expand(up);
            dir_->scrollTo(current, QAbstractItemView::PositionAtCenter);
        });
    }
    return QObject::eventFilter(watched, event);
}

bool FolderLists::moveTo(const QString& folder)
{
    const QString path = folderListPath(folder);
    if (!QFileInfo(path).isDir())
        return false;
    int best = 0;
    for (int i = 0; i < drive_->count(); ++i) {
        const QString root = drive_->itemText(i);
        const bool holds = root == QLatin1String("/") || path == root || path.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() >= drive_->itemText(best).size())
            best = i;
    }
    drive_->setCurrentIndex(best);
    driveIndex_ = best;
    const QModelIndex index = model_->index(path);
    if (!index.isValid())
        return false;
    pending_ = path;
    if (dir_->currentIndex() == index)
        currentChanged();
    else
        dir_->setCurrentIndex(index);
    reveal(path);
    return true;
}

QString FolderLists::folder() const
{
    const QModelIndex index = dir_->currentIndex();
    return index.isValid() ? folderListPath(model_->filePath(index)) : QString();
}

// The drive list's change: the folder list moves to the chosen volume; one
// that cannot be read is reported and both lists stay where they were.
void FolderLists::driveChanged(int index)
{
    const QString root = drive_->itemText(index);
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable()) {
        showFileError(prompter_, static_cast<int>(inputfilters::FileErrorNumber::DeviceUnavailable));
        drive_->setCurrentIndex(driveIndex_);
        return;
    }
    driveIndex_ = index;
    pending_.clear();
    const QModelIndex rootIndex = model_->index(root);
    dir_->setCurrentIndex(rootIndex);
    dir_->expand(rootIndex);
    dir_->scrollTo(rootIndex);
}

void FolderLists::currentChanged()
{
    const QString path = folder();
    if (!path.isEmpty())
        emit folderChanged(path);
}

// Expands the branch down to the folder being shown, again each time a folder
// on the way has been read.
void FolderLists::reveal(const QString& loaded)
{
    if (pending_.isEmpty())
        return;
    const QString prefix = loaded.endsWith(QLatin1Char('/')) ? loaded : loaded + QLatin1Char('/');
    if (loaded != pending_ && !pending_.startsWith(prefix))
        return;
    const QModelIndex index = model_->index(pending_);
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        dir_->expand(up);
    QTimer::singleShot(0, this, [this] {
        if (!pending_.isEmpty())
            dir_->scrollTo(model_->index(pending_), QAbstractItemView::PositionAtCenter);
    });
}
