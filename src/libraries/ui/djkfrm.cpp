/*
 * Lists the unit-price files of the working folder in a grid and runs one task at a time on them.
 * Row i of the grid shows files_[i]; listFiles() rebuilds both together, so a row number holds
 * only until the next listing. A menu click goes through runCommand(), which stores the task in
 * the shared TaskState; a double-click reaches pick(), which reads it back and calls the method
 * for that row. The grid stays empty after construction until load() or listFiles() fills it.
 */
#include "libraries/ui/djkfrm.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/regionfiles.h"
#include "libraries/ui/cjfyedit.h"
#include "libraries/ui/cldjedit.h"
#include "libraries/ui/cljjedit.h"
#include "libraries/ui/djdqcreat.h"
#include "libraries/ui/djdqedit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kNoFiles = QStringLiteral("工作目录中无单价文件！");

// One row serves both the menu and the dispatch: buildMenus() makes name the action's object name,
// and runCommand() looks it up again. The null prompts are never read, because runCommand()
// handles those two names before it searches the table.
struct Command {
    const char* name;
    const char* caption;
    int task;              // the task the command arms, 0 for none
    const char* prompt;    // its status prompt
};

// The order here is the order in the menu bar. A new task also needs a branch of its own, in
// pick() when it works on a row or in runCommand() when its dialog opens at once.
const Command kCommands[] = {
    {"m1", "&A.新建单价库", djkfrm::TaskCreate, "按ESC键或鼠标右键取消生成新单价文件功能"},
    {"m2", "&B.删除单价库", djkfrm::TaskDelete, "双击鼠标选择需删除的单价库,按ESC键或鼠标右键取消删除功能"},
    {"m3", "&C.编辑单价库", djkfrm::TaskEdit, "双击鼠标选择需编辑的单价库,按ESC键或鼠标右键取消编辑功能"},
    {"m4", "&D.维护船机单价", djkfrm::TaskShiftInputs, "双击鼠标选择单价库,按ESC键或鼠标右键取消维护船机单价功能"},
    {"m5", "&E.维护工料单价", djkfrm::TaskLabourMaterial, "双击鼠标选择单价库,按ESC键或鼠标右键取消维护工料单价功能"},
    {"m6", "&F.维护工料基价", djkfrm::TaskBasePrices, "按ESC键或鼠标右键取消维护工料基价功能"},
    {"mh", "&H.帮助", 0, nullptr},
    {"m7", "&X.退出", 0, nullptr},
};

} // namespace

// The four references are kept, not copied, so what they refer to must outlive the window.
djkfrm::djkfrm(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent)
    : QWidget(parent), settings_(settings), open_(open), task_(task), prompter_(prompter)
{
    setObjectName(QStringLiteral("djkfrm"));
    setWindowTitle(QStringLiteral("单价库管理系统"));
    setFont(songtiFont(10.5));
    buildControls();
    buildMenus();
}

djkfrm::~djkfrm() = default;

void djkfrm::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("单价库"), QStringLiteral("单价库名称")});
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    // Column 1 takes the width the window leaves: 1,000 twips less than the grid.
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, twipsToPixels(800));
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setContextMenuPolicy(Qt::PreventContextMenu);
    // Two filters are needed: key presses arrive at the grid itself, mouse presses at its
    // viewport. eventFilter() tells them apart by the watched object.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { pick(); });
    layout->addWidget(grid_, 1);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("ss1"));
    statusBar_->setSizeGripEnabled(false);
    panel_ = new QLabel(statusBar_);
    panel_->setObjectName(QStringLiteral("panel1"));
    statusBar_->addWidget(panel_, 1);
    layout->addWidget(statusBar_);
}

void djkfrm::buildMenus()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("djkfrmMenus"));
    menuBar_->hide(); // the main window shows it in place of its own
    for (const Command& command : kCommands) {
        QAction* action = menuBar_->addAction(QString::fromUtf8(command.caption));
        const QString name = QString::fromLatin1(command.name);
        action->setObjectName(name);
        // The name is captured by value because the action fires after this loop variable is gone.
        connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
    }
}

void djkfrm::load()
{
    listFiles();
}

// Looks at the disk, not at files_: deleteFile() asks after a deletion, when files_ still holds
// the old listing.
bool djkfrm::hasFiles() const
{
    return !QDir(settings_.workDir).entryList({QStringLiteral("*.djk")}, QDir::Files).isEmpty();
}

