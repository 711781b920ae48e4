/*
 * Lets the user walk from a folder to a result file to one of its tables, and copies that table
 * into the open project. Each step fills the state the next one reads: changeFolder() sets files_,
 * chooseFile() sets source_ and tables_, and importRow() needs both of these. The row numbers of
 * the two grids are indexes into files_ and tables_, so grid and vector are always filled
 * together. The supplementary library lives outside the window, in suppSource(), and is consulted
 * after a table has been imported.
 */
#include "app/ui/gjbdr.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "project/password.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

using namespace tableimport;

namespace {

// The supplementary library of the last folder change, kept while the
// program runs: a later opening of the window copies from it until another
// folder is chosen.
struct SuppSource {
    bool copy = false; // CopySuppItems
    QString folder;
};

const QString kSourceUnreadable = QStringLiteral("所选的概预算文件未能读取，请选择其他文件。");
const QString kNotImported = QStringLiteral("估价表未能导入，工程文件未作改动。");

// One instance for the whole program, made at the first call. Every window reads and writes the
// same one, which is how the library outlives the dialog.
SuppSource& suppSource()
{
    static SuppSource source;
    return source;
}

QTableWidget* makeGrid(const char* name, const QStringList& heads, const std::vector<int>& twips, QWidget* parent)
{
    auto* grid = new QTableWidget(0, int(heads.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(heads);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    // Widths come in twips, 15 to a pixel: 600 gives 40 pixels, and 5300 gives 353 with the
    // fraction dropped. The last column stretches to the edge, so its number hardly matters.
    for (int c = 0; c < int(twips.size()); ++c)
        grid->setColumnWidth(c, twips[static_cast<size_t>(c)] / 15);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QTableWidgetItem* cell(const QString& text, bool left = true)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return item;
}

} // namespace

GJBDR::GJBDR(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QSqlDatabase project,
             QWidget* parent)
    : QDialog(parent), settings_(settings), open_(open), task_(task), prompter_(prompter), project_(std::move(project))
{
    setObjectName(QStringLiteral("GJBDR"));
    setWindowTitle(QStringLiteral("导入估价表"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);

    auto* frame3 = new QGroupBox(QStringLiteral("选择目录"), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The tree shows the whole file system and opens on the working folder:
    // setting it as the root path makes the model hold the folders down to it
    // at once (index() of a path not yet read would find nothing).
    const QModelIndex start = folders_->setRootPath(settings_.workDir);
    dir_ = new QTreeView(frame3);
    dir_->setObjectName(QStringLiteral("Dir1"));
    dir_->setModel(folders_);
    // Column 0 holds the folder name; the model's other columns are hidden.
    for (int c = 1; c < folders_->columnCount(); ++c)
        dir_->hideColumn(c);
    dir_->setHeaderHidden(true);
    dir_->setCurrentIndex(start);
    dir_->scrollTo(start);
    connect(dir_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        changeFolder(folders_->filePath(index));
    });
    auto* frame3Layout = new QVBoxLayout(frame3);
    frame3Layout->addWidget(dir_);

    auto* frame1 = new QGroupBox(QStringLiteral("概预算文件"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    // A project and its save-as copy share a name: the code (the file's
    // name) tells them apart.
    grid1_ = makeGrid("Grid1", {QStringLiteral("序号"), QStringLiteral("单位工程名称"), QStringLiteral("工程代号")},
                      {600, 5300, 1500}, frame1);
    connect(grid1_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { chooseFile(row); });
    (new QVBoxLayout(frame1))->addWidget(grid1_);

    auto* frame2 = new QGroupBox(QStringLiteral("估价表"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    grid2_ = makeGrid("Grid2", {QStringLiteral("序号"), QStringLiteral("估价表名称"), QStringLiteral("工程量")},
                      {700, 6900, 1200}, frame2);
    connect(grid2_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { importRow(row); });
    (new QVBoxLayout(frame2))->addWidget(grid2_);

    auto* back = new QPushButton(QStringLiteral("&F.返回"), this);
    back->setObjectName(QStringLiteral("Command2"));
    // Otherwise Qt would make this the dialog's default button, and Enter pressed in a grid could
    // close the window.
    back->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, &GJBDR::finish);

    auto* top = new QHBoxLayout;
    top->addWidget(frame3, 1);
    top->addWidget(frame1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(frame2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(back);
    layout->addLayout(bottom);
    resize(900, 620);

    // The working folder is listed first; the supplementary library stays
    // the one of the last folder change.
    listFiles(listFolder(settings_.workDir));
}

GJBDR::~GJBDR()
{
    closeSource();
}

bool GJBDR::copySuppItems()
{
    return suppSource().copy;
}

// Unreadable files keep their row, with an empty name but their code shown, so that row i remains
// files_[i]; chooseFile() then refuses such a row.
void GJBDR::listFiles(const std::vector<SourceFile>& files)
{
    files_ = files;
    grid1_->setRowCount(int(files.size()));
    for (int i = 0; i < int(files.size()); ++i) {
        const SourceFile& file = files[static_cast<size_t>(i)];
        grid1_->setItem(i, 0, cell(QString::number(i + 1), false));
        grid1_->setItem(i, 1, cell(file.readable ? sourceFileText(file) : QString()));
        grid1_->setItem(i, 2, cell(QFileInfo(file.fileName).completeBaseName()));
    }
}

void GJBDR::changeFolder(const QString& folder)
{
    // A folder without result files changes nothing: the earlier list stays, and so does the
    // remembered supplementary library. The user can pass through such folders on the way to
    // another.
    const std::vector<SourceFile> files = listFolder(folder);
    if (files.empty())
        return;
    for (const SourceFile& file : files)
        if (!file.readable)
            prompter_.message(openErrorText(file.path));
    listFiles(files);
    SuppSource& supp = suppSource();
    const QString library = QDir(folder).filePath(kSuppLibName);
    // The library is looked for anew at each accepted folder change, so a folder without one
    // switches copying off. The stored folder ends in a slash because importRow() appends the
    // library's name to it directly.
    supp.copy = QFileInfo(library).isFile();
    supp.folder = supp.copy ? QDir(folder).absolutePath() + QLatin1Char('/') : QString();
}

void GJBDR::clearTables()
{
    tables_.clear();
    grid2_->setRowCount(0);
    closeSource();
}

// Afterwards source_.isValid() is false, which importRow() takes as no file chosen. It runs again
// in the destructor, so the source is also closed when the window goes away without finish().
void GJBDR::closeSource()
{
    source_ = QSqlDatabase();
    db::close(kSourceConn);
}

void GJBDR::chooseFile(int row)
{
    if (row < 0 || row >= int(files_.size()) || !files_[static_cast<size_t>(row)].readable)
        return;
    const QString path = files_[static_cast<size_t>(row)].path;
    // Canonical paths are compared because one file can be reached by several spellings, such as
    // a/../b/x and b/x, or through a link. The project may not be its own source; this refusal
    // comes before closeSource(), so an earlier source stays usable.
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(open_.path).canonicalFilePath()) {
        prompter_.message(kOwnFile);
        return;
    }
    // The source connection has one fixed name, so the earlier file is given up before the next is
    // opened. From here on each failure also empties Grid2, so that it never offers tables of a
    // file no longer open.
    closeSource();
    Result<QSqlDatabase> source = db::open(kSourceConn, path, db::Access::ReadOnly);
    if (!source.ok()) {
        clearTables();
        showErrorMessage(prompter_, source.status(), kSourceUnreadable);
        return;
    }
    Result<std::optional<QString>> stored = password::stored(*source);
    if (!stored.ok()) {
        clearTables();
        showErrorMessage(prompter_, stored.status(), kSourceUnreadable);
        return;
    }
    // Only a file with a stored password asks for one, and its tables are not read until the typed
    // password has been verified.
    if (stored->has_value()) {
        const QString typed = prompter_.secret(kPasswordPrompt);
        if (!password::verifyFilePassword(**stored, typed)) {
            prompter_.message(kWrongPassword);
            clearTables();
            return;
        }
    }
    Result<std::vector<SourceTable>> tables = sourceTables(*source);
    if (!tables.ok()) {
        clearTables();
        showErrorMessage(prompter_, tables.status(), kSourceUnreadable);
        return;
    }
    if (tables->empty()) {
        prompter_.message(kNoTables);
        clearTables();
        return;
    }
    // The members are set only now, after opening, password and table list have all succeeded.
    source_ = *source;
    tables_ = *tables;
    grid2_->setRowCount(int(tables_.size()));
    for (int i = 0; i < int(tables_.size()); ++i) {
        const SourceTable& t = tables_[static_cast<size_t>(i)];
        // This is the table's own number in the source file, not the row index; importRow() hands
        // the same gjbxh to importTable().
        grid2_->setItem(i, 0, cell(QString::number(t.gjbxh), false));
        grid2_->setItem(i, 1, cell(t.demc));
        grid2_->setItem(i, 2, cell(num::numberText(t.degcl)));
    }
}

void GJBDR::importRow(int row)
{
    if (!source_.isValid() || row < 0 || row >= int(tables_.size()))
        return;
    if (prompter_.ask(kAskImport, Prompter::Buttons::YesNo, Prompter::Answer::Yes) != Prompter::Answer::Yes)
        return;
    // Asked beforehand only to find out whether there is room: 0 means the project can take no
    // further table. The number itself is not passed to importTable().
    Result<int> next = nextTableNumber(project_);
    if (!next.ok()) {
        showErrorMessage(prompter_, next.status(), kNotImported);
        return;
    }
    if (*next == 0) {
        prompter_.message(kProjectFull);
        return;
    }
    Result<Imported> imported = importTable(project_, open_, source_, tables_[static_cast<size_t>(row)].gjbxh);
    if (!imported.ok()) {
        showErrorMessage(prompter_, imported.status(), kNotImported);
        return;
    }
    // The signal passes a reference to the element just stored in imported_. The next import may
    // move the vector's elements, so a receiver that keeps the table needs its own copy.
    imported_.push_back(imported->table);
    emit tableImported(imported_.back());

    const SuppSource& supp = suppSource();
    if (supp.copy && !imported->supplementaryCodes.isEmpty()) {
        Result<QSqlDatabase> work = db::open(kSuppLibDb, settings_.workDir + kSuppLibName);
        Result<QSqlDatabase> from = db::open(kSourceSuppLibDb, supp.folder + kSuppLibName, db::Access::ReadOnly);
        // The first failure wins: the working library's status, then the source library's, then
        // that of the copying. The table is already in the project by now, so a failure here is
        // reported without undoing the import.
        Status copied = !work.ok() ? work.status() : !from.ok() ? from.status() : Status::success();
        if (copied.ok())
            copied = copySupplementaryItems(*work, *from, imported->supplementaryCodes, prompter_);
        if (!copied.ok())
            showErrorMessage(prompter_, copied, QStringLiteral("估价表已导入，但所用的补充材料和补充船机未能复制到工作目录的补充料机库。"));
    }

    // Only Yes keeps the window open, with the same source ready for another table; No is the
    // preselected answer.
    if (prompter_.ask(kAskContinue, Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
        finish();
}

void GJBDR::finish()
{
    // The shared task state is reset before accept(), so the caller finds it idle when the dialog
    // returns.
    task_.allowDeactivate = false;
    task_.curTask = 0;
    closeSource();
    accept();
}
