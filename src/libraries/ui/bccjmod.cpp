/*
 * Edits stored ships and machines through a numbered list on the left and a form on the right. The
 * row number ties the two together: row i of tree_ belongs to codes_[i], and current_ holds the
 * code of the record now in the form. load() fills the list, choose() reads a record into the
 * form, and save() writes it back under current_ and then brings codes_, current_ and the list
 * text up to date. The dialog works on connections handed in by its caller and stays open after a
 * save.
 */
#include "libraries/ui/bccjmod.h"

#include "common/appstate.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/supplibrary.h"
#include "libraries/ui/librarydialog.h"
#include "libraries/ui/suppdialogs.h"
#include "libraries/ui/suppforms.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kPrefix = QStringLiteral("BJ");

// Position counts from 1, so row 0 is shown as "1." followed by the name; save() therefore passes
// row + 1.
QString entryText(int position, const QString& name)
{
    return QString::number(position) + QLatin1Char('.') + name;
}

} // namespace

// The QSqlDatabase copies share the caller's connections, which this dialog neither opens nor
// closes. The caller has to keep both open for as long as the dialog lives.
bccjmod::bccjmod(AppState& state, Prompter& prompter, const QSqlDatabase& library, const QSqlDatabase& basePrice,
                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state),
      prompter_(prompter), library_(library), basePrice_(basePrice)
{
    librarydialog::setUp(this, "bccjmod", QStringLiteral("补充船机修改"));
    buildControls();
}

bccjmod::~bccjmod() = default;

void bccjmod::buildControls()
{
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    // The clicked item is turned into its row because codes_ is indexed by row. Sorting the tree
    // or nesting its items would break that match.
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { choose(tree_->indexOfTopLevelItem(item)); });
    form_ = std::make_unique<suppforms::ShipForm>(suppforms::Mode::Change, this);
    price_ = formhelpers::label("Label16", QString(), this);
    QPalette blue = price_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    price_->setPalette(blue);
    save_ = formhelpers::enterButton("Command2", QStringLiteral("&S.保存"), this);
    auto* back = formhelpers::button("Command3", QStringLiteral("&F.返回"), this);
    connect(save_, &QPushButton::clicked, this, &bccjmod::save);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // The chain ends at the save button. Its keys are also the watched objects, so only they reach
    // eventFilter().
    enterMovesTo_ = form_->enterChain(save_);
    for (QObject* watched : enterMovesTo_.keys())
        watched->installEventFilter(this);

    auto* fields = new QGridLayout;
    int row = form_->layOut(fields, this);
    fields->addWidget(formhelpers::label("Label15", QStringLiteral("船机基价（元）："), this), row, 0, Qt::AlignRight);
    fields->addWidget(price_, row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(back);
    fields->addLayout(buttons, row, 0, 1, 2);
    fields->setRowStretch(row + 1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(fields, 1);
    // Shows the ship frame until an item is chosen; choose() then fills the form from the record.
    form_->showType(supplib::kShipType);
}

// Run this once per dialog: it appends to codes_ and tree_ without clearing them. An empty library
// gives a plain message rather than an error, but false as well.
bool bccjmod::load()
{
    Result<std::vector<supplib::ItemName>> items =
        supplib::itemNames(library_, supplib::SuppKind::Ships, supplib::ItemListing{.kindLettersOnly = false});
    if (!items.ok()) {
        showErrorMessage(prompter_, items.status(), QStringLiteral("补充料机库 bccl.mdb 读不出来。"));
        return false;
    }
    if (items->empty()) {
        prompter_.message(QStringLiteral("工作目录中没有补充船机！"));
        return false;
    }
    for (const supplib::ItemName& item : *items) {
        // The code is appended first, so that codes_.size() is already this item's number: the
        // first item gets "1." in its text and "a1" as its data.
        codes_.append(item.code);
        auto* entry = new QTreeWidgetItem(tree_, {entryText(int(codes_.size()), item.name)});
        entry->setData(0, Qt::UserRole, QStringLiteral("a") + QString::number(codes_.size()));
    }
    loaded_ = true;
    resize(twipsToPixels(8400), sizeHint().height());
    formhelpers::centre(this);
    return true;
}

// Reading can end in three ways: an error, no record because the item has gone since the list was
// filled, or a record. In the first two the form and current_ stay with the item chosen before.
void bccjmod::choose(int row)
{
    if (row < 0 || row >= codes_.size())
        return;
    Result<std::optional<supplib::ShipRecord>> found = supplib::ship(library_, codes_.at(row));
    if (!found.ok()) {
        showErrorMessage(prompter_, found.status(), QStringLiteral("补充船机读不出来。"));
        return;
    }
    if (!*found) {
        prompter_.message(QStringLiteral("该补充船机已不在补充料机库中（可能已被删除）。"));
        return;
    }
    form_->fill(**found);
    price_->setText(num::format((*found)->basePrice, 2));
    // Set only once the form holds the record, so that save() writes to the item whose values are
    // on screen.
    current_ = (*found)->code;
}

bool bccjmod::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_->code)
        suppdialogs::normalizeOnLeave(form_->code, event, kPrefix);
    // The first slot box is asked of the form at each event instead of being fixed in
    // enterMovesTo_.
    if (suppdialogs::moveOnEnter(watched, event, enterMovesTo_, form_->slotBoxes().first()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void bccjmod::save()
{
    if (!suppdialogs::checkShipCodeAndName(prompter_, form_->code, form_->name))
        return;
    const QString code = supplib::normalizedCode(form_->code->text(), kPrefix);
    // The row is looked up from current_ and not from the tree's selection, which may sit on an
    // item whose record could not be read. An empty current_ means that nothing has been chosen
    // yet.
    const int row = codes_.indexOf(current_);
    if (current_.isEmpty() || row < 0) {
        prompter_.message(QStringLiteral("请先在左边的列表中选择要修改的补充船机！"));
        return;
    }
    const supplib::ShipEntry entry = form_->entry(code);
    QList<QLineEdit*> numbers = form_->slotBoxes();
    numbers.prepend(form_->firstClass);
    if (!suppdialogs::acceptsNumbers(prompter_, supplib::refusedNumber(entry), numbers))
        return;
    if (prompter_.ask(QStringLiteral("是否保存数据？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes)
        != Prompter::Answer::Yes)
        return;
    // The old code says which record to change and entry carries the new one, so the code itself
    // can be edited. The result is the base price worked out anew.
    Result<double> price = supplib::changeShip(library_, basePrice_, current_, entry);
    if (!price.ok()) {
        showErrorMessage(prompter_, price.status(), QStringLiteral("补充船机没有保存。"));
        return;
    }
    price_->setText(num::format(*price, 2));
    // The list and current_ must follow a changed code; otherwise the next save or click would ask
    // the library for a code that is no longer there. For row 2 the text becomes "3." and the
    // trimmed name, cut to the width limit for names.
    codes_[row] = code;
    current_ = code;
    tree_->topLevelItem(row)->setText(0, entryText(row + 1, num::cutToWidth(entry.name.trimmed(), textlimits::kResourceName)));
}
