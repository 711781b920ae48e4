/*
 * Runs the tasks of the self-compiled quota library from a menu. Each menu action sends its name
 * to runCommand, which turns it into a purpose for start; depending on the purpose, start shows
 * the output dialog or the deletion window, or finds a quota number and passes it to openEditor,
 * which loads the draft and shows the editor. Stores and books are opened anew for each task and
 * live on the stack while the modal windows use them by reference. The output dialog rebuilds the
 * valuation table before either exporting it or showing it as a sheet.
 */
#include "libraries/ui/zbdekfrm.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/outputcodes.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/notavailable.h"
#include "estimate/quotabooks.h"
#include "estimate/ui/dehinp.h"
#include "libraries/selfquotastore.h"
#include "libraries/selfquotatable.h"
#include "libraries/ui/zbdesele.h"
#include "libraries/ui/zbdesr2.h"
#include "reports/listexports.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetreportwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

using selfquota::Purpose;

namespace {

const QString kLibraryFailed = QStringLiteral("自编定额库 zbdek.mdb 或基价库不能打开。");

// The book quota number dialog's mode for a copy purpose (1, 3, 4).
int bookMode(Purpose purpose)
{
    // Only askBookNumber calls this, and only for the three book copies, so the default stands for
    // CopyHydraulic.
    switch (purpose) {
    case Purpose::CopyReference: return 3;
    case Purpose::CopyRelated: return 4;
    default: return 1;
    }
}

} // namespace

zbdekfrm::zbdekfrm(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent)
    : QWidget(parent), settings_(settings), open_(open), task_(task), prompter_(prompter)
{
    setObjectName(QStringLiteral("zbdekfrm"));
    setWindowTitle(QStringLiteral("自编定额库管理系统"));
    setFont(songtiFont(10.5));
    // The window deletes itself once a close is accepted, so it has to be created with new, and
    // pointers to it must be dropped when closed() arrives.
    setAttribute(Qt::WA_DeleteOnClose);
    buildMenus();
}

zbdekfrm::~zbdekfrm() = default;

void zbdekfrm::buildMenus()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("zbdekfrmMenus"));
    menuBar_->hide(); // the main window shows it in place of its own
    // The object name doubles as the command name, so renaming an action here also means changing
    // the table in runCommand. Given the menu bar instead of a menu, the helper adds a top-level
    // item that acts directly.
    const auto add = [this](QWidget* menu, const char* name, const char* caption) {
        auto* action = new QAction(QString::fromUtf8(caption), menu);
        action->setObjectName(QString::fromLatin1(name));
        menu->addAction(action);
        const QString command = QString::fromLatin1(name);
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    };
    QMenu* entry = menuBar_->addMenu(QStringLiteral("&A.录入"));
    entry->setObjectName(QStringLiteral("m1"));
    entry->menuAction()->setObjectName(QStringLiteral("m1"));
    add(entry, "m11", "&1.新定额");
    add(entry, "m12", "&2.选自水工定额");
    add(entry, "m13", "&3.选自自编定额");
    add(entry, "m14", "&4.选自参考定额");
    add(entry, "m15", "&5.选自相关定额");
    add(menuBar_, "m2", "&B.删除");
    add(menuBar_, "m3", "&C.编辑");
    add(menuBar_, "m5", "&D.输出");
    add(menuBar_, "mh", "&H.帮助");
    add(menuBar_, "m7", "&X.退出");
}

void zbdekfrm::runCommand(const QString& name)
{
    // Maps command names to purposes. For example, "m14" gives CopyReference, for which start
    // calls askBookNumber, and that opens the number dialog in mode 3. Help and exit have no
    // purpose and are handled after the loop; an unknown name does nothing.
    static const std::pair<const char*, Purpose> purposes[] = {
        {"m11", Purpose::New},           {"m12", Purpose::CopyHydraulic}, {"m13", Purpose::CopyLibrary},
        {"m14", Purpose::CopyReference}, {"m15", Purpose::CopyRelated},   {"m2", Purpose::Delete},
        {"m3", Purpose::Edit},           {"m5", Purpose::Output},
    };
    for (const auto& [command, purpose] : purposes) {
        if (name == QLatin1String(command)) {
            start(purpose);
            return;
        }
    }
    if (name == QLatin1String("mh"))
        emit helpRequested();
    else if (name == QLatin1String("m7")) {
        formhelpers::closeWindow(this);
    }
}