void djkfrm::listFiles(const QString& keep)
{
    // References into the old files_ end here, so a caller that needs a file name afterwards must
    // hold a copy.
    files_ = unitpricefile::listRegions(settings_.workDir);
    grid_->setRowCount(0);
    if (files_.empty()) {
        prompter_.beep();
        prompter_.message(kNoFiles);
        return;
    }
    grid_->setRowCount(static_cast<int>(files_.size()));
    int current = 0;
    for (size_t i = 0; i < files_.size(); ++i) {
        const unitpricefile::RegionEntry& entry = files_[i];
        const int row = static_cast<int>(i);
        grid_->setItem(row, 0, new QTableWidgetItem(QString::number(entry.region)));
        grid_->setItem(row, 1, new QTableWidgetItem(entry.description.isNull() ? QString()
                                                                                : entry.description.toString()));
        if (!keep.isEmpty() && entry.fileName == keep)
            current = row;
    }
    setCurrentRow(current);
}

// The check against files_ means that a result of 0 or more can be used as an index into it.
int djkfrm::currentRow() const
{
    const int row = grid_->currentRow();
    return row >= 0 && row < static_cast<int>(files_.size()) ? row : -1;
}

void djkfrm::setCurrentRow(int row)
{
    grid_->setCurrentCell(row, 0);
}

QString djkfrm::prompt() const
{
    return panel_->text();
}

// The one place in this window that writes curTask, so the task and the status text change
// together. A new command simply replaces the task before it.
void djkfrm::arm(int task, const QString& prompt)
{
    task_.curTask = task;
    panel_->setText(prompt);
}

void djkfrm::endTask()
{
    arm(TaskNone, QString());
}

// Exit and help are dealt with before the table, so help leaves an armed task and its prompt
// standing. An unknown name matches no row and changes nothing.
void djkfrm::runCommand(const QString& name)
{
    if (name == QLatin1String("m7")) {
        closeWindow();
        return;
    }
    if (name == QLatin1String("mh")) {
        emit helpRequested();
        return;
    }
    for (const Command& command : kCommands) {
        if (name != QLatin1String(command.name))
            continue;
        arm(command.task, QString::fromUtf8(command.prompt));
        // Creating and the base prices need no file: their dialogs open at
        // once. The task stays armed afterwards, until Esc.
        if (command.task == TaskCreate)
            createFile();
        else if (command.task == TaskBasePrices)
            editBasePrices();
        return;
    }
}

// The task stays armed when an edit method returns, so another double-click does the same work on
// another file. Only deleteFile() may end it.
void djkfrm::pick()
{
    const int row = currentRow();
    if (row < 0)
        return; // no file listed: nothing is chosen
    switch (task_.curTask) {
    case TaskDelete: deleteFile(row); break;
    case TaskEdit: editFile(row); break;
    case TaskShiftInputs: editShiftInputs(row); break;
    case TaskLabourMaterial: editLabourMaterial(row); break;
    // TaskNone lands here, and so do TaskCreate and TaskBasePrices: they stay armed after their
    // dialogs, but a double-click has nothing to do for them.
    default: break;
    }
}

