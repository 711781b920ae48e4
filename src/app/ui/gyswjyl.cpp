/*
 * Shows the result files of a folder and carries out the current task on the row the user picks.
 * task_ steers it: curTask says what a double-click or Enter does, and together with loadSourceDir
 * it decides in listedFolder() which folder is read. refresh() turns that folder into rows_, the
 * panels and the grid, so task_ must be changed before refresh() is called. enterMode(),
 * setLoadSource() and endMode() move between the tasks, and activateCurrentRow() dispatches to the
 * matching operation.
 */
#include "app/ui/gyswjyl.h"

#include "app/ui/frmlogin.h"
#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/taskstate.h"

#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace filetasks;

namespace {

// Sizes of the layout are given in twips; 15 twips make a pixel.
constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel: 600 twips give 40, and 1300 give 87 rather than 86.
int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

const QString kChooseCommandFirst = QStringLiteral("请先在菜单上选择要操作的功能！");

} // namespace

gyswjyl::gyswjyl(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent)
    : QWidget(parent), settings_(settings), open_(open), task_(task), prompter_(prompter)
{
    setObjectName(QStringLiteral("gyswjyl"));
    setFocusPolicy(Qt::StrongFocus);

    grid_ = new QTableWidget(0, int(kColumnHeads.size()), this);
    grid_->setObjectName(QStringLiteral("gyswjGRID"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setContextMenuPolicy(Qt::NoContextMenu);
    grid_->verticalHeader()->setVisible(false);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->setWordWrap(false);
    // Two filters are needed because a Qt table receives keys itself but mouse events on its
    // viewport; eventFilter() tells the two apart.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);

    msg_ = new QStatusBar(this);
    msg_->setObjectName(QStringLiteral("msg"));
    msg_->setSizeGripEnabled(false);
    // The panels share the width 3 : 1 : 4, so 800 pixels split into roughly 300 for the folder,
    // 100 for the file count and 400 for the prompt.
    const int stretch[3] = {3, 1, 4};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(msg_);
        panels_[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->installEventFilter(this);
        msg_->addWidget(panels_[i], stretch[i]);
    }
    msg_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid_);
    layout->addWidget(msg_);

    titlePos();
    listSize();
    rows_ = readList(listedFolder());
    writeFolderPanels();
    fillEstimateFileGrid();
}

gyswjyl::~gyswjyl() = default;

// The source folder counts only while loading and once it is confirmed. A load that has just
// begun, with loadSourceDir still empty, lists the working folder like every other task.
QString gyswjyl::listedFolder() const
{
    if (task_.curTask == TaskLoad && !task_.loadSourceDir.isEmpty())
        return task_.loadSourceDir;
    return settings_.workDir;
}

// Panels are counted from 1, as in their object names; a number outside 1 to 3 gives an empty
// string.
QString gyswjyl::panelText(int panel) const
{
    return (panel >= 1 && panel <= 3) ? panels_[panel - 1]->text() : QString();
}

void gyswjyl::setPrompt(const QString& text)
{
    panels_[2]->setText(text);
}

QString gyswjyl::prompt() const
{
    return panels_[2]->text();
}

bool gyswjyl::hasResultFiles() const
{
    return !resultFileNames(settings_.workDir).isEmpty();
}

void gyswjyl::writeFolderPanels()
{
    // A folder removed meanwhile lists nothing: the panel says why.
    if (!QFileInfo(listedFolder()).isDir())
        panels_[0]->setText(QStringLiteral("工作目录不存在：") + listedFolder());
    else if (listedFolder() != settings_.workDir)
        panels_[0]->setText(QStringLiteral("工作目录：") + listedFolder());
    else
        panels_[0]->setText(QStringLiteral("目录：") + settings_.workDir.trimmed());
    panels_[1]->setText(QStringLiteral("文件数：") + QString::number(rows_.size()));
}

// Reads the folder anew and moves the current row to the last one, so a caller that wants another
// row must select it afterwards. Database handles have to be released first, since the connections
// are closed at the end.
void gyswjyl::refresh()
{
    rows_ = readList(listedFolder());
    writeFolderPanels();
    fillEstimateFileGrid();
    db::closeAll();
}

void gyswjyl::titlePos()
{
    grid_->setHorizontalHeaderLabels(kColumnHeads);
}

void gyswjyl::listSize()
{
    const double w = double(width()) * kTwipsPerPixel;
    if (w <= 600)
        return; // a minimised or not yet laid out window
    // The six widths add up to exactly rest, leaving 600 twips (40 pixels) free at the right. At
    // 1000 pixels w is 15000 and rest 14400, which gives 600, 7800, 1800, 1300, 1300 and 1600
    // twips, or 40, 520, 120, 87, 87 and 107 pixels. In a narrow window some terms turn negative:
    // at 200 pixels rest / 8 - 500 is -200, and the floor of 20 pixels takes over.
    const double rest = w - 600;
    const double twips[6] = {600, rest / 2 + 600, rest / 8, rest / 8 - 500, rest / 8 - 500, rest / 8 - 200};
    for (int c = 0; c < 6; ++c)
        grid_->setColumnWidth(c, std::max(pixels(twips[c]), 20));
}

// Grid row r shows rows_[r], and activateCurrentRow() relies on that, so the grid must not be
// sorted on its own. Column 0 gets the button colour to look like a fixed heading column.
void gyswjyl::fillEstimateFileGrid()
{
    grid_->clearContents();
    grid_->setRowCount(int(rows_.size()));
    const QBrush fixedColumn = palette().brush(QPalette::Button);
    for (int r = 0; r < int(rows_.size()); ++r) {
        const QStringList& cells = rows_[r].cells;
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (c == 0)
                item->setBackground(fixedColumn);
            grid_->setItem(r, c, item);
        }
    }
    if (!rows_.empty())
        setCurrentRow(int(rows_.size()) - 1);
}

