/*
 * Builds both pages of the rate editor from one base constructor, driven by a Layout that each
 * derived page passes in. Rates are read from the run's table as fractions, shown as per cent in a
 * grid of line edits, and each edit is recorded in boxes_ with its fee item and column. That list
 * then serves everything else: the column totals, the Enter key, the tab order and the write back.
 * Confirm closes the dialog only if storeBack succeeds; Cancel tells the run to drop the editing
 * first. Nothing reaches the rate table before Confirm.
 */
#include "fees/ui/qffledit.h"

#include "common/numtext.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "fees/feerun.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kDarkBlue(0x00, 0x00, 0x80);
const QColor kTeal(0x00, 0x80, 0x80);

// The rows on the screen: fee item and text colour.
struct Row {
    // Index for feeItem() and the rate table; the colour is that of the box text, while the
    // caption takes its colour from isIndirectItem().
    int item;
    QColor colour;
};
// The order here fixes the order of the rows, of boxes_, and so of the Enter and Tab walks;
// membership decides which rates are summed into which total. An item moved between the two arrays
// changes both totals.
const Row kOtherDirect[] = {{fees::kTemporary, kDarkBlue}, {fees::kWinter, kBlue},       {fees::kHandling, kBlue},
                            {fees::kAuxiliary, kBlue},     {fees::kMobilisation, kBlue}, {fees::kTug, kDarkBlue}};
const Row kIndirect[] = {{fees::kManagement, kTeal}, {fees::kFinance, kTeal}};

// Sets both palette roles because labels draw with WindowText and line edits with Text, so one
// helper serves both.
void colour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

} // namespace

