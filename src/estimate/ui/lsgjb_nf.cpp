/*
 * Asks the estimator where a temporary estimate table comes from, then makes the table and has it
 * edited. The dialog only stores a mode, which its caller passes to run(). A blank table is
 * written at once; the other sources first yield a quota number, which writeFromQuota() loads and
 * writes. Both paths end in edit(), which deletes the table if the editor did not keep it. The
 * entry buffer is shared with the quota entry, so each way out of the route ends the temporary
 * entry in it.
 */
#include "estimate/ui/lsgjb_nf.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/notavailable.h"
#include "estimate/entrydriver.h"
#include "estimate/quotawriter.h"
#include "estimate/temptables.h"
#include "estimate/ui/bookqueries.h"
#include "estimate/ui/dehinp.h"

#include <QPushButton>
#include <QVBoxLayout>

lsgjb_NF::lsgjb_NF(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("lsgjb_NF"));
    setWindowTitle(QStringLiteral("临时估价表"));
    // No close, minimise or maximise box: every way out is one of the buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(songtiFont(10.5));

    const struct {
        const char* name;
        const char* caption;
        int mode;
    } buttons[] = {{"zbgjbcmd", "&A.自编估价表", entry::kTempBlank},
                   {"zbdecmd", "&B.选自自编定额库", entry::kTempSelf},
                   {"sgdecmd", "&C.选自水工定额库", entry::kTempStandard},
                   {"bcdecmd", "&D.选自参考定额库", entry::kTempReference},
                   {"SSCommand1", "&E.选择相关定额库", entry::kTempRelated},
                   {"fhcmd", "&F.返回", entry::kTempNone}};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setMinimumSize(200, 30);
        layout->addWidget(button);
        // Copied by value because b refers into a local array that is gone by the time a button is
        // clicked.
        const int mode = b.mode;
        connect(button, &QPushButton::clicked, this, [this, mode] {
            // Stored before the dialog ends, so choice() is right once exec() returns. Esc never
            // comes here and leaves the initial 0.
            choice_ = mode;
            if (mode == entry::kTempNone)
                reject();
            else
                accept();
        });
    }
}

TempTableRoute::TempTableRoute(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
                               entry::QuotaEntry& entry, TableEditorHook editor, QWidget* parent)
    : settings_(settings), open_(open), task_(task), prompter_(prompter), entry_(entry), editor_(std::move(editor)),
      parent_(parent)
{
}

TempTableRoute::Outcome TempTableRoute::run(int mode, double quantity)
{
    // Cleared first, so a run left before a table is written does not report the previous run's
    // number.
    table_ = 0;
    entry::EntryBuffer& buffer = entry_.context().buffer;
    const entry::QuotaBooks& books = entry_.sources().books;
    buffer.tempItemMode = mode;
    // Stays empty when a source gives no number, and that alone decides below whether anything is
    // written. A mode without a case, such as the return button's, ends the same way.
    std::optional<int> number;
    switch (mode) {
    case entry::kTempBlank: {
        Status written = entry::writeBlankTempTable(entry_.sources().project, open_, buffer, entry_.pricing());
        if (!written.ok()) {
            showErrorMessage(prompter_, written, QStringLiteral("不能增加临时估价表，工程文件未改变。"));
            entry::endTempEntry(buffer);
            return Outcome::Untouched;
        }
        table_ = buffer.curItemNo;
        return edit();
    }
    case entry::kTempStandard: {
        dehinp dialog(settings_, task_, prompter_, books.standard, parent_);
        if (dialog.exec() == QDialog::Accepted)
            number = dialog.number();
        // The number dialog was handed the same task state, so the permission is set again before
        // the editor opens.
        task_.allowDeactivate = true;
        break;
    }
    case entry::kTempReference:
        number = ckdereg::pick(prompter_, books.reference.database(), parent_);
        break;
    case entry::kTempRelated:
        number = xgdereg::pick(prompter_, books.related.database(), parent_);
        break;
    case entry::kTempSelf:
        if (chooseSelfQuota_) {
            number = chooseSelfQuota_(parent_);
            if (number == 0) // an empty library: nothing was chosen
                number.reset();
        } else
            showNotAvailable(prompter_, "zbdeSELE1");
        break;
    default:
        break;
    }
    if (!number) {
        // Abandoned before anything was written: the entry goes on as before.
        entry::endTempEntry(buffer);
        return Outcome::Untouched;
    }
    return writeFromQuota(mode, *number, quantity);
}

TempTableRoute::Outcome TempTableRoute::writeFromQuota(int mode, int number, double quantity)
{
    entry::EntryBuffer& buffer = entry_.context().buffer;
    const entry::QuotaBooks& books = entry_.sources().books;
    // The mode must pick the book and the bracket rule alike: choice 4 loads from books.reference
    // and tests its lines with IsBracketedRef.
    const entry::QuotaBook& book = mode == entry::kTempReference ? books.reference
        : mode == entry::kTempRelated                              ? books.related
        : mode == entry::kTempSelf                                 ? books.selfCompiled
                                                                   : books.standard;
    // Each book brackets lines by its own rule.
    const entry::BracketTest bracketed = [mode, &books](int q, int i) -> Result<int> {
        if (mode == entry::kTempReference)
            return entry::IsBracketedRef(books, q, i);
        if (mode == entry::kTempRelated)
            return entry::IsBracketedRelated(books, q, i);
        if (mode == entry::kTempSelf)
            return entry::IsBracketedSelf(books, q, i);
        return entry::IsBracketedStd(q, i);
    };

    Status status = entry::loadTempTableQuota(book, number, bracketed, buffer);
    // Writing is tried only after a successful load, so status holds the first failure and one
    // message serves both steps.
    if (status.ok())
        status = entry::writeTempTable(entry_.context(), entry_.pricing(), quantity);
    if (!status.ok()) {
        showErrorMessage(prompter_, status, QStringLiteral("临时估价表没有写入，工程文件未改变。"));
        entry::endTempEntry(buffer);
        // Dropped rather than Untouched, since loading works on the entry buffer; newfile answers
        // this outcome by clearing its lookup.
        return Outcome::Dropped;
    }
    table_ = buffer.curItemNo;
    return edit();
}

TempTableRoute::Outcome TempTableRoute::edit()
{
    entry::EntryBuffer& buffer = entry_.context().buffer;
    // Without an editor hook the table counts as kept. After an abandoned edit table_ still holds
    // the number, so callers must go by the outcome.
    const bool kept = editor_ ? editor_(table_) : true;
    task_.allowDeactivate = true;
    if (!kept) {
        // If the removal fails, the table may remain in the project and the user is asked to
        // delete it from the list; the outcome is Dropped all the same.
        Status removed = entry::DiscardWrittenTable(entry_.sources().project, entry_.pricing(), table_);
        if (!removed.ok())
            showErrorMessage(prompter_, removed, QStringLiteral("放弃的临时估价表未能删除，请在估价表列表中删除它。"));
    }
    // Must come after the editor has returned: the hook newfile supplies reads tempItemMode from
    // the buffer when it is called.
    entry::endTempEntry(buffer);
    return kept ? Outcome::Kept : Outcome::Dropped;
}