void gyswjyl::setCurrentRow(int row)
{
    grid_->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void gyswjyl::showCurrentRowWithoutFocus()
{
    // Qt draws the selection of an unfocused window from the Inactive colours. Copying the Active
    // ones over them keeps the row equally visible when the focus is elsewhere.
    QPalette p = grid_->palette();
    p.setBrush(QPalette::Inactive, QPalette::Highlight, p.brush(QPalette::Active, QPalette::Highlight));
    p.setBrush(QPalette::Inactive, QPalette::HighlightedText,
               p.brush(QPalette::Active, QPalette::HighlightedText));
    grid_->setPalette(p);
}

void gyswjyl::enterMode(int task)
{
    // A task that needs files is refused when the working folder has none, and the earlier task
    // then stays in force.
    if (modeNeedsFiles(task) && !hasResultFiles())
        return;
    task_.curTask = task;
    // A new load starts on the working folder until its source is confirmed.
    task_.loadSourceDir.clear();
    if (task != TaskLoad)
        setPrompt(modePrompt(task));
    // The folder as it is now: files come and go while the list is shown
    // (another instance, the dump window, the desktop).
    refresh();
    if (task == TaskOpen || task == TaskBriefQuery)
        showCurrentRowWithoutFocus();
    // Has to follow refresh(), which would put the selection back on the last row.
    if (task == TaskDelete && !rows_.empty())
        setCurrentRow(0);
}

void gyswjyl::endMode()
{
    // Worked out before task_ is cleared, because afterwards listedFolder() gives the working
    // folder in any case. If that was the folder shown, the list is left alone and the user keeps
    // the current row.
    const bool showingSource = listedFolder() != settings_.workDir;
    task_.curTask = TaskNone;
    task_.loadSourceDir.clear();
    setPrompt(QString());
    if (showingSource)
        refresh();
}

// A refused folder leaves task and list as they were. The message has been shown by then, so the
// returned status only tells the caller the outcome.
Status gyswjyl::setLoadSource(const QString& typedFolder)
{
    Result<QString> folder = loadSourceFolder(typedFolder, settings_.workDir);
    if (!folder.ok()) {
        // The refusal names the folder and what to choose instead.
        showErrorMessage(prompter_, folder.status());
        return folder.status();
    }
    db::closeAll();
    task_.curTask = TaskLoad;
    task_.loadSourceDir = *folder;
    refresh();
    return Status::success();
}

void gyswjyl::activateCurrentRow()
{
    if (task_.curTask == TaskNone) {
        prompter_.message(kChooseCommandFirst, Prompter::Buttons::Ok);
        return;
    }
    const int current = grid_->currentRow();
    if (current < 0 || current >= int(rows_.size()))
        return;
    // A copy, not a reference: several branches below call refresh(), which replaces rows_ while
    // the row's folder and name may still be in use.
    const ListRow row = rows_[current];

    if (task_.curTask == TaskLoad) {
        // Only a confirmed source folder is copied from, and only into the
        // working folder.
        if (task_.loadSourceDir.isEmpty() || row.folder != task_.loadSourceDir)
            return;
        loadFile(settings_, task_, prompter_, row.folder, row.fileName);
        setPrompt(QString());
        refresh();
        return;
    }
    // Every other task works on a file of the working folder.
    if (row.folder != settings_.workDir)
        return;

    // Here curTask is left as it is, so the same task can be repeated on another row. The list is
    // read again only where the folder's files may have changed.
    switch (task_.curTask) {
    case TaskOpen:
        if (openProject(settings_, open_, prompter_, row.fileName) == Outcome::Done) {
            setPrompt(QString());
            emit projectOpened();
        }
        break;
    case TaskDump:
        // Stored before the signal goes out, so a receiver can already read it from task_.
        task_.pickedFile = row.fileName;
        emit dumpRequested(row.fileName);
        break;
    case TaskDelete:
        if (deleteFile(settings_, prompter_, row.fileName) == Outcome::Done)
            refresh();
        break;
    case TaskSaveAs:
        if (saveAs(settings_, prompter_, row.fileName) == Outcome::Done)
            refresh();
        break;
    case TaskPassword:
        runPasswordTask(row);
        break;
    case TaskBriefQuery:
        runBriefQuery(row);
        break;
    default:
        break;
    }
}

void gyswjyl::runPasswordTask(const ListRow& row)
{
    // The inner block ends the dialog and the handle, both of which refer to the connection,
    // before db::close() runs. Only the flag is carried out of it.
    bool changed = false;
    {
        Result<QSqlDatabase> file = openForListTask(settings_, prompter_, row.fileName);
        if (!file.ok())
            return;
        frmLogin window(*file, prompter_, this);
        window.exec();
        changed = window.changed();
    }
    db::close(kProjectConn);
    if (changed)
        refresh();
}

// The block drops its handle but leaves the connection open. Directly connected receivers run
// inside the emit, so the connection is closed only after they have finished. The path is joined
// without a separator, so workDir must end in one.
void gyswjyl::runBriefQuery(const ListRow& row)
{
    {
        Result<QSqlDatabase> file = openForListTask(settings_, prompter_, row.fileName);
        if (!file.ok())
            return;
    }
    emit briefQueryRequested(settings_.workDir + row.fileName);
    db::close(kProjectConn);
}

bool gyswjyl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == grid_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            endMode();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activateCurrentRow();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == grid_->viewport()) {
            // The press before it has made the row under the mouse current.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                activateCurrentRow();
            return true;
        }
        // A double-click on the status bar overwrites the prompt with the working folder, even
        // while a load source is listed.
        if (watched == msg_ || watched == panels_[0] || watched == panels_[1] || watched == panels_[2]) {
            setPrompt(QStringLiteral("目录：") + settings_.workDir.trimmed());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void gyswjyl::keyPressEvent(QKeyEvent* event)
{
    // Covers Escape when this widget itself has the focus; with the focus in the grid,
    // eventFilter() has already consumed the key.
    if (event->key() == Qt::Key_Escape) {
        endMode();
        return;
    }
    QWidget::keyPressEvent(event);
}

void gyswjyl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    titlePos();
    listSize();
}

void gyswjyl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The parent is a sub-window only once this widget has been put into the MDI area, so the hook
    // waits for a show event instead of the constructor. The flag keeps later shows from
    // connecting again, which would read the folder several times per activation.
    if (!hookedToSubWindow_) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            connect(sub, &QMdiSubWindow::aboutToActivate, this, &gyswjyl::refresh);
            hookedToSubWindow_ = true;
            // The first activation may come before the window is shown.
            refresh();
        }
    }
}