// The Layout is a temporary of the derived constructor, so what is needed later is copied: the
// first category and the column count, which is simply the number of headers. The steps depend on
// their order: totals labels and boxes must exist before the tab order and refreshTotals look them
// up.
RatePage::RatePage(fees::FeeRun& run, int estimateKind, Prompter& prompter, const Layout& layout, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      run_(run), prompter_(prompter), firstCategory_(layout.firstCategory),
      columns_(static_cast<int>(layout.headers.size()))
{
    using namespace formhelpers;
    setObjectName(QString::fromLatin1(layout.name));
    setWindowTitle(layout.title);
    setFont(songtiFont(10.5));
    // Read-only stops typing only: the boxes still take focus and Enter, and the confirm button
    // still passes their text through storeBack.
    const bool readOnly = estimateKind == 1;

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int row = 0;
    QFont headerFont = songtiFont(9);
    if (!layout.commonHeader.isEmpty()) {
        QLabel* common = label("Label20", layout.commonHeader, this);
        common->setFont(headerFont);
        common->setAlignment(Qt::AlignCenter);
        // Grid column 0 holds the captions, so rate column k sits in grid column k; with five
        // columns this header spans columns 4 and 5.
        grid->addWidget(common, row++, columns_ - 1, 1, 2);
    }
    for (int k = 1; k <= columns_; ++k) {
        QLabel* h = label("Label", layout.headers[k - 1], this);
        h->setObjectName(QStringLiteral("head%1").arg(k));
        h->setFont(headerFont);
        h->setWordWrap(true);
        h->setFixedWidth(twipsToPixels(1100));
        grid->addWidget(h, row, k, Qt::AlignLeft | Qt::AlignBottom);
    }
    ++row;
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, row++, 0, 1, columns_ + 1);

    // Adds a group heading with one empty total label per column and moves the shared row counter
    // on. The labels are pushed in column order because refreshTotals finds column k at index k -
    // 1.
    auto heading = [&](const char* name, const QString& caption, const QColor& c, std::vector<QLabel*>& totals,
                       const char* stem) {
        QLabel* l = label(name, caption, this);
        QFont bold = font();
        bold.setBold(true);
        l->setFont(bold);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        colour(l, c);
        grid->addWidget(l, row, 0);
        for (int k = 1; k <= columns_; ++k) {
            QLabel* t = label(stem, QString(), this);
            t->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(k));
            t->setFont(bold);
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            colour(t, c);
            grid->addWidget(t, row, k);
            totals.push_back(t);
        }
        ++row;
    };
    // Adds one fee item as a row of boxes. The object names combine the item's key and the column,
    // and each box enters boxes_ left to right, which keeps that list in row order.
    auto rateRow = [&](const Row& r) {
        const fees::FeeItemInfo& info = fees::feeItem(r.item);
        QLabel* caption = label("Label", QString::fromUtf8(info.caption), this);
        caption->setObjectName(QStringLiteral("cap_%1").arg(QLatin1String(info.key)));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setFixedWidth(twipsToPixels(1815));
        colour(caption, fees::isIndirectItem(r.item) ? kTeal : kBlue);
        grid->addWidget(caption, row, 0);
        for (int k = 1; k <= columns_; ++k) {
            // On a page without these boxes the last two columns stay blank in this row: with five
            // columns, 4 and 5 are skipped. rateBox then returns null for them, which callers must
            // allow for.
            if (r.item == fees::kHandling && !layout.clbyInLastTwo && k >= columns_ - 1)
                continue;
            QLineEdit* e = box("box", this);
            e->setObjectName(QStringLiteral("%1_E%2").arg(QLatin1String(info.key)).arg(k));
            e->setAlignment(Qt::AlignRight);
            e->setFixedSize(twipsToPixels(950), twipsToPixels(336) + 4);
            colour(e, r.colour);
            // Column k stands for category firstCategory_ + k - 1: on the second page column 3 is
            // 7 + 3 - 1 = 9. The table holds fractions, so 0.015 is shown as 1.5 per cent.
            e->setText(num::format(run_.rates.at(r.item, firstCategory_ + k - 1) * 100, 3));
            e->setReadOnly(readOnly);
            // Columns count from 1, so a disabledColumn of 0 disables none. A disabled box is
            // still listed in boxes_ and is checked and stored like the others.
            e->setEnabled(k != layout.disabledColumn);
            e->installEventFilter(this);
            grid->addWidget(e, row, k);
            // Some headers end in a space that would otherwise stand in the middle of the name
            // used in a refusal, hence the trim.
            boxes_.push_back({e, r.item, k,
                              layout.headers[k - 1].trimmed() + QStringLiteral("的") + QString::fromUtf8(info.caption)
                                  + QStringLiteral("率")});
        }
        ++row;
    };
    heading("Label9", QStringLiteral("其他直接费"), kBlue, otherTotals_, "qt");
    for (const Row& r : kOtherDirect)
        rateRow(r);
    heading("Label10", QStringLiteral("间接费"), kTeal, indirectTotals_, "jj");
    for (const Row& r : kIndirect)
        rateRow(r);

    // Without profit boxes both pointers stay null, which the tab order and storeBack rely on.
    if (layout.profitBoxes) {
        auto profitRow = [&](const char* name, const QString& caption, double rate) {
            QLabel* l = label("Label", caption, this);
            l->setObjectName(QStringLiteral("cap_%1").arg(QLatin1String(name)));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            colour(l, Qt::black);
            grid->addWidget(l, row, 0, 1, 2);
            QLineEdit* e = box(name, this);
            e->setAlignment(Qt::AlignRight);
            e->setFixedSize(twipsToPixels(735), twipsToPixels(336) + 4);
            e->setText(num::format(rate * 100, 2));
            e->setReadOnly(readOnly);
            e->installEventFilter(this);
            grid->addWidget(e, row++, 2);
            // Item 0 and column 0 keep a profit box out of rateBox lookups, the totals and the
            // Enter walk.
            boxes_.push_back({e, 0, 0, caption + QStringLiteral("率")});
            return e;
        };
        profit_ = profitRow("lr_E1", QStringLiteral("利润"), run_.rates.profitRate);
        fillProfit_ = profitRow("lr_E2", QStringLiteral("大型土石方工程填料价值利润"), run_.rates.fillProfitRate);
    }

    QPushButton* cmd1 = enterButton("cmd1", layout.confirmCaption, this);
    QPushButton* cmd2 = enterButton("cmd2", QStringLiteral("&X.取消"), this);
    cmd1->setFixedHeight(twipsToPixels(495));
    cmd2->setFixedHeight(twipsToPixels(495));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd1);
    buttons->addWidget(cmd2);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: down each column, then the profit boxes and the buttons.
    std::vector<QWidget*> order;
    // The boxes were created row by row, so the column-wise order has to be chained explicitly. A
    // null from rateBox is a box the page lacks and is left out.
    for (int k = 1; k <= columns_; ++k) {
        for (const Row& r : kOtherDirect)
            if (QLineEdit* e = rateBox(QString::fromLatin1(fees::feeItem(r.item).key), k))
                order.push_back(e);
        for (const Row& r : kIndirect)
            if (QLineEdit* e = rateBox(QString::fromLatin1(fees::feeItem(r.item).key), k))
                order.push_back(e);
    }
    for (QLineEdit* e : {profit_, fillProfit_})
        if (e)
            order.push_back(e);
    order.push_back(cmd1);
    order.push_back(cmd2);
    // Links neighbours pairwise; the two buttons are in the list in any case, so it is never empty
    // here or at front() below.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    order.front()->setFocus();

    for (int k = 1; k <= columns_; ++k)
        refreshTotals(k);
    // A refused value leaves the page open with the text as typed.
    connect(cmd1, &QPushButton::clicked, this, [this] {
        if (storeBack())
            accept();
    });
    connect(cmd2, &QPushButton::clicked, this, &RatePage::reject);
}

