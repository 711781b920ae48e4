/*
 * Edits market and comparison prices for eleven fixed inputs, with the base prices shown beside
 * them as unchangeable text. load() fills the boxes from the price file and remembers both the
 * stored numbers and the text shown for them; save() compares against these to tell edited boxes
 * from untouched ones. All the prices are read and checked before the whole set is stored in one
 * call. Row i of the table, the boxes, the stored values and the input names belong together by
 * index.
 */
#include "libraries/ui/cjfyedit.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/numberbox.h"
#include "libraries/regionprices.h"
#include "libraries/ui/librarydialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The base text comes from this table alone: it is neither read from the price file nor written to
// it.
struct InputRow {
    const char* label;
    const char* baseBox; // the name of the base-price box
    const char* baseText;
};

// The eleven shift inputs in their fixed order (pricing::shiftInputCodes()).
const InputRow kRows[] = {
    {"船员(工日)：", "jj1", "46.40"},
    {"司机和机械使用工(工日)：", "jj2", "33.88"},
    {"柴油（船用）(kg)：", "jj3(1)", "2.61"},
    {"柴油（机用）(kg)：", "jj4", "2.48"},
    {"汽油(kg)：", "jj5(0)", "2.77"},
    {"水（船用）(t)：", "jj7(0)", "8.30"},
    {"电(度)：", "jj9(0)", "0.56"},
    {"煤（相关定额）(kg)：", "Text9", "0.17"},
    {"木柴（相关定额）(kg)：", "jj5(1)", "0.33"},
    {"水（相关定额）(t)：", "jj7(1)", "1.80"},
    {"重油（相关定额）（kg）：", "jj9(1)", "1.1"},
};

// Makes one frameless box of fixed size, so that the three price columns line up.
QLineEdit* priceBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFrame(false);
    box->setFixedSize(twipsToPixels(1095), twipsToPixels(285) + 4);
    return box;
}

} // namespace

cjfyEdit::cjfyEdit(AppSettings& state, Prompter& prompter, const QString& priceFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state),
      prompter_(prompter), priceFile_(priceFile)
{
    librarydialog::setUp(this, "cjfyEdit", QStringLiteral("船机单价维护"), QColor(0xE0, 0xE0, 0xE0));
    buildControls();
    formhelpers::centre(this);
}

void cjfyEdit::buildControls()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    // The rows are meant to be 480 twips apart; taking off the box height of 285 leaves 195 for
    // the gap.
    grid->setVerticalSpacing(twipsToPixels(480 - 285));
    const char* headings[] = {"基价（元）", "市场价（元）", "比选价（元）"};
    // Column 0 belongs to the labels and row 0 to these headings, so everything in the grid is
    // shifted by one.
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(headings[c]), this), 0, c + 1, Qt::AlignCenter);
    for (int i = 0; i < 11; ++i) {
        const InputRow& row = kRows[i];
        auto* label = new QLabel(QString::fromUtf8(row.label), this);
        grid->addWidget(label, i + 1, 0, Qt::AlignRight);
        QLineEdit* base = priceBox(QString::fromLatin1(row.baseBox), this);
        base->setText(QString::fromLatin1(row.baseText));
        base->setReadOnly(true);
        // Being read-only would still let the box take the focus; this makes Tab and clicks pass
        // it by.
        base->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(base, i + 1, 1);
        // The box names count from 1 while the arrays count from 0: market_[0] is "scj1" and
        // market_[10] is "scj11".
        market_[static_cast<size_t>(i)] = priceBox(QStringLiteral("scj%1").arg(i + 1), this);
        comparison_[static_cast<size_t>(i)] = priceBox(QStringLiteral("bxj%1").arg(i + 1), this);
        grid->addWidget(market_[static_cast<size_t>(i)], i + 1, 2);
        grid->addWidget(comparison_[static_cast<size_t>(i)], i + 1, 3);
    }
    for (std::array<QLineEdit*, 11>* column : {&market_, &comparison_}) {
        for (QLineEdit* box : *column)
            box->installEventFilter(this);
    }
    ok_ = formhelpers::button("Command1", QStringLiteral("&O.确 定"), this);
    // Stays disabled until load() succeeds. Saving earlier would store prices that were never
    // read.
    ok_->setEnabled(false);
    auto* cancel = formhelpers::button("Command2", QStringLiteral("&X.取 消"), this);
    connect(ok_, &QPushButton::clicked, this, &cjfyEdit::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(librarydialog::buttonRow(ok_, cancel));
}

