/*
 * Lets the user pick a stored item, edit it in the boxes and write it back, for materials from a
 * plain list and for ships and machines from a tree. load() fills codes_ and the visible list in
 * step, so a row number serves as index into both. choose() reads the record of a row and notes
 * its code in current_; save() uses current_ as the old code, since the code box may hold a new
 * one by then. After a successful save codes_, current_ and the shown name are brought up to date
 * together.
 */
#include "libraries/ui/suppchange.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/ui/librarydialog.h"
#include "libraries/ui/suppdialogs.h"
#include "libraries/ui/suppforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// Position counts from 1: entryText(3, name) puts "3." before the name.
QString entryText(int position, const QString& name)
{
    return QString::number(position) + QLatin1Char('.') + name;
}

// The record of the item chosen, or nothing when it cannot be read or has
// gone from the library (told).
template <class Record>
std::optional<Record> chosenRecord(Prompter& prompter, const Result<std::optional<Record>>& found, const QString& noun)
{
    if (!found.ok()) {
        showErrorMessage(prompter, found.status(), noun + QStringLiteral("读不出来。"));
        return std::nullopt;
    }
    if (!*found) {
        prompter.message(QStringLiteral("该") + noun + QStringLiteral("已不在补充料机库中（可能已被删除）。"));
        return std::nullopt;
    }
    // The first star opens the Result, the second the optional inside it; both were tested above.
    return **found;
}

} // namespace

// A copied QSqlDatabase refers to the same connection, so the dialog works on its caller's and
// closes nothing itself. The caller must keep the connections open while the dialog lives.
// Materials pass an empty base-price handle, as their save does not use one.
SuppChange::SuppChange(supplib::SuppKind kind, AppSettings& state, Prompter& prompter, const QSqlDatabase& library,
                       const QSqlDatabase& basePrice, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), kind_(kind), state_(state),
      prompter_(prompter), library_(library), basePrice_(basePrice)
{
    librarydialog::setUp(this, materials() ? "bcclMOD" : "bccjmod",
                         materials() ? QStringLiteral("补充材料修改") : QStringLiteral("补充船机修改"));
    buildControls();
}

bcclMOD::bcclMOD(AppSettings& state, Prompter& prompter, const QSqlDatabase& library, QWidget* parent)
    : SuppChange(supplib::SuppKind::Materials, state, prompter, library, QSqlDatabase(), parent)
{
}

bccjmod::bccjmod(AppSettings& state, Prompter& prompter, const QSqlDatabase& library, const QSqlDatabase& basePrice,
                 QWidget* parent)
    : SuppChange(supplib::SuppKind::Ships, state, prompter, library, basePrice, parent)
{
}

// Defined here, where suppforms.h has made the form types complete, because a unique_ptr needs the
// complete type to delete its object.
SuppChange::~SuppChange() = default;