// Linear search by key and column; the item test comes before feeItem() so that the 0 of a profit
// box is never looked up.
QLineEdit* RatePage::rateBox(const QString& key, int column) const
{
    for (const Box& b : boxes_) {
        if (b.column == column && b.item > 0 && QLatin1String(fees::feeItem(b.item).key) == key)
            return b.edit;
    }
    return nullptr;
}

// The pointer refers into boxes_, which stays valid because the list no longer grows once the
// constructor is done.
const RatePage::Box* RatePage::find(const QObject* watched) const
{
    for (const Box& b : boxes_) {
        if (b.edit == watched)
            return &b;
    }
    return nullptr;
}

// Sums the text now in the boxes, not the stored rates, so the totals follow edits that have not
// been confirmed.
void RatePage::refreshTotals(int column)
{
    double other = 0;
    for (const Row& r : kOtherDirect) {
        // The null test covers the handling item, which has no box in some columns. The indirect
        // items below have one in every column and are dereferenced directly.
        if (const QLineEdit* e = rateBox(QString::fromLatin1(fees::feeItem(r.item).key), column))
            other += num::val(num::asciiNumberText(e->text()));
    }
    double indirect = 0;
    for (const Row& r : kIndirect)
        indirect += num::val(num::asciiNumberText(rateBox(QString::fromLatin1(fees::feeItem(r.item).key), column)->text()));
    otherTotals_[static_cast<size_t>(column - 1)]->setText(num::generalText(other));
    indirectTotals_[static_cast<size_t>(column - 1)]->setText(num::generalText(indirect));
}