// Returns the failure instead of reporting it, leaving the message to the caller; the boxes stay
// empty and OK stays disabled.
Status cjfyEdit::load()
{
    Result<std::array<std::optional<regionprices::PricePair>, 11>> prices = regionprices::readShiftInputs(priceFile_);
    if (!prices.ok())
        return prices.status();
    for (size_t i = 0; i < prices->size(); ++i) {
        const std::optional<regionprices::PricePair>& price = (*prices)[i];
        // An input without a price in the file is shown as "0" and remembered with a default pair,
        // so there is always something to compare with on saving.
        stored_[i] = price.value_or(regionprices::PricePair{});
        market_[i]->setText(price ? num::format(price->market, 2) : QStringLiteral("0"));
        comparison_[i]->setText(price ? num::format(price->comparison, 2) : QStringLiteral("0"));
        // Taken back from the boxes rather than from the formatted strings, so that an untouched
        // box matches exactly on saving.
        shown_[i] = {market_[i]->text(), comparison_[i]->text()};
    }
    ok_->setEnabled(true);
    return Status::success();
}

void cjfyEdit::save()
{
    // Also covers a call that does not come from a click, since only a successful load() enables
    // the button.
    if (!ok_->isEnabled())
        return;
    // A box left as it was shown keeps the stored price with all its
    // decimals: the two shown are for the eye. A negative price would go into
    // every ship and machine of the region, and so would the 0 of an emptied
    // box: both are refused naming the box.
    std::array<regionprices::PricePair, 11> prices{};
    // The first refused box ends the save with nothing written, because storing starts only after
    // this loop has finished.
    for (size_t i = 0; i < prices.size(); ++i) {
        const QString name = regionprices::shiftInputNames()[i];
        // Example: a stored 2.6149 is shown as "2.61". Left alone, it goes back as 2.6149 and not
        // as 2.61; typed over with 2.70, it is stored as 2.7.
        const std::optional<double> market =
            numberbox::readKept(prompter_, market_[i], shown_[i].market, stored_[i].market,
                                num::Field::amount(name + QStringLiteral("的市场价")));
        if (!market)
            return;
        const std::optional<double> comparison =
            numberbox::readKept(prompter_, comparison_[i], shown_[i].comparison, stored_[i].comparison,
                                num::Field::amount(name + QStringLiteral("的比选价")));
        if (!comparison)
            return;
        prices[i] = {*market, *comparison};
    }
    QStringList unpriced;
    // A failure leaves the dialog open with the typed prices still in the boxes, so the user can
    // try again.
    if (Status stored = regionprices::storeShiftInputs(state_.programDir, priceFile_, prices, nullptr, &unpriced);
        !stored.ok()) {
        showErrorMessage(prompter_, stored, QStringLiteral("船机单价未能保存，单价文件未作改动。"));
        return;
    }
    // Not a failure: the input prices are stored by now. The names listed are those whose shift
    // price was not recalculated, and the dialog still reports completion and closes.
    if (!unpriced.isEmpty())
        prompter_.error(QStringLiteral("下列船机的消耗材料在单价文件中没有价格，其台班单价未重算，仍为原价。"
                                       "请先在“维护工料单价”中输入这些材料的价格："),
                        unpriced.join(QLatin1Char('\n')));
    prompter_.message(QStringLiteral("价格修改完毕！"), Prompter::Buttons::Ok, Prompter::Icon::Information);
    accept();
}

bool cjfyEdit::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The selection is left for later and the event goes on to the box, because the box's own
    // handling of a mouse click would undo a selection made now.
    if (box && event->type() == QEvent::FocusIn)
        formhelpers::selectAllLater(box);
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Main Enter key and keypad Enter arrive as different key codes, so both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Down the same column; the last row keeps the focus.
            for (const std::array<QLineEdit*, 11>* column : {&market_, &comparison_}) {
                // Stopping one short keeps i + 1 within the column: "scj3" passes the focus to
                // "scj4", while "scj11" finds no match and never jumps to the other column.
                for (size_t i = 0; i + 1 < column->size(); ++i) {
                    if ((*column)[i] == box)
                        (*column)[i + 1]->setFocus();
                }
            }
            // Swallowed even in the last row; otherwise QDialog could take the Enter as a press of
            // its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
