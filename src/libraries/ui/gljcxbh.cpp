/*
 * Lets the user find the code of a material or machine and hands it back to the caller. The grid
 * shows one level at a time, and listState_ says which: a category fills the type list, a type
 * fills the grid with groups, names, mix families or items, and a double-click goes down to items
 * and then takes the code. typeNumbers_, groupCodes_ and rowCodes_ run parallel to the type list,
 * the group rows and the item rows. load() must succeed before exec(), since the handlers use
 * finder_ unchecked.
 */
#include "libraries/ui/gljcxbh.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/ui/suppadd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using lookup::Category;

namespace {

const QString kTypeCaption = QStringLiteral("工料机类型选择：");
const QString kNameCaption = QStringLiteral("工料机名称：");
// One width set for each profile, in twips, in the column order number, name, specification, unit,
// base price. buildControls() reads five entries from the set it picks.
constexpr int kColumnTwips[] = {600, 3000, 3100, 850, 1000};
constexpr int kMixColumnTwips[] = {600, 2400, 2350, 800, 1000};
constexpr int kGridColumnTwips[] = {600, 3100, 3100, 800, 1000};
constexpr int kMixBaseSearchRows = 299;

QRadioButton* option(const char* name, const QString& caption, const char* colour, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(colour)));
    return button;
}

} // namespace

gljcxbh::gljcxbh(AppSettings& state, Prompter& prompter, QSqlDatabase basePrice, QSqlDatabase suppLib, QWidget* parent,
                 Profile profile)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state), prompter_(prompter),
      basePrice_(std::move(basePrice)), suppLib_(std::move(suppLib)), profile_(profile)
{
    setObjectName(profile == Profile::MixForm       ? QStringLiteral("gljcxbh2")
                  : profile == Profile::GridVariant ? QStringLiteral("gljcxbh1")
                                                    : QStringLiteral("gljcxbh"));
    // The flags given to QDialog leave the title bar without a close button; only this profile
    // gets one.
    if (profile == Profile::GridVariant)
        setWindowFlag(Qt::WindowCloseButtonHint, true);
    setWindowTitle(QStringLiteral("工料机编号查询"));
    setModal(true);
    buildControls();
}

gljcxbh::~gljcxbh() = default;

