/*
 * Two dialogs over the same self-compiled quota store: one picks a quota, the other deletes quotas
 * one at a time. Both copy the store's headings into `rows_` through load() and rebuild the list
 * from it, so a list row is also an index into `rows_`. load() has to run before the window is of
 * use, since the constructors only lay out controls. The chooser passes its result through
 * `chosen_`, which stays empty until choose() runs. The deleter writes to the store and then loads
 * again, because the numbers behind the rows have changed.
 */
#include "libraries/ui/zbdesele.h"

#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace selfquota;

namespace {

const QString kUnreadable = QStringLiteral("自编定额库 zbdek.mdb 不能读出。");

// With `byPosition` the shown number is counted from the row, so the first row shows 1 whatever
// its heading holds; otherwise the heading's own number is shown.
void fill(QListWidget* list, const std::vector<Heading>& rows, bool byPosition)
{
    list->clear();
    for (size_t i = 0; i < rows.size(); ++i)
        list->addItem(listText(byPosition ? int(i) + 1 : rows[i].number, rows[i].name));
}

// The list of quotas under `grid`'s first row and the two buttons beside it,
// as both windows lay them out.
QListWidget* listWithButtons(QDialog* window, QGridLayout* grid, QPushButton* first, QPushButton* second)
{
    auto* list = new QListWidget(window);
    list->setObjectName(QStringLiteral("zbdelist"));
    // The list spans grid rows 1 to 3 while the buttons take rows 1 and 2. Row 3 gets the stretch,
    // so spare height goes below the buttons instead of spreading them apart.
    grid->addWidget(list, 1, 0, 3, 1);
    for (QPushButton* b : {first, second})
        b->setFixedSize(twipsToPixels(975), twipsToPixels(615));
    grid->addWidget(first, 1, 1);
    grid->addWidget(second, 2, 1);
    grid->setRowStretch(3, 1);
    return list;
}

} // namespace

zbdeSELE::zbdeSELE(Prompter& prompter, Store& store, Order order, QWidget* parent)
    : QDialog(parent), prompter_(prompter), store_(store), order_(order)
{
    setObjectName(order == Order::Stored ? QStringLiteral("zbdeSELE") : QStringLiteral("zbdeSELE1"));
    setWindowTitle(QStringLiteral("选择自编定额"));
    setFont(songtiFont(10.5));
    resize(twipsToPixels(8640), twipsToPixels(4605));

    auto* grid = new QGridLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(formhelpers::label("Label1", QStringLiteral("自编定额序号和名称："), this));
    head->addWidget(formhelpers::label("Label2", QStringLiteral("自编定额总数："), this));
    zbsl_ = formhelpers::label("zbsl", QString(), this);
    zbsl_->setMinimumWidth(twipsToPixels(735));
    head->addWidget(zbsl_);
    head->addWidget(formhelpers::label("Label3", QStringLiteral("定额单位："), this));
    dedw_ = formhelpers::label("dedw", QString(), this);
    dedw_->setMinimumWidth(twipsToPixels(2295));
    head->addWidget(dedw_, 1);
    grid->addLayout(head, 0, 0, 1, 2);
    QPushButton* ok = formhelpers::enterButton("okcmd", QStringLiteral("&S.选择"), this);
    QPushButton* quit = formhelpers::button("quitcmd", QStringLiteral("&F.返回"), this);
    list_ = listWithButtons(this, grid, ok, quit);
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
    list_->setPalette(palette);
    // select() serves both as this signal's slot and as a direct call, so the unit label follows
    // the highlight whether it moves by mouse, keyboard or code.
    connect(list_, &QListWidget::currentRowChanged, this, &zbdeSELE::select);
    connect(list_, &QListWidget::itemDoubleClicked, this, &zbdeSELE::choose);
    connect(ok, &QPushButton::clicked, this, &zbdeSELE::choose);
    connect(quit, &QPushButton::clicked, this, &zbdeSELE::reject);
}

// On failure the earlier rows and list stay untouched, because `rows_` is replaced only after the
// status has been checked.
bool zbdeSELE::load()
{
    Result<std::vector<Heading>> rows = store_.headings();
    if (!rows.ok()) {
        showErrorMessage(prompter_, rows.status(), kUnreadable);
        return false;
    }
    rows_ = std::move(*rows);
    // The sort is stable, so headings that shared a number would keep their stored order.
    if (order_ == Order::ByNumber)
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const Heading& a, const Heading& b) { return a.number < b.number; });
    fill(list_, rows_, true);
    zbsl_->setText(QString::number(rows_.size()));
    // Setting the row emits currentRowChanged, and select() then fills in the unit. That is why
    // `rows_` must already hold the new headings here. With an empty library no row is set and
    // choose() hands back 0.
    if (!rows_.empty())
        list_->setCurrentRow(0);
    return true;
}