void djkfrm::deleteFile(int row)
{
    // The question names the region: a project of it gets a new file from
    // the template when it is opened next, without the prices of this one.
    const unitpricefile::RegionEntry& entry = files_[static_cast<size_t>(row)];
    const QString description = entry.description.toString().trimmed();
    // Region 3 with the description ABC gives 单价库 3（ABC）. Both values go into one arg() call, so a
    // % in the description is not taken for a marker.
    const QString region = description.isEmpty() ? QStringLiteral("单价库 %1").arg(entry.region)
                                                 : QStringLiteral("单价库 %1（%2）").arg(QString::number(entry.region), description);
    const QString question = QStringLiteral("%1，单价文件 %2。\n删除后，该单价库的工程再打开时只能由模板生成新的单价文件，"
                                            "其中的单价不是现在的单价。\n是否删除当前单价文件？")
                                 .arg(region, entry.fileName);
    if (prompter_.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::Yes, Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return;
    const QString fileName = entry.fileName;
    if (Status deleted = regionfiles::deleteRegion(settings_, open_, fileName); !deleted.ok()) {
        showErrorMessage(prompter_, deleted, QStringLiteral("单价文件未能删除。"));
        return;
    }
    // The answer only decides whether the delete task stays armed; when no file is left the window
    // closes either way.
    const bool more = prompter_.ask(QStringLiteral("是否继续？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes,
                                    Prompter::Icon::Question)
        == Prompter::Answer::Yes;
    if (!hasFiles()) {
        prompter_.beep();
        prompter_.message(kNoFiles);
        closeWindow();
        return;
    }
    listFiles();
    // listFiles() has made row 0 current; this returns to the place of the deleted file. After
    // deleting row 1 of five, row 1 is the next file; after deleting row 4, min(4, 3) gives the
    // new last row.
    setCurrentRow(std::min(row, static_cast<int>(files_.size()) - 1));
    if (!more)
        endTask();
}

std::optional<int> djkfrm::regionOf(int row)
{
    const unitpricefile::RegionEntry& entry = files_[static_cast<size_t>(row)];
    // The name is appended as it stands, so workDir must end with a path separator.
    Result<std::optional<int>> stored = regionfiles::readStoredRegion(settings_.workDir + entry.fileName);
    if (!stored.ok()) {
        showErrorMessage(prompter_, stored.status(), QStringLiteral("单价文件未能打开，请检查该文件。"));
        return std::nullopt;
    }
    return stored->value_or(entry.region);
}

void djkfrm::editFile(int row)
{
    const unitpricefile::RegionEntry& entry = files_[static_cast<size_t>(row)];
    Result<QVariant> description = regionfiles::readDescription(settings_.workDir + entry.fileName);
    if (!description.ok()) {
        showErrorMessage(prompter_, description.status(), QStringLiteral("单价文件未能打开，请检查该文件。"));
        return;
    }
    // A copy, because listFiles() replaces files_ before it compares names; a reference to
    // entry.fileName would be dead by then.
    const QString fileName = entry.fileName;
    bool written = false;
    {
        djdqEdit dialog(settings_, open_, prompter_, files_, row, description->toString(), this);
        dialog.exec();
        written = dialog.written();
    }
    if (written)
        listFiles(fileName);
    grid_->setFocus();
}

// load() runs apart from exec(), so a file that cannot be read is reported and no dialog appears.
void djkfrm::editShiftInputs(int row)
{
    const QString path = settings_.workDir + files_[static_cast<size_t>(row)].fileName;
    cjfyEdit dialog(settings_, prompter_, path, this);
    if (Status loaded = dialog.load(); !loaded.ok()) {
        showErrorMessage(prompter_, loaded, QStringLiteral("单价文件未能打开，请检查该文件。"));
        return;
    }
    dialog.exec();
    grid_->setFocus();
}

void djkfrm::editLabourMaterial(int row)
{
    const std::optional<int> region = regionOf(row);
    if (!region)
        return;
    const QString path = settings_.workDir + files_[static_cast<size_t>(row)].fileName;
    cldjEdit dialog(settings_, prompter_, path, *region, this);
    if (Status loaded = dialog.load(); !loaded.ok()) {
        showErrorMessage(prompter_, loaded, QStringLiteral("工料单价维护未能打开，请检查资源类型库和基价库。"));
        return;
    }
    dialog.exec();
    grid_->setFocus();
}

// Needs no current row, so it also works in an empty folder. The result is copied out before the
// dialog is destroyed, and the new file's row then becomes current.
void djkfrm::createFile()
{
    bool written = false;
    QString fileName;
    {
        djdqCreat dialog(settings_, open_, prompter_, files_, this);
        dialog.exec();
        written = dialog.written();
        fileName = dialog.writtenFileName();
    }
    if (written)
        listFiles(fileName);
    grid_->setFocus();
}

void djkfrm::editBasePrices()
{
    cljjEdit dialog(settings_, prompter_, this);
    dialog.load();
    dialog.exec();
    grid_->setFocus();
}

void djkfrm::closeWindow()
{
    formhelpers::closeWindow(this);
}

// Returning true stops the event here: the right press does not reach the grid, and Esc does not
// go on to keyPressEvent() for a second endTask().
bool djkfrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        endTask();
        return true;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        endTask();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void djkfrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        endTask();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Every way the window closes ends the task and tells the main window, which
// shows its toolbar again. Nothing is held open here: each task opened its
// files under connections of its own and closed them.
void djkfrm::closeEvent(QCloseEvent* event)
{
    // closing_ is never set back, so closed() is emitted once for a window object and a second
    // close event is merely accepted.
    if (!closing_) {
        closing_ = true;
        // The task is cleared first, so slots of closed() already find curTask at 0.
        endTask();
        emit closed();
    }
    event->accept();
}