void gljcxbh::buildControls()
{
    setFont(songtiFont(10.5));
    glcx_ = option("glcx", QStringLiteral("&G.工料(定额)"), "blue", this);
    cjcx_ = option("cjcx", QStringLiteral("&C.船机(定额)"), "blue", this);
    bcgl_ = option("bcgl", QStringLiteral("&L.工料(补充)"), "darkblue", this);
    bccj_ = option("bccj", QStringLiteral("&J.船机(补充)"), "darkblue", this);
    const bool mix = profile_ == Profile::MixForm;
    // The mix form opens with no category checked, so activate() lists nothing until the user
    // picks one. The other profiles start on quota materials.
    glcx_->setChecked(!mix);
    auto* group = new QButtonGroup(this);
    const std::pair<QRadioButton*, Category> options[] = {{glcx_, Category::QuotaMaterial},
                                                          {cjcx_, Category::QuotaMachine},
                                                          {bcgl_, Category::SuppMaterial},
                                                          {bccj_, Category::SuppMachine}};
    for (const auto& [button, category] : options) {
        group->addButton(button);
        // A structured binding cannot be captured by name before C++20, so the lambda takes this
        // copy.
        const Category c = category;
        // setChecked() does not emit clicked, so chooseCategory() can check a button itself
        // without being started again, as it would be with toggled.
        connect(button, &QRadioButton::clicked, this, [this, c] { chooseCategory(c); });
    }

    label2_ = formhelpers::label("Label2", kTypeCaption, this);
    label2_->installEventFilter(this);
    gljlx_ = new QComboBox(this);
    gljlx_->setObjectName(QStringLiteral("gljlx"));
    gljlx_->setMinimumWidth(twipsToPixels(3600));
    // activated is sent for a user's choice, not for setCurrentIndex(), so fillTypes() and
    // chooseType() can set the index without starting another listing.
    connect(gljlx_, &QComboBox::activated, this, &gljcxbh::chooseType);
    gljmctxt_ = formhelpers::box("gljmctxt", this);
    gljmctxt_->hide();
    gljmctxt_->installEventFilter(this);

    auto* label3 = formhelpers::label("Label3", QStringLiteral("工料机编号："), this);
    label3->setStyleSheet(QStringLiteral("color: green;"));
    gljbh_ = new QLabel(this);
    gljbh_->setObjectName(QStringLiteral("gljbh"));
    gljbh_->setStyleSheet(QStringLiteral("color: blue;"));
    gljbh_->setMinimumWidth(twipsToPixels(1500));

    grid_ = new QTableWidget(0, 5, this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("工料机名称"), QStringLiteral("工料机规格"),
                                      QStringLiteral("单位"), QStringLiteral("基价(元)")});
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int width = 0;
    for (int c = 0; c < 5; ++c) {
        const int twips = mix ? kMixColumnTwips[c]
                              : profile_ == Profile::GridVariant ? kGridColumnTwips[c] : kColumnTwips[c];
        grid_->setColumnWidth(c, twipsToPixels(twips));
        // Adding up the converted widths, rather than converting the total, keeps the sum equal to
        // the pixel widths the columns really got.
        width += twipsToPixels(twips);
    }
    grid_->setMinimumSize(width + 24, twipsToPixels(2600));
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) { rowChanged(row); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) { doubleClickRow(row); });

    mccx_ = new QCheckBox(mix ? QStringLiteral(" &M.根据工料名称查询") : QStringLiteral(" &M.根据工料机名称查询"), this);
    mccx_->setObjectName(QStringLiteral("mccx"));
    connect(mccx_, &QCheckBox::toggled, this, &gljcxbh::setSearch);
    fhbh_ = new QCheckBox(mix ? QStringLiteral(" &R.返回工料编号") : QStringLiteral(" &R.返回工料机编号"), this);
    fhbh_->setObjectName(QStringLiteral("fhbh"));
    bcAdd_ = new QPushButton(QStringLiteral("&A.增加补充料机"), this);
    bcAdd_->setObjectName(QStringLiteral("bc_add"));
    bcAdd_->hide();
    connect(bcAdd_, &QPushButton::clicked, this, &gljcxbh::addItem);
    fhCmd_ = new QPushButton(QStringLiteral("&F.返回"), this);
    fhCmd_->setObjectName(QStringLiteral("FH_cmd"));
    connect(fhCmd_, &QPushButton::clicked, this, &gljcxbh::returnCode);
    qxCmd_ = new QPushButton(QStringLiteral("&X.取消"), this);
    qxCmd_->setObjectName(QStringLiteral("QX_cmd"));
    connect(qxCmd_, &QPushButton::clicked, this, &QDialog::reject);

    if (mix) {
        cjcx_->hide();
        bccj_->hide();
    }

    auto* top = new QGridLayout;
    top->addWidget(glcx_, 0, 0);
    top->addWidget(bcgl_, 0, 1);
    top->addWidget(cjcx_, 1, 0);
    top->addWidget(bccj_, 1, 1);
    top->addWidget(label2_, 0, 2, 2, 1, Qt::AlignRight);
    top->addWidget(gljlx_, 0, 3, 2, 1);
    top->addWidget(gljmctxt_, 0, 3, 2, 1);
    top->setColumnStretch(3, 1);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(formhelpers::label("Label1", QStringLiteral("工料机名称、规格及单位"), this));
    codeRow->addStretch(1);
    codeRow->addWidget(label3);
    codeRow->addWidget(gljbh_);
    auto* checks = new QVBoxLayout;
    checks->addWidget(mccx_);
    checks->addWidget(fhbh_);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(checks);
    bottom->addStretch(1);
    for (QPushButton* b : {bcAdd_, fhCmd_, qxCmd_})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(codeRow);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);
}

// Reads chosenCode() without looking at exec()'s result, because only returnCode() sets chosen_. A
// failed load() has already told the user, so nullopt comes back without the window being shown.
std::optional<QString> gljcxbh::pick(AppSettings& state, Prompter& prompter, QSqlDatabase basePrice,
                                     QSqlDatabase suppLib, QWidget* parent)
{
    gljcxbh lookup(state, prompter, basePrice, suppLib, parent);
    if (!lookup.load())
        return std::nullopt;
    lookup.exec();
    return lookup.chosenCode();
}

std::optional<QString> gljcxbh::pickForSelfQuota(AppSettings& state, Prompter& prompter, QSqlDatabase basePrice,
                                                 QSqlDatabase suppLib, QWidget* parent)
{
    gljcxbh lookup(state, prompter, basePrice, suppLib, parent);
    // Set before exec() so that addItem() can pass it on to the material add dialog through
    // setStaysOpen().
    lookup.keepAddOpen_ = true;
    if (!lookup.load())
        return std::nullopt;
    lookup.exec();
    return lookup.chosenCode();
}

