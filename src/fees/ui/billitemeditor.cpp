/*
 * Lets the user enter or change a bill item and tick the estimate tables it consists of. The
 * constructor only builds the widgets; load() must succeed before the dialog is shown, since it
 * fills the list, the marks of taken tables and, when editing, the stored values. From then on the
 * selection handler takes back forbidden ticks, and saveClicked() gathers the boxes and ticks into
 * one input and hands it to the fees functions. taken_ runs parallel to the rows of list_, so the
 * two must be filled together and the list must not be sorted afterwards.
 */
#include "fees/ui/billitemeditor.h"

#include "common/numtext.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/failurereport.h"
#include "common/ui/formhelpers.h"
#include "common/ui/numberbox.h"
#include "common/ui/savequestion.h"
#include "fees/billitems.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTaken = QStringLiteral("本估价表已被其他清单项目选择！");

// The table number travels with the entry, because the row in the list says nothing about it.
int tableOf(const QListWidgetItem* entry)
{
    return entry->data(Qt::UserRole).toInt();
}

} // namespace

// Number 0 stands for a new item throughout the class: it picks the captions here, skips the
// lookup in load() and chooses adding over editing in saveClicked().
BillItemEditor::BillItemEditor(Prompter& prompter, QSqlDatabase project, int xh, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      prompter_(prompter), project_(std::move(project)), xh_(xh)
{
    using namespace formhelpers;
    const bool adding = xh == 0;
    setObjectName(adding ? QStringLiteral("fbgcgl2") : QStringLiteral("fbgcgl3"));
    setWindowTitle(adding ? QStringLiteral("清单项目添加") : QStringLiteral("清单项目编辑"));
    setFont(songtiFont(10.5));

    text1_ = box("Text1", this);
    // The limit holds for text set by load() as well as for typing.
    text1_->setMaxLength(fees::kBillItemNameLength);
    text5_ = box("Text5", this);
    text5_->setMaxLength(fees::kBillItemContentLength);
    text2_ = box("Text2", this);
    text2_->setMaxLength(fees::kBillItemUnitLength);
    text3_ = box("Text3", this);
    // The starting value for a new item; load() replaces it when an item is edited.
    text3_->setText(QStringLiteral("1"));
    text4_ = box("Text4", this);
    text4_->setText(QStringLiteral("1"));
    QLabel* label4 = label("Label4", QStringLiteral("工程量："), this);
    text4_->hide();
    label4->hide();

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    // In this mode a plain click toggles one row and leaves the others alone, so tables are ticked
    // without holding Ctrl.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setMinimumSize(twipsToPixels(8400), twipsToPixels(3600));
    // The blue bars are the ticks: they stay blue while a message box is in front.
    QPalette bars = list_->palette();
    bars.setColor(QPalette::Inactive, QPalette::Highlight, bars.color(QPalette::Active, QPalette::Highlight));
    bars.setColor(QPalette::Inactive, QPalette::HighlightedText,
                  bars.color(QPalette::Active, QPalette::HighlightedText));
    list_->setPalette(bars);

    auto* msg = new QLabel(this);
    msg->setObjectName(QStringLiteral("msg"));
    msg->setFrameShape(QFrame::Panel);
    msg->setFrameShadow(QFrame::Sunken);
    command2_ = button("Command2", adding ? QStringLiteral("&O.确定") : QStringLiteral("&S.保存修改"), this);
    QPushButton* close = button("CMD", adding ? QStringLiteral("&X.取消") : QStringLiteral("&F.返回"), this);
    // Enter presses the focused button.
    command2_->setAutoDefault(true);
    close->setAutoDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(label("Label2", QStringLiteral("名称："), this), 0, 0);
    fields->addWidget(text1_, 0, 1);
    fields->addWidget(label("Label6", QStringLiteral("工程内容："), this), 0, 2);
    fields->addWidget(text5_, 0, 3);
    fields->addWidget(label("Label3", QStringLiteral("单位："), this), 1, 0);
    fields->addWidget(text2_, 1, 1);
    fields->addWidget(label("Label5", QStringLiteral("单位数量："), this), 1, 2);
    fields->addWidget(text3_, 1, 3);
    fields->addWidget(label4, 2, 0);
    fields->addWidget(text4_, 2, 1);
    fields->setColumnStretch(3, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(msg, 1);
    foot->addWidget(command2_);
    foot->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(label("Label1", QStringLiteral("选择估价表（蓝色条代表已选）:"), this));
    layout->addWidget(list_, 1);
    layout->addLayout(foot);

    // The boxes through which Enter moves are watched by eventFilter(); the hidden text4_ is not
    // among them.
    for (QLineEdit* b : {text1_, text5_, text2_, text3_})
        b->installEventFilter(this);
    // The signal comes for ticks by mouse, by keyboard and by code alike, which is why load() has
    // to silence its handler with loading_.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BillItemEditor::tableSelectionChanged);
    connect(command2_, &QPushButton::clicked, this, &BillItemEditor::saveClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

fbgcgl2::fbgcgl2(Prompter& prompter, QSqlDatabase project, QWidget* parent)
    : BillItemEditor(prompter, std::move(project), 0, parent)
{
}

fbgcgl3::fbgcgl3(Prompter& prompter, QSqlDatabase project, int xh, QWidget* parent)
    : BillItemEditor(prompter, std::move(project), xh, parent)
{
}

bool BillItemEditor::load()
{
    Result<std::vector<fees::BillItem>> items = fees::listBillItems(project_);
    // When the items could not be read, their status is passed on in `tables`, so the one check
    // below covers both reads.
    Result<std::vector<fees::TableChoice>> tables =
        items.ok() ? fees::readTableChoices(project_) : Result<std::vector<fees::TableChoice>>(items.status());
    if (!tables.ok()) {
        reportFailure(prompter_, tables.status(), QStringLiteral("读取清单项目或估价表时出错，无法编辑清单项目。"));
        return false;
    }
    // Points into `items`, which therefore must stay unchanged until the boxes are filled.
    const fees::BillItem* edited = nullptr;
    if (xh_ != 0) {
        const auto it = std::find_if(items->begin(), items->end(),
                                     [this](const fees::BillItem& i) { return i.xh == xh_; });
        // The item may have been deleted since it was picked. Leaving here comes before any widget
        // is changed.
        if (it == items->end()) {
            prompter_.message(QStringLiteral("第%1号清单项目已不存在，请重新选择。").arg(xh_));
            return false;
        }
        edited = &*it;
    }

    // Silences tableSelectionChanged() while stored ticks are set; every path from here on must
    // reach the reset below, or forbidden ticks would no longer be taken back.
    loading_ = true;
    // The item's own number goes along because only tables held by other items count as taken.
    const std::vector<QString> owners = fees::tableOwners(*items, xh_);
    list_->clear();
    taken_.clear();
    for (const fees::TableChoice& t : *tables) {
        // `owners` is indexed by the table number itself, so a number outside 1..kMaxTableNumber
        // must not reach it. Such a table gets no owner and is not marked as taken.
        const bool inRange = t.gjbxh > 0 && t.gjbxh <= fees::kMaxTableNumber;
        const QString owner = inRange ? owners[static_cast<size_t>(t.gjbxh)] : QString();
        // Constructing the entry with list_ as parent appends it and gives the list ownership; the
        // push to taken_ below then has the same index as this row.
        auto* entry = new QListWidgetItem(fees::tableChoiceText(t, owner), list_);
        entry->setData(Qt::UserRole, t.gjbxh);
        taken_.push_back(!owner.isEmpty());
    }
    if (edited) {
        text1_->setText(edited->mc.toString());
        text2_->setText(edited->dw.toString());
        text3_->setText(num::generalText(edited->gclsl.toDouble()));
        text4_->setText(num::generalText(edited->gcl.toDouble()));
        text5_->setText(edited->gcnr.toString());
        // The used numbers stand at the front and the first 0 ends them: 3, 7, 0 ticks tables 3
        // and 7. A number that is not in the list ticks nothing.
        for (int n : edited->tables) {
            if (n == 0)
                break;
            for (int i = 0; i < list_->count(); ++i) {
                if (tableOf(list_->item(i)) == n)
                    list_->item(i)->setSelected(true);
            }
        }
    }
    loading_ = false;
    formhelpers::centre(this);
    return true;
}

std::vector<int> BillItemEditor::tickedTables() const
{
    std::vector<int> tables;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->isSelected())
            tables.push_back(tableOf(list_->item(i)));
    }
    // Rows come in the order of the table list, so the ascending order promised to callers is made
    // here.
    std::sort(tables.begin(), tables.end());
    return tables;
}

// A tick on a table another item holds is taken back; untick is never refused.
void BillItemEditor::tableSelectionChanged()
{
    if (loading_)
        return;
    // One change can tick several rows, so the whole list is checked rather than one entry.
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* entry = list_->item(i);
        if (entry->isSelected() && taken_[static_cast<size_t>(i)]) {
            // Unticking fires the signal again, and this method runs nested before the message
            // appears. The row is already clear by then, so the nesting ends. With rows 2 and 5
            // both taken and ticked, the nested call clears 5 and reports it, then the outer call
            // reports 2: one message for each row.
            entry->setSelected(false);
            prompter_.message(kTaken);
        }
    }
}

// Makes Enter step through the boxes: name, works content, unit, unit quantity. Returning true
// consumes the key; otherwise QDialog would press its default button and start a save from the
// middle of the form. Other keys go on as usual.
bool BillItemEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == text1_)
                text5_->setFocus();
            else if (watched == text5_)
                text2_->setFocus();
            else if (watched == text2_)
                text3_->setFocus();
            // Enter in the unit quantity stays there: the box after it is hidden.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Each early return leaves the dialog open with the input as typed, so the user can correct it and