void zbdekfrm::start(Purpose purpose)
{
    if (purpose == Purpose::Output) {
        // The output item is set only while the dialog runs. Since exec blocks until the dialog
        // closes, the reset below is reached however the user leaves it.
        task_.outputItem = output::Code::SelfQuotaValuation;
        fileprtBOX1 dialog(settings_, open_, prompter_, this);
        dialog.exec();
        task_.outputItem = output::Code::None;
        return;
    }
    if (purpose == Purpose::New) {
        openEditor(purpose, 0);
        return;
    }
    if (purpose == Purpose::CopyHydraulic || purpose == Purpose::CopyReference || purpose == Purpose::CopyRelated) {
        // An empty result means the user gave up or an error was already reported, so nothing more
        // is said here.
        if (const std::optional<int> number = askBookNumber(purpose))
            openEditor(purpose, *number);
        return;
    }
    Result<selfquota::Store> store = selfquota::Store::open(settings_);
    if (!store.ok()) {
        showErrorMessage(prompter_, store.status());
        return;
    }
    if (purpose == Purpose::Delete) {
        zbdekDEL window(prompter_, *store, this);
        if (window.load())
            window.exec();
        return;
    }
    // Only CopyLibrary and Edit get this far. The chooser has three results: empty when nothing
    // was picked, 0 when the library holds no quota, otherwise the quota number.
    const std::optional<int> chosen = zbdeSELE::pick(prompter_, *store, zbdeSELE::Order::Stored, this);
    if (!chosen)
        return;
    if (*chosen == 0) {
        prompter_.message(QStringLiteral("自编定额库中还没有定额。"), Prompter::Buttons::Ok, Prompter::Icon::Information);
        return;
    }
    // openEditor opens a store of its own; the one used for choosing stays alive until this call
    // returns.
    openEditor(purpose, *chosen);
}

std::optional<int> zbdekfrm::askBookNumber(Purpose purpose)
{
    Result<entry::QuotaBooks> books = entry::QuotaBooks::open(settings_);
    if (!books.ok()) {
        showErrorMessage(prompter_, books.status(), QStringLiteral("定额库不能打开。"));
        return std::nullopt;
    }
    dehinp1 dialog(settings_, task_, prompter_, *books, bookMode(purpose), this);
    // An accepted dialog with number 0 counts as no choice, so callers never receive 0.
    if (dialog.exec() != QDialog::Accepted || dialog.number() == 0)
        return std::nullopt;
    return dialog.number();
}

// The editor, modal on every path, with the source of its purpose loaded.
void zbdekfrm::openEditor(Purpose purpose, int number)
{
    Result<selfquota::Store> store = selfquota::Store::open(settings_);
    // If the store did not open, its status is carried into prices, so the single test below
    // covers both and reports the first failure.
    Result<selfquota::PriceSources> prices = store.ok() ? selfquota::PriceSources::open(settings_)
                                                        : Result<selfquota::PriceSources>(store.status());
    if (!prices.ok()) {
        showErrorMessage(prompter_, prices.status(), kLibraryFailed);
        return;
    }
    selfquota::QuotaDraft draft;
    // A new quota starts from an empty draft and does not need the quota books, so it can be
    // entered even when they cannot be opened.
    if (purpose != Purpose::New) {
        Result<entry::QuotaBooks> books = entry::QuotaBooks::open(settings_);
        if (!books.ok()) {
            showErrorMessage(prompter_, books.status(), QStringLiteral("定额库不能打开。"));
            return;
        }
        Result<std::optional<selfquota::QuotaDraft>> loaded =
            selfquota::loadForPurpose(purpose, *books, number, store->database(), *prices);
        if (!loaded.ok()) {
            showErrorMessage(prompter_, loaded.status(), QStringLiteral("源定额不能读出。"));
            return;
        }
        // Reading worked but no quota has this number. That is kept apart from a read error, which
        // was reported above with its status.
        if (!loaded->has_value()) {
            prompter_.message(QStringLiteral("没有定额号！"));
            return;
        }
        draft = std::move(**loaded);
    }
    // Only an edit passes its number on. Editing quota 12 hands over 12, whereas copying quota 12
    // loads its draft but hands over 0, as a new quota does.
    zbdesr2 editor(settings_, prompter_, *store, *prices, purpose, purpose == Purpose::Edit ? number : 0, this);
    editor.setDraft(std::move(draft));
    editor.exec();
}

void zbdekfrm::closeEvent(QCloseEvent* event)
{
    // A window can receive more than one close event; the flag makes closed() go out just once,
    // while every close is accepted.
    if (!closing_) {
        closing_ = true;
        emit closed();
    }
    event->accept();
}

// ----- fileprtBOX1 ------------------------------------------------------------------