// Opens the lookup over the two databases and fills the first lists. On false finder_ has not been
// set, and the window must not be run.
bool gljcxbh::load()
{
    Result<lookup::ResourceLookup> opened = lookup::ResourceLookup::open(state_, basePrice_, suppLib_);
    if (!opened.ok()) {
        showErrorMessage(prompter_, opened.status(), QStringLiteral("工料机类型库 gljcxk.mdb 打不开，无法查询。"));
        return false;
    }
    finder_ = *opened;
    activate();
    // Sized after the lists are filled and before centring, because the centred position depends
    // on the final size.
    adjustSize();
    formhelpers::centre(this);
    return true;
}

// A click on the caption takes the user to the type list. Enter in the name
// box searches, and neither it nor Enter in the grid may go on to the
// dialog's default button: with a supplementary category that is
// "增加补充料机", which would open the add dialog over the search.
bool gljcxbh::eventFilter(QObject* watched, QEvent* event)
{
    // During a name search the type list is hidden, and for a supplementary category it is
    // disabled, so the click then moves nothing. The event is not consumed and goes on to the base
    // class.
    if (watched == label2_ && event->type() == QEvent::MouseButtonPress && gljlx_->isVisible() && gljlx_->isEnabled())
        gljlx_->setFocus(Qt::MouseFocusReason);
    if ((watched == gljmctxt_ || watched == grid_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == gljmctxt_)
                search(gljmctxt_->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void gljcxbh::report(const Status& failure)
{
    showErrorMessage(prompter_, failure);
}

// Reads the buttons each time, so no separate copy can fall out of step. With none checked, as the
// mix form opens, the answer is QuotaMaterial, and a name search works before a category is
// picked.
Category gljcxbh::category() const
{
    if (cjcx_->isChecked())
        return Category::QuotaMachine;
    if (bcgl_->isChecked())
        return Category::SuppMaterial;
    if (bccj_->isChecked())
        return Category::SuppMachine;
    return Category::QuotaMaterial;
}

// ----- Lists ---------------------------------------------------------------------------

void gljcxbh::fillTypes(const Result<std::vector<lookup::TypeEntry>>& types)
{
    // Both are emptied before the result is checked: after a failed query neither holds old
    // entries, and chooseType() turns every position away.
    gljlx_->clear();
    typeNumbers_.clear();
    if (!types.ok()) {
        report(types.status());
        return;
    }
    for (const lookup::TypeEntry& entry : *types) {
        gljlx_->addItem(entry.text);
        typeNumbers_.push_back(entry.number);
    }
    // A combo box makes its first added entry current by itself; -1 takes that back, so no type
    // looks chosen before its rows are listed.
    gljlx_->setCurrentIndex(-1);
}

void gljcxbh::listItems(const Result<lookup::Listing<lookup::Item>>& items)
{
    // A failed query leaves the old rows and their codes in place.
    if (!items.ok()) {
        report(items.status());
        return;
    }
    // Clearing the grid can emit currentCellChanged while rowCodes_ does not match the rows;
    // rowChanged() would then show a wrong code.
    const QSignalBlocker blocker(grid_);
    grid_->setRowCount(0);
    rowCodes_.clear();
    int row = 0;
    for (const lookup::Item& item : items->rows) {
        grid_->insertRow(row);
        const QString cells[] = {QString::number(row + 1), item.name, item.detail, item.unit, item.basePrice};
        for (int c = 0; c < 5; ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            if (c == 4)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, c, cell);
        }
        rowCodes_.append(item.code);
        ++row;
    }
    gljbh_->clear();
}

// These rows have no code, and rowCodes_ still holds the last item list. The caller must already
// have set listState_ to something other than Items, or rowChanged() would show a code from that
// list.
void gljcxbh::listNames(const QStringList& names)
{
    const QSignalBlocker blocker(grid_);
    grid_->setRowCount(0);
    for (int row = 0; row < names.size(); ++row) {
        grid_->insertRow(row);
        grid_->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        grid_->setItem(row, 1, new QTableWidgetItem(names.at(row)));
    }
}

void gljcxbh::listGroups(const lookup::Listing<lookup::Group>& groups)
{
    const QSignalBlocker blocker(grid_);
    grid_->setRowCount(0);
    groupCodes_.clear();
    int row = 0;
    for (const lookup::Group& group : groups.rows) {
        grid_->insertRow(row);
        grid_->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        grid_->setItem(row, 1, new QTableWidgetItem(group.name));
        groupCodes_.append(group.code);
        ++row;
    }
}

// What the window does each time it becomes active: on opening, and after an
// add dialog opened from it closed.
void gljcxbh::activate()
{
    if (mccx_->isChecked()) {
        gljmctxt_->setFocus(Qt::OtherFocusReason);
    } else if (glcx_->isChecked()) {
        fillTypes(finder_->materialTypes());
    }
    if (bcgl_->isChecked() || bccj_->isChecked()) {
        listState_ = ListState::Items;
        // Reading the list again is what lets an item just added appear. During a name search the
        // rows found are kept instead.
        if (!mccx_->isChecked())
            listItems(bcgl_->isChecked() ? finder_->suppMaterials(lookup::kSuppListRows)
                                         : finder_->suppMachines(true, lookup::kSuppListRows));
    }
}

// Checks the button as well, so a call from code ends in the same state as a click. Supplementary
// items have no type level: the type list is disabled and the items are listed at once.
void gljcxbh::chooseCategory(Category category)
{
    const std::pair<QRadioButton*, Category> options[] = {{glcx_, Category::QuotaMaterial},
                                                          {cjcx_, Category::QuotaMachine},
                                                          {bcgl_, Category::SuppMaterial},
                                                          {bccj_, Category::SuppMachine}};
    for (const auto& [button, c] : options) {
        if (c == category)
            button->setChecked(true);
    }
    gljbh_->clear();
    const bool supplementary = category == Category::SuppMaterial || category == Category::SuppMachine;
    gljlx_->setEnabled(!supplementary);
    bcAdd_->setVisible(supplementary && profile_ == Profile::Estimate);
    listState_ = supplementary ? ListState::Items : ListState::Groups;
    // In a name search the new category only counts for the next search; nothing is listed now.
    if (mccx_->isChecked()) {
        gljmctxt_->setFocus(Qt::OtherFocusReason);
        return;
    }
    switch (category) {
    case Category::QuotaMaterial:
        fillTypes(finder_->materialTypes());
        break;
    case Category::QuotaMachine:
        fillTypes(finder_->machineTypes());
        break;
    case Category::SuppMaterial:
    case Category::SuppMachine:
        gljlx_->clear();
        listItems(category == Category::SuppMaterial ? finder_->suppMaterials(lookup::kSuppOptionRows)
                                                     : finder_->suppMachines(false, lookup::kSuppOptionRows));
        grid_->setFocus(Qt::OtherFocusReason);
        // Making row 0 current goes through rowChanged(), so its code is shown and can be returned
        // without another click.
        if (grid_->rowCount() > 0)
            grid_->setCurrentCell(0, 1);
        return;
    }
    // setCurrentIndex() does not send activated, so chooseType() is called directly to fill the
    // grid for the first type.
    if (gljlx_->count() > 0) {
        gljlx_->setCurrentIndex(0);
        chooseType(0);
    }
}

// Takes a position in the type list, not a type number. Materials lead to names or mix families in
// the GridVariant profile and to groups in the others; machines lead straight to items.
void gljcxbh::chooseType(int position)
{
    if (position < 0 || position >= int(typeNumbers_.size()))
        return;
    listState_ = ListState::Groups;
    gljbh_->clear();
    gljlx_->setCurrentIndex(position);
    if (glcx_->isChecked() && profile_ == Profile::GridVariant) {
        const int type = typeNumbers_[size_t(position)];
        // This type takes its family names from the lookup code, not from a finder_ query.
        // Families is kept apart from Names because the double-click then goes by row number, not
        // by text.
        if (type == lookup::kMixType) {
            listState_ = ListState::Families;
            listNames(lookup::mixFamilyNames());
            return;
        }
        Result<lookup::Listing<QString>> names = finder_->typeNames(type);
        if (!names.ok()) {
            report(names.status());
            return;
        }
        listState_ = ListState::Names;
        listNames(QStringList(names->rows.begin(), names->rows.end()));
    } else if (glcx_->isChecked()) {
        Result<lookup::Listing<lookup::Group>> groups = finder_->groups(typeNumbers_[size_t(position)]);
        if (!groups.ok()) {
            report(groups.status());
            return;
        }
        listGroups(*groups);
    } else if (cjcx_->isChecked()) {
        // machineItems() takes the position in the list, while groups() and typeNames() take the
        // number stored in typeNumbers_.
        listItems(finder_->machineItems(position));
        listState_ = ListState::Items;
    }
}

// Goes down to the items, or on an item row hands the code back as the return button does. The
// state changes only after a query has succeeded, so after a failure the same row can be
// double-clicked again.
void gljcxbh::doubleClickRow(int row)
{
    if (row < 0)
        return;
    if (listState_ == ListState::Items) {
        if (grid_->currentRow() != row)
            grid_->setCurrentCell(row, 1);
        // Called directly because no currentCellChanged comes when the row was current already,
        // and outside the mix form returnCode() takes the code from the label.
        rowChanged(row);
        returnCode();
        return;
    }
    if ((listState_ == ListState::Names || listState_ == ListState::Families) && glcx_->isChecked()) {
        QTableWidgetItem* name = grid_->item(row, 1);
        // Families are numbered from 1: a double-click on grid row 0 asks for family 1. A name is
        // looked up by its text in column 1.
        Result<lookup::Listing<lookup::Item>> items = listState_ == ListState::Families
                                                          ? finder_->mixFamilyItems(row + 1)
                                                          : finder_->itemsNamed(name ? name->text() : QString());
        if (!items.ok()) {
            report(items.status());
            return;
        }
        listState_ = ListState::Items;
        listItems(items);
        return;
    }
    if (listState_ == ListState::Groups && glcx_->isChecked() && row < groupCodes_.size()) {
        Result<lookup::Listing<lookup::Item>> items = finder_->groupItems(groupCodes_.at(row));
        if (!items.ok()) {
            report(items.status());
            return;
        }
        listState_ = ListState::Items;
        listItems(items);
    }
}

// Group, name and family rows have no item code; without the state test a leftover entry of
// rowCodes_ at the same index would be shown.
void gljcxbh::rowChanged(int row)
{
    if (listState_ == ListState::Items && row >= 0 && row < rowCodes_.size())
        gljbh_->setText(rowCodes_.at(row));
}

// Only swaps the input: the grid rows and listState_ stay as they are, and nothing is searched
// until Enter is pressed in the name box.
void gljcxbh::setSearch(bool on)
{
    gljlx_->setVisible(!on);
    gljmctxt_->setVisible(on);
    label2_->setText(on ? kNameCaption : kTypeCaption);
    if (on)
        gljmctxt_->setFocus(Qt::OtherFocusReason);
}

void gljcxbh::search(const QString& text)
{
    const bool quota = category() == Category::QuotaMaterial || category() == Category::QuotaMachine;
    // The mix form searching quota materials passes 299; the Estimate profile, or a supplementary
    // category in any profile, passes -1.
    const int capacity = profile_ != Profile::Estimate && quota ? kMixBaseSearchRows : -1;
    Result<lookup::Listing<lookup::Item>> found = finder_->searchNames(category(), text.trimmed(), capacity);
    if (!found.ok()) {
        report(found.status());
        return;
    }
    // No match leaves the previous rows in place, and listState_ with them.
    if (found->rows.empty()) {
        prompter_.message(QStringLiteral("材料库中没有相应的名称！"));
        return;
    }
    listState_ = ListState::Items;
    listItems(found);
}

void gljcxbh::addItem()
{
    if (bccj_->isChecked()) {
        bccjadd dialog(state_, prompter_, this);
        if (dialog.load())
            dialog.exec();
    } else {
        bcclAdd dialog(state_, prompter_, this);
        dialog.setStaysOpen(keepAddOpen_);
        if (dialog.load())
            dialog.exec();
    }
    // Reads the supplementary list again, whether or not something was added; during a name search
    // only the focus goes back to the name box.
    activate();
}

void gljcxbh::returnCode()
{
    // The mix forms take a code only from an item row: a group row or an
    // empty grid hands nothing back, so the slot keeps what it had.
    const int row = grid_->currentRow();
    const bool itemRow = listState_ == ListState::Items && row >= 0 && row < rowCodes_.size();
    if (profile_ == Profile::MixForm && !itemRow) {
        chosen_.reset();
        reject();
        return;
    }
    // The mix form reads the code from the current row; the others take what gljbh_ shows. When
    // that is empty they hand back an empty string, which a caller can tell from the unset value
    // of a cancelled window.
    chosen_ = profile_ == Profile::MixForm ? rowCodes_.at(row) : gljbh_->text();
    accept();
}
