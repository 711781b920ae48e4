/*
 * Shows the maintained base prices in a grid and writes back those that differ from what was read.
 * load() hands the rows to BasePriceModel, which keeps them beside a copy of the prices as read; a
 * cell edit passes through setData() into the rows alone. save() first commits a cell still in
 * edit, then asks the model for its changes and writes them to the library load() read from. A
 * refused price travels as the priceRefused signal, which the dialog turns into a message.
 */
#include "libraries/ui/cljjedit.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/savequestion.h"
#include "libraries/ui/librarydialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

BasePriceModel::BasePriceModel(QObject* parent) : QAbstractTableModel(parent) {}

void BasePriceModel::setRows(std::vector<regionprices::BasePriceRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // read_ runs parallel to rows_, index for index; changes() relies on both having the same
    // length and order.
    read_.clear();
    for (const regionprices::BasePriceRow& row : rows_)
        read_.push_back(row.price);
    endResetModel();
}

std::vector<std::pair<QString, double>> BasePriceModel::changes() const
{
    std::vector<std::pair<QString, double>> changed;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // An exact comparison with the price read, not a record of edits: a price changed and then
        // set back to the very same value is not listed.
        if (rows_[i].price != read_[i])
            changed.emplace_back(rows_[i].code, rows_[i].price);
    }
    return changed;
}

int BasePriceModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and a cell has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BasePriceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BasePriceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
        return QVariant();
    const regionprices::BasePriceRow& row = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::TextAlignmentRole && index.column() == Price)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (index.column()) {
    case Code: return row.code;
    case Name: return row.name;
    case Detail: return row.detail;
    case Unit: return row.unit;
    // The editor starts from the general text and not from the two decimals shown, so opening a
    // cell does not begin with a price rounded for display.
    case Price: return role == Qt::EditRole ? num::generalText(row.price) : num::format(row.price, 2);
    default: return QVariant();
    }
}

QVariant BasePriceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // In the order of the Column enum, which indexes it; a new column needs its caption here.
    static const char* const captions[] = {"工料编号", "工料名称", "规格", "单位", "基价"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(captions[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags BasePriceModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == Price)
        f |= Qt::ItemIsEditable;
    return f;
}

bool BasePriceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != Price
        || index.row() >= static_cast<int>(rows_.size()))
        return false;
    const num::Typed price = num::readTyped(value.toString(), num::Field::amount(QStringLiteral("基价")));
    if (!price) {
        // Runs the connected slots before setData() returns, which save() depends on to learn of
        // the refusal.
        emit priceRefused(price.refusal);
        return false;
    }
    rows_[static_cast<size_t>(index.row())].price = *price.value;
    emit dataChanged(index, index);
    return true;
}

cljjEdit::cljjEdit(AppSettings& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state),
      prompter_(prompter), model_(new BasePriceModel(this))
{
    librarydialog::setUp(this, "cljjEdit", QStringLiteral("工料基价维护"), QColor(0xC0, 0xC0, 0xC0));

    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("Grid1"));
    // Set before the column widths, because a header ignores widths for sections it does not have
    // yet. The price column gets none, as the last section stretches.
    view_->setModel(model_);
    view_->verticalHeader()->setDefaultSectionSize(22);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setColumnWidth(BasePriceModel::Code, 90);
    view_->setColumnWidth(BasePriceModel::Name, 180);
    view_->setColumnWidth(BasePriceModel::Detail, 120);
    view_->setColumnWidth(BasePriceModel::Unit, 60);
    auto* ok = formhelpers::button("Command1", QStringLiteral("&O.确定"), this);
    auto* cancel = formhelpers::button("Command2", QStringLiteral("&X.取消"), this);
    connect(model_, &BasePriceModel::priceRefused, this, [this](const QString& refusal) {
        prompter_.message(refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
    });
    connect(ok, &QPushButton::clicked, this, &cljjEdit::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(librarydialog::buttonRow(ok, cancel));
    resize(twipsToPixels(9135), twipsToPixels(6090));
    formhelpers::centre(this);
}

void cljjEdit::load()
{
    Result<std::vector<regionprices::BasePriceRow>> rows =
        regionprices::readMaintainedBasePrices(state_.workDir + QStringLiteral("zqjjk.mdb"));
    if (!rows.ok()) {
        showErrorMessage(prompter_, rows.status(), QStringLiteral("工料基价库未能打开，请检查工作目录中的基价库。"));
        return;
    }
    model_->setRows(std::move(*rows));
}

void cljjEdit::save()
{
    // A price still being typed counts as entered; one that is refused keeps
    // the dialog open, its cell in edit again, before any question.
    if (QWidget* editor = view_->indexWidget(view_->currentIndex())) {
        bool refused = false;
        const QMetaObject::Connection watch =
            connect(model_, &BasePriceModel::priceRefused, this, [&refused] { refused = true; });
        // commitData and closeEditor are protected slots of the view, hence the calls by name.
        // They run at once in this thread, so refused is settled when the call returns.
        QMetaObject::invokeMethod(view_, "commitData", Q_ARG(QWidget*, editor));
        // The watch holds a reference to a local variable and must not outlive this block.
        disconnect(watch);
        if (refused) {
            editor->setFocus();
            return;
        }
        // NoHint closes the editor without opening one in a neighbouring cell.
        QMetaObject::invokeMethod(view_, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    if (model_->changes().empty()) {
        accept();
        return;
    }
    if (!saveConfirmed(prompter_, this, QStringLiteral("是否保存已修改的工料基价？")))
        return;
    // On failure the dialog stays open and the model keeps its edits, so OK can be tried again.
    if (Status written = regionprices::writeBasePrices(state_.workDir + QStringLiteral("zqjjk.mdb"), model_->changes());
        !written.ok()) {
        showErrorMessage(prompter_, written, QStringLiteral("工料基价未能保存，基价库未作改动。"));
        return;
    }
    accept();
}