// Apart from Enter, events are only observed here and still reach the edit through the base call,
// so focus and typing behave as usual.
bool RatePage::eventFilter(QObject* watched, QEvent* event)
{
    const Box* box = find(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: formhelpers::selectAllLater(box->edit); break;
    case QEvent::FocusOut:
        if (box->item > 0)
            refreshTotals(box->column);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        // Down the column, in the order of the screen; nowhere from the
        // financial-cost and profit boxes.
        if (box->item > 0 && box->item != fees::kFinance) {
            // Recovers the position in boxes_ from the pointer. The next box is found by column,
            // not by a fixed step, because rows can differ in length: on the second page the
            // winter box of column 4 has index 8, and the next one in that column is the auxiliary
            // box at index 16, the handling row having only three boxes.
            const auto self = std::find_if(boxes_.begin(), boxes_.end(), [box](const Box& b) { return &b == box; });
            for (auto next = self + 1; next != boxes_.end(); ++next) {
                if (next->column == box->column && next->item > 0) {
                    next->edit->setFocus();
                    break;
                }
            }
        }
        // Enter is consumed even where the focus stays put; passed on, it could reach QDialog,
        // which clicks a default button on Enter.
        return true;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// Works in two passes, reading all boxes before writing any, so a refusal in a late box cannot
// leave the table half updated. values[i] belongs to boxes_[i].
bool RatePage::storeBack()
{
    std::vector<double> values;
    // Every rate a percentage from 0 to 100, as typed; one refused is named
    // and nothing is stored.
    for (const Box& b : boxes_) {
        const num::Typed x = num::readTyped(b.edit->text(), num::Field::percent(b.what));
        if (!x) {
            prompter_.message(x.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
            // A disabled box cannot take the focus, so a refusal there shows the message only.
            if (b.edit->isEnabled())
                b.edit->setFocus();
            return false;
        }
        values.push_back(*x.value);
    }
    // The profit boxes are told apart by pointer before setPercent is reached, since their item 0
    // and column 0 name no rate. On a page without them the null members match no box. Values are
    // handed over in per cent, not as fractions.
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const Box& b = boxes_[i];
        if (b.edit == profit_)
            run_.rates.setProfitPercent(values[i]);
        else if (b.edit == fillProfit_)
            run_.rates.setFillProfitPercent(values[i]);
        else
            run_.rates.setPercent(b.item, firstCategory_ + b.column - 1, values[i]);
    }
    return true;
}

// Cancel, Esc: the editing is dropped and the next run or opening prepares
// the rates again.
void RatePage::reject()
{
    // The run is told before the dialog closes, so its state is already reset when exec() returns
    // to the caller. Confirm goes through accept() and does not come here.
    run_.cancelRateEditor();
    QDialog::reject();
}

// The Layout is filled by position, so the values must follow the order of its members. Six
// headers starting at category 1 give categories 1 to 6; the 4 disables the fourth column, and the
// two true values keep the handling boxes in the last two columns and add the profit rows.
qfFLEdit::qfFLEdit(fees::FeeRun& run, int estimateKind, Prompter& prompter, QWidget* parent)
    : RatePage(run, estimateKind, prompter,
               {"qfFLEdit",
                QStringLiteral("费率修改(%)-1"),
                1,
                {QStringLiteral("一般水工工程"), QStringLiteral("外购橡胶护弦(水工) "),
                 QStringLiteral("外购钢桩、钢结构、钢拉杆(水工)"), QStringLiteral("外购橡胶护弦(陆域) "),
                 QStringLiteral("外购钢桩、钢结构、钢拉杆(陆域)"), QStringLiteral("自制钢桩、钢结构、钢拉杆(水工)")},
                QString(),
                4,
                true,
                true,
                QStringLiteral("&N.下一页")},
               parent)
{
}

// Five headers starting at category 7 give categories 7 to 11, directly after the first page. The
// common header stands over the last two columns, 10 and 11, the same ones that have no handling
// box; 0 leaves every column enabled.
qfFLEdit1::qfFLEdit1(fees::FeeRun& run, int estimateKind, Prompter& prompter, QWidget* parent)
    : RatePage(run, estimateKind, prompter,
               {"qfFLEdit1",
                QStringLiteral("费率修改(%)-2"),
                7,
                {QStringLiteral("自制钢桩、钢结构、钢拉杆(陆域)"), QStringLiteral("陆域构筑物 工程 "),
                 QStringLiteral("堆场道路 工程"), QStringLiteral("机械施工"), QStringLiteral("人力施工")},
                QStringLiteral("大型土石方工程"),
                0,
                false,
                false,
                QStringLiteral("&O.确定")},
               parent)
{
}