void zbdeSELE::select(int position)
{
    // The signal also arrives with -1 when the list has no current row, as after clear().
    if (position < 0 || position >= int(rows_.size()))
        return;
    // The comparison ends the recursion: setCurrentRow() emits the signal that calls select()
    // again, this time with the row already current.
    if (list_->currentRow() != position)
        list_->setCurrentRow(position);
    dedw_->setText(unitText(rows_[size_t(position)]));
}

// The number handed on is the list position: the library numbers its
// quotas 1..N in stored order.
void zbdeSELE::choose()
{
    const int position = list_->currentRow();
    // Row 2, the third entry, gives 3. No current row gives 0, which is still a value and so
    // differs from the empty optional of a window left by "&F.返回".
    chosen_ = position < 0 ? 0 : position + 1;
    accept();
}

// An empty result covers both a library that could not be read, which load() has already reported,
// and a window closed without a choice. Callers cannot tell the two apart.
std::optional<int> zbdeSELE::pick(Prompter& prompter, Store& store, Order order, QWidget* parent)
{
    zbdeSELE chooser(prompter, store, order, parent);
    if (!chooser.load())
        return std::nullopt;
    chooser.exec();
    return chooser.chosen();
}

// ----- zbdekDEL ---------------------------------------------------------------------

zbdekDEL::zbdekDEL(Prompter& prompter, Store& store, QWidget* parent)
    : QDialog(parent), prompter_(prompter), store_(store)
{
    setObjectName(QStringLiteral("zbdekDEL"));
    setWindowTitle(QStringLiteral("自编定额删除"));
    setFont(songtiFont(10.5));
    resize(twipsToPixels(8640), twipsToPixels(4605));
    auto* grid = new QGridLayout(this);
    grid->addWidget(formhelpers::label("Label1", QStringLiteral("自编定额序号和名称："), this), 0, 0, 1, 2);
    QPushButton* del = formhelpers::button("DELcmd", QStringLiteral("&D.删除"), this);
    QPushButton* back = formhelpers::button("Command1", QStringLiteral("&F.返回"), this);
    list_ = listWithButtons(this, grid, del, back);
    connect(list_, &QListWidget::itemDoubleClicked, this, &zbdekDEL::deleteSelected);
    connect(del, &QPushButton::clicked, this, &zbdekDEL::deleteSelected);
    connect(back, &QPushButton::clicked, this, &zbdekDEL::reject);
}

// Headings are listed under their own numbers, and no row is made current, so a deletion needs a
// selection by the user first.
bool zbdekDEL::load()
{
    Result<std::vector<Heading>> rows = store_.headings();
    if (!rows.ok()) {
        showErrorMessage(prompter_, rows.status(), kUnreadable);
        return false;
    }
    rows_ = std::move(*rows);
    fill(list_, rows_, false);
    return true;
}

int zbdekDEL::count() const
{
    return list_->count();
}

void zbdekDEL::select(int position)
{
    list_->setCurrentRow(position);
}

void zbdekDEL::deleteSelected()
{
    const int position = list_->currentRow();
    // A list can have a current row that is not selected, for instance after it merely gained
    // focus, so both are required. The range test comes first, which keeps currentItem() from
    // being used when there is no current row.
    if (position < 0 || position >= int(rows_.size()) || !list_->currentItem()->isSelected()) {
        prompter_.message(QStringLiteral("请先选择要删除的自编定额！"));
        return;
    }
    // The library numbers its quotas without gaps, so the later ones move
    // down; a project keeps the number each quota was entered under.
    const Heading& chosen = rows_[size_t(position)];
    // The renumbering sentence is left out for the last quota, as nothing follows it. Deleting
    // number 3 of 5 tells the user that the old 4 becomes 3.
    const bool last = position + 1 == int(rows_.size());
    QString question = QStringLiteral("删除自编定额“%1”。\n").arg(listText(chosen.number, chosen.name).trimmed());
    if (!last)
        question += QStringLiteral("其后的自编定额编号依次减1（原%1号变为%2号，依此类推）；")
                        .arg(chosen.number + 1)
                        .arg(chosen.number);
    question += QStringLiteral("已录入概预算文件的自编定额保留录入时的编号，不随之改变%1。\n确认吗？")
                    .arg(last ? QString() : QStringLiteral("，按原编号再录入得到的将是改号后的定额"));
    // Any answer other than Yes, closing the question included, leaves the library as it is.
    if (prompter_.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
        return;
    if (Status removed = store_.remove(chosen.number); !removed) {
        showErrorMessage(prompter_, removed);
        return;
    }
    if (prompter_.ask(QStringLiteral("是否返回上级菜单？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        == Prompter::Answer::Yes) {
        accept();
        return;
    }
    // load() replaces `rows_`, which `chosen` refers into, so that reference must not be used
    // after this call. The row is then cleared so that a second click on delete cannot hit
    // whichever quota moved into the old place.
    if (load())
        list_->setCurrentRow(-1);
}