void SuppChange::buildControls()
{
    if (materials()) {
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("List1"));
        // itemClicked reports clicks by the user and not a row set from code, which is why load()
        // calls choose() itself after setting the current row.
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(list_->row(item)); });
        material_ = std::make_unique<suppforms::MaterialForm>(suppforms::Mode::Change, this);
    } else {
        tree_ = new QTreeWidget(this);
        tree_->setObjectName(QStringLiteral("TreeView1"));
        tree_->setHeaderHidden(true);
        tree_->setRootIsDecorated(false);
        connect(tree_, &QTreeWidget::itemClicked, this,
                [this](QTreeWidgetItem* item) { choose(tree_->indexOfTopLevelItem(item)); });
        ship_ = std::make_unique<suppforms::ShipForm>(suppforms::Mode::Change, this);
        price_ = formhelpers::label("Label16", QString(), this);
        QPalette blue = price_->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        price_->setPalette(blue);
    }
    save_ = formhelpers::enterButton(materials() ? "Command1" : "Command2", QStringLiteral("&S.保存"), this);
    auto* back = formhelpers::button("Command3", QStringLiteral("&F.返回"), this);
    connect(save_, &QPushButton::clicked, this, &SuppChange::save);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    if (materials()) {
        enterMovesTo_ = material_->enterChain();
        // Enter on the main-material box goes straight to the save button, ticked or not.
        enterMovesTo_.insert(material_->mainMaterial, save_);
    } else {
        enterMovesTo_ = ship_->enterChain(save_);
    }
    for (QObject* watched : enterMovesTo_.keys())
        watched->installEventFilter(this);

    auto* fields = new QGridLayout;
    int row = materials() ? material_->layOut(fields, this) : ship_->layOut(fields, this);
    if (!materials()) {
        fields->addWidget(formhelpers::label("Label15", QStringLiteral("船机基价（元）："), this), row, 0,
                          Qt::AlignRight);
        // The increment moves the buttons one row further down, below the price line that only
        // ships have.
        fields->addWidget(price_, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(back);
    fields->addLayout(buttons, row, 0, 1, 2);
    fields->setRowStretch(row + 1, 1);
    auto* layout = new QHBoxLayout(this);
    if (materials()) {
        auto* names = new QVBoxLayout;
        names->addWidget(formhelpers::label("Label16", QStringLiteral("名称："), this));
        names->addWidget(list_, 1);
        layout->addLayout(names, 1);
    } else {
        layout->addWidget(tree_, 1);
    }
    layout->addLayout(fields, 1);
    // Gives the form a type to show until a clicked record brings its own.
    if (!materials())
        ship_->showType(supplib::kShipType);
}

// Rows and codes are appended without clearing, so this is to be called once for each dialog. An
// empty material library still opens the dialog; without ships it is refused with a message.
bool SuppChange::load()
{
    if (materials())
        suppdialogs::recoverMarketPrices(prompter_, state_.workDir);
    // The materials by code; the ships and machines as stored, whatever
    // their letters.
    Result<std::vector<supplib::ItemName>> items = supplib::itemNames(
        library_, kind_,
        materials() ? supplib::ItemListing{.codeOrder = true} : supplib::ItemListing{.kindLettersOnly = false});
    if (!items.ok()) {
        showErrorMessage(prompter_, items.status(), QStringLiteral("补充料机库 bccl.mdb 读不出来。"));
        return false;
    }
    if (!materials() && items->empty()) {
        prompter_.message(QStringLiteral("工作目录中没有补充船机！"));
        return false;
    }
    for (const supplib::ItemName& item : *items) {
        // Appended ahead of the visible entry, so codes_.size() is already the entry's position
        // from 1: the first ship reads "1." and its name, and carries the key "a1".
        codes_.append(item.code);
        if (materials()) {
            list_->addItem(item.name);
        } else {
            auto* entry = new QTreeWidgetItem(tree_, {entryText(int(codes_.size()), item.name)});
            entry->setData(0, Qt::UserRole, QStringLiteral("a") + QString::number(codes_.size()));
        }
    }
    // The first material is chosen at once; a ship waits for a click.
    if (materials() && !codes_.isEmpty()) {
        list_->setCurrentRow(0);
        choose(0);
    }
    // Set after the first choose(), which therefore leaves the focus alone; later clicks on a
    // material put it in the market price box.
    loaded_ = true;
    resize(twipsToPixels(materials() ? 7200 : 8400), sizeHint().height());
    formhelpers::centre(this);
    return true;
}

// A row outside the list, such as -1 for no item, is ignored. When the record cannot be had, the
// boxes and current_ both keep the previous item, so they still belong together.
void SuppChange::choose(int row)
{
    if (row < 0 || row >= codes_.size())
        return;
    if (materials()) {
        const std::optional<supplib::MaterialRecord> record =
            chosenRecord(prompter_, supplib::material(library_, codes_.at(row)), QStringLiteral("补充材料"));
        if (!record)
            return;
        // save() looks this code up in codes_ to find the row again.
        current_ = record->code;
        material_->fill(*record);
        if (loaded_)
            material_->marketPrice->setFocus(Qt::OtherFocusReason);
    } else {
        const std::optional<supplib::ShipRecord> record =
            chosenRecord(prompter_, supplib::ship(library_, codes_.at(row)), QStringLiteral("补充船机"));
        if (!record)
            return;
        ship_->fill(*record);
        price_->setText(num::format(record->basePrice, 2));
        current_ = record->code;
    }
}

bool SuppChange::eventFilter(QObject* watched, QEvent* event)
{
    // A ship's code is tidied on leaving the box; a material's is normalised in checkedCode() when
    // saving.
    if (!materials() && watched == ship_->code)
        suppdialogs::normalizeOnLeave(ship_->code, event, supplib::prefixOf(kind_));
    QWidget* next = materials() ? static_cast<QWidget*>(save_) : ship_->slotBoxes().first();
    if (suppdialogs::moveOnEnter(watched, event, enterMovesTo_, next))
        return true;
    return QDialog::eventFilter(watched, event);
}

// `row` is the place of current_ in codes_, or -1 when it is not there. A code is returned just
// when an item is chosen, so save() can index codes_ and the list with that row.
std::optional<QString> SuppChange::checkedCode(int row)
{
    const bool chosen = !current_.isEmpty() && row >= 0;
    const QString prefix = supplib::prefixOf(kind_);
    if (!materials()) {
        if (!suppdialogs::checkShipCodeAndName(prompter_, ship_->code, ship_->name))
            return std::nullopt;
        // Tested after code and name, so with empty boxes the user hears about those first.
        if (!chosen) {
            prompter_.message(QStringLiteral("请先在左边的列表中选择要修改的补充船机！"));
            return std::nullopt;
        }
        const QString code = supplib::normalizedCode(ship_->code->text(), prefix);
        if (!ship_->acceptsNumbers(prompter_))
            return std::nullopt;
        return code;
    }
    if (!suppdialogs::checkNameAndUnit(prompter_, material_->name, material_->unit))
        return std::nullopt;
    if (!chosen)
        return std::nullopt; // nothing listed, nothing chosen
    const QString code = supplib::normalizedCode(material_->code->text(), prefix);
    if (!supplib::namesAnItem(code)) {
        prompter_.message(QStringLiteral("请输入编号：“BC”后面不能为空！"));
        material_->code->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    if (!material_->acceptsPrices(prompter_))
        return std::nullopt;
    // A combo box without a choice has the index -1; a main material may not be saved without its
    // class.
    if (material_->mainMaterial->isChecked() && material_->classes->currentIndex() < 0) {
        prompter_.message(QStringLiteral("请选择主材类别！"));
        material_->classes->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return code;
}

// Nothing in the dialog's own lists changes until the library has taken the entry; a failed write
// or a "No" leaves the boxes as typed and the old code current.
void SuppChange::save()
{
    const int row = codes_.indexOf(current_);
    const std::optional<QString> code = checkedCode(row);
    if (!code)
        return;
    if (prompter_.ask(QStringLiteral("是否保存数据？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes)
        != Prompter::Answer::Yes)
        return;
    QString name;
    bool noRegionFile = false;
    if (materials()) {
        const supplib::MaterialEntry entry = material_->entry(*code);
        // current_ names the stored item and entry carries the code it is to have. The result
        // counts the unit-price files; 0 leads to the notice at the end.
        Result<int> files = supplib::changeMaterial(library_, state_.workDir, current_, entry);
        if (!files.ok()) {
            showErrorMessage(prompter_, files.status(), QStringLiteral("补充材料没有保存。"));
            return;
        }
        name = entry.name;
        noRegionFile = *files == 0;
    } else {
        const supplib::ShipEntry entry = ship_->entry(*code);
        Result<double> price = supplib::changeShip(library_, basePrice_, current_, entry);
        if (!price.ok()) {
            showErrorMessage(prompter_, price.status(), QStringLiteral("补充船机没有保存。"));
            return;
        }
        // The base price comes back from the save, worked out from the new entry, and replaces the
        // one shown since the choice.
        price_->setText(num::format(*price, 2));
        name = entry.name.trimmed();
    }
    // Both must take the new code. If an item goes from BC1 to BC2, a later click on its row has
    // to read BC2, and a second save has to name BC2 as the old code.
    codes_[row] = *code;
    current_ = *code;
    showName(row, num::cutToWidth(name, textlimits::kResourceName));
    // Told last, when the material itself is stored and the list is up to date: only its price
    // found no file to go into.
    if (noRegionFile)
        prompter_.message(QStringLiteral("目录中无单价文件!无法保存料机单价!"));
}

// Rows count from 0 and the ships' numbers from 1, so row 2 is written as "3." and the name.
void SuppChange::showName(int row, const QString& name)
{
    if (materials())
        list_->item(row)->setText(name);
    else
        tree_->topLevelItem(row)->setText(0, entryText(row + 1, name));
}