fileprtBOX1::fileprtBOX1(AppSettings& settings, OpenProject& open, Prompter& prompter, QWidget* parent)
    : QDialog(parent), settings_(settings), open_(open), prompter_(prompter)
{
    setObjectName(QStringLiteral("fileprtBOX1"));
    setWindowTitle(QStringLiteral("输出"));
    setFont(songtiFont(10.5));
    auto* grid = new QGridLayout(this);
    auto* frame = new QGroupBox(this);
    auto* inFrame = new QVBoxLayout(frame);
    auto* zh = new QRadioButton(QStringLiteral("&Z.A4"), frame);
    zh->setObjectName(QStringLiteral("ZH"));
    zh->setChecked(true);
    check2_ = new QCheckBox(QStringLiteral("输出至Excel"), frame);
    check2_->setObjectName(QStringLiteral("Check2"));
    inFrame->addWidget(zh);
    inFrame->addWidget(check2_);
    grid->addWidget(frame, 0, 0, 2, 1);
    QPushButton* setup = formhelpers::button("Command1", QStringLiteral("&S.打印机设置"), this);
    grid->addWidget(setup, 2, 0);
    QPushButton* ok = formhelpers::enterButton("OKCMD", QStringLiteral("&P.输出"), this);
    QPushButton* cancel = formhelpers::button("CANCELCMD", QStringLiteral("&X.取消"), this);
    // Sizes are in twips, 1440 to the inch, so each button is about 0.76 by 0.51 inch.
    for (QPushButton* b : {ok, cancel})
        b->setFixedSize(twipsToPixels(1095), twipsToPixels(735));
    grid->addWidget(ok, 0, 1);
    grid->addWidget(cancel, 1, 1);
    connect(setup, &QPushButton::clicked, this, [this] {
        // The dialog works directly on the shared printer object, not on a copy, so accepted
        // settings outlast this dialog.
        QPrintDialog dialog(&reports::sharedPrinter(), this);
        dialog.setWindowTitle(QStringLiteral("打印机设置"));
        dialog.exec();
    });
    // The button ignores the result of output, and output itself never closes the dialog, so it
    // stays open after a success too.
    connect(ok, &QPushButton::clicked, this, &fileprtBOX1::output);
    connect(cancel, &QPushButton::clicked, this, &fileprtBOX1::reject);
    opener_ = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

void fileprtBOX1::setExcel(bool excel)
{
    check2_->setChecked(excel);
}

void fileprtBOX1::notAvailable(const QString& step)
{
    // The Latin-1 bytes are a temporary that lives until this call ends, so the pointer must not
    // be stored.
    showNotAvailable(prompter_, step.toLatin1().constData());
}

Status fileprtBOX1::openDocument(const QString& path)
{
    // The opener is tested first because calling an empty std::function throws; a missing opener
    // is reported like one that returned false.
    if (opener_ && opener_(path))
        return Status::success();
    return Status::failure(QStringLiteral("打开文件"), path);
}

bool fileprtBOX1::output()
{
    Result<selfquota::Store> store = selfquota::Store::open(settings_);
    Result<selfquota::PriceSources> prices = store.ok() ? selfquota::PriceSources::open(settings_)
                                                        : Result<selfquota::PriceSources>(store.status());
    if (!prices.ok()) {
        showErrorMessage(prompter_, prices.status(), kLibraryFailed);
        return false;
    }
    // The table has to be rebuilt before the run is set up, since both the workbook and the sheet
    // read it from the store's database.
    if (Status built = selfquota::BuildSelfQuotaTable(store->database(), *prices); !built) {
        showErrorMessage(prompter_, built, QStringLiteral("自编定额估价表没有生成。"));
        return false;
    }
    reports::ReportRun run(settings_, open_, prompter_, *this);
    run.code = output::Code::SelfQuotaValuation;
    // The run uses the database of the local store, so the store must stay open until the export
    // or the sheet window is finished.
    run.project = store->database();
    run.options.excel = check2_->isChecked();
    if (run.options.excel) {
        for (const reports::ListExport& member : reports::listExports()) {
            // The list holds exports for other reports as well; only entries with this action are
            // written, and the first failure ends the output.
            if (member.action != reports::Action::ExcelSelfQuotaTable)
                continue;
            Result<reports::SheetBook> book = reports::listExportBook(member, run.project);
            const Status written = book.ok() ? reports::exportWorkbook(run, *book, QString::fromUtf8(member.fileName))
                                             : book.status();
            if (!written.ok()) {
                showErrorMessage(prompter_, written, QStringLiteral("自编定额估价表没有写成Excel文件。"));
                return false;
            }
        }
        return true;
    }
    SheetReportWindow window(*reports::sheetReport(reports::Action::zbdeb), run, this);
    // Loading comes before exec, so a failure shows a message instead of an empty window.
    if (Status loaded = window.load(); !loaded) {
        showErrorMessage(prompter_, loaded, QStringLiteral("自编定额估价表不能显示。"));
        return false;
    }
    window.exec();
    return true;
}
