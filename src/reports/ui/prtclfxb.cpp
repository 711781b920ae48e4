/*
 * Shows one table of a material analysis book at a time and turns between its tables. The
 * constructor builds the widgets once, and showTable then fills them from the page it reads from
 * the book. The two turn buttons go through turn, which keeps the index within the book and calls
 * showTable. index_ is the table on view and changes only after a page was read.
 */
#include "reports/ui/prtclfxb.h"

#include "common/errorreport.h"
#include "common/ui/cjkfont.h"
#include "reports/ui/reportgrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// The base class is initialised first, so the title can still ask `book` for its mode before book_
// takes it over.
prtclfxb::prtclfxb(std::unique_ptr<reports::MaterialAnalysisBook> book, Prompter& prompter, QWidget* parent)
    : ReportView("prtclfxb",
                 book->mode() == reports::MaterialAnalysisBook::Mode::MainMaterial ? QStringLiteral("主材综合分析表")
                                                                                    : QStringLiteral("工料机分析表"),
                 parent),
      book_(std::move(book)), prompter_(prompter)
{
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    label1_ = label("Label1");
    label1_->setWordWrap(true);
    label2_ = label("Label2");
    label3_ = label("Label3");
    grid_ = new reports::ReportGrid("Grid1", this);
    grid_->setFont(songtiFont(9));
    grid_->setColumns({{QStringLiteral("序号"), 800},
                       {QStringLiteral(" 材 料 名 称"), 4200},
                       {QStringLiteral("单位"), 1300, Qt::AlignLeft | Qt::AlignBottom},
                       {QStringLiteral("数量"), 1800, Qt::AlignLeft | Qt::AlignVCenter}});
    grid_->setShownRows(14);
    up_ = button("UPCMD", QStringLiteral("<-&B.上一个"));
    next_ = button("NEXTCMD", QStringLiteral("->&N.下一个"));
    connect(up_, &QPushButton::clicked, this, [this] { turn(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { turn(1); });
    QPushButton* back = returnButton();

    auto* top = new QGridLayout;
    top->addWidget(label1_, 0, 0, 2, 1);
    top->addWidget(label2_, 0, 1);
    top->addWidget(label3_, 1, 1);
    top->setColumnStretch(0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(up_);
    buttons->addWidget(next_);
    buttons->addStretch();
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    // This comes after the labels, grid and buttons are created, because showTable writes to them.
    showTable(0);
    sizeToContent(8565, 5520);
}

prtclfxb::~prtclfxb() = default;

bool prtclfxb::showTable(int index)
{
    Result<reports::MaterialAnalysisPage> page = book_->page(index);
    // Leaving before anything is changed keeps the former table on view, with index_ still
    // matching it.
    if (!page.ok()) {
        showErrorMessage(prompter_, page.status());
        return false;
    }
    index_ = index;
    label1_->setText(page->label1);
    label2_->setText(page->label2);
    label3_->setText(page->label3);
    grid_->setRows(1);
    for (size_t i = 0; i < page->rows.size(); ++i) {
        const auto& r = page->rows[i];
        grid_->setRow(static_cast<int>(i) + 1, {r[0], r[1], r[2], r[3]});
    }
    // One row more than the page has lines, for the headings in row 0: five lines make six rows.
    grid_->setRows(static_cast<int>(page->rows.size()) + 1);
    grid_->fitColumns();
    const int last = static_cast<int>(book_->tables().size()) - 1;
    // With three tables `last` is 2: index 0 disables the back button and index 2 the forward one.
    up_->setEnabled(index_ > 0);
    next_->setEnabled(index_ < last);
    return true;
}

void prtclfxb::turn(int step)
{
    const int last = static_cast<int>(book_->tables().size()) - 1;
    // std::clamp needs last >= 0, hence a book with at least one table. At index 2 of three tables
    // a step of 1 gives 3, clamped to 2, and the page is not read again.
    const int to = std::clamp(index_ + step, 0, last);
    if (to != index_)
        showTable(to);
}