// press the button again.
void BillItemEditor::saveClicked()
{
    // The unit quantity is read as typed before anything is asked: a text
    // that is not one number ("1-", "1e20") is named and typed again.
    const std::optional<double> unitQuantity =
        numberbox::read(prompter_, text3_, num::Field::amount(QStringLiteral("单位数量")).nonZero());
    if (!unitQuantity)
        return;
    // The estimator has just pressed the save button: Enter confirms it.
    if (!saveConfirmed(prompter_, this, QStringLiteral("是否保存？")))
        return;
    // The number comes from the reading above, not from the box again; the texts go in as typed.
    fees::BillItemInput input;
    input.name = text1_->text();
    input.unit = text2_->text();
    input.content = text5_->text();
    input.tables = tickedTables();
    input.unitQuantity = *unitQuantity;
    // An empty message means the input can be stored. Otherwise `field` names the box at fault and
    // the focus goes there, after the message has been closed.
    const fees::BillItemRefusal refusal = fees::billItemRefusal(input);
    if (!refusal.message.isEmpty()) {
        prompter_.message(refusal.message);
        switch (refusal.field) {
        case fees::BillItemField::Name: text1_->setFocus(); break;
        case fees::BillItemField::Unit: text2_->setFocus(); break;
        case fees::BillItemField::UnitQuantity: text3_->setFocus(); break;
        case fees::BillItemField::Tables: list_->setFocus(); break;
        case fees::BillItemField::None: break;
        }
        return;
    }
    // Adding returns a Result and editing a plain Status; status() brings both to one type for the
    // check below.
    const Status saved = xh_ == 0 ? fees::addBillItem(project_, input).status()
                                  : fees::editBillItem(project_, xh_, input);
    if (!saved.ok()) {
        reportFailure(prompter_, saved, QStringLiteral("清单项目没有保存，请检查后重试。"));
        return;
    }
    // Reached only after a successful save, so an accepted dialog tells the caller that the item
    // is stored.
    accept();
}
