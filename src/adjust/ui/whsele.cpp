/*
 * Lists the project's estimate tables and converts all or the selected ones between offshore and
 * sheltered waters. openFor() opens the sources and runs the window modally. The four conversion
 * commands go through run(), which converts, notes success in changed_ and reads the list anew;
 * chooseLines() hands a single table to the whgjb dialog instead. Both ways work on the same job_,
 * which bundles the sources, the open project, the pricing state and the wait window. changed_ is
 * never reset, so one success is enough for openFor() to return true.
 */
#include "adjust/ui/whsele.h"

#include "adjust/ui/whgjb.h"
#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formbuttons.h"
#include "common/ui/formhelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kConversionNote = QStringLiteral("全部转换水工定额！其他定额只能转换人工和船舶");
const QString kChooseFirst = QStringLiteral("请先选择估价表！再点击转换按钮");

// The width is a minimum in twips, 1440 to the inch: 2055 is about 1.43 inches. A longer caption
// can still widen the button.
QPushButton* commandButton(const char* name, const QString& caption, int widthTwips, QWidget* parent)
{
    QPushButton* button = focusButton(name, caption, parent);
    button->setMinimumWidth(twipsToPixels(widthTwips));
    return button;
}

} // namespace

// job_ is initialised with wait_, so wait_ has to stay declared before job_ in the class: members
// are initialised in the order of their declaration, not of this list.
WHSELE::WHSELE(const haul::TableSources& sources, const editor::EditorSources& names, OpenProject& open,
               pricing::PricingState& pricing, Prompter& prompter, QWidget* parent)
    : FocusButtonDialog(parent), prompter_(prompter), wait_(this), job_{sources, open, pricing, wait_}, names_(names)
{
    setObjectName(QStringLiteral("WHSELE"));
    setWindowTitle(QStringLiteral("外海工程调整"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(10.5));
    // Stays out of sight until a conversion needs it; run() shows and hides it around
    // offshore::convert.
    wait_.hide();

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setMinimumSize(twipsToPixels(8775), twipsToPixels(3840));
    msg_ = new QLabel(this);
    msg_->setObjectName(QStringLiteral("msg"));
    msg_->setFrameShape(QFrame::Panel);
    msg_->setFrameShadow(QFrame::Sunken);
    msg_->setMinimumHeight(twipsToPixels(375));

    QPushButton* command3 = commandButton("Command3", QStringLiteral("&1.全部转换为外海"), 2055, this);
    QPushButton* command4 = commandButton("Command4", QStringLiteral("&2.全部转换为内海"), 2055, this);
    QPushButton* command5 = commandButton("Command5", QStringLiteral("&3.选择估价表转换为外海"), 2655, this);
    QPushButton* command7 = commandButton("Command7", QStringLiteral("&4.选择估价表转换为内海"), 2655, this);
    QPushButton* command6 = commandButton("Command6", QStringLiteral("&5.选择估价表内项目转换"), 2535, this);
    QPushButton* command1 = commandButton("Command1", QStringLiteral("&F.返回"), 1095, this);

    auto* top = new QHBoxLayout;
    top->addWidget(formhelpers::label("Label1", QStringLiteral("选择估价表："), this));
    top->addStretch(1);
    top->addWidget(command3);
    top->addWidget(command4);
    top->addStretch(1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(command5);
    commands->addWidget(command7);
    commands->addWidget(command6);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(msg_, 1);
    bottom->addWidget(command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_, 1);
    layout->addLayout(commands);
    layout->addLayout(bottom);

    connect(command3, &QPushButton::clicked, this, &WHSELE::allToOffshore);
    connect(command4, &QPushButton::clicked, this, &WHSELE::allToSheltered);
    connect(command5, &QPushButton::clicked, this, &WHSELE::selectedToOffshore);
    connect(command7, &QPushButton::clicked, this, &WHSELE::selectedToSheltered);
    connect(command6, &QPushButton::clicked, this, &WHSELE::chooseLines);
    connect(command1, &QPushButton::clicked, this, &QDialog::accept);

    relist();
    // NoUpdate gives the keyboard a current row without selecting it. A plain setCurrentRow()
    // would also select the row, and table 1 would count as chosen before the user clicked
    // anything.
    if (list_->count() > 0)
        list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Enter on a focused conversion button would convert at once: the list
    // has the focus first.
    list_->setFocus(Qt::OtherFocusReason);
    adjustSize();
    formhelpers::centre(this);
}

bool WHSELE::openFor(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
                     const QSqlDatabase& project,
                  QWidget* parent)
{
    Result<haul::TableSources> sources = haul::openTableSources(settings, open, project);
    // A failure to open the table sources is passed on as the status of names, so the one check
    // below covers both steps and *sources is read only when both succeeded.
    Result<editor::EditorSources> names =
        sources.ok() ? editor::EditorSources::open(settings, open,
                   project) : Result<editor::EditorSources>(sources.status());
    if (!names.ok()) {
        showErrorMessage(prompter, names.status(), QStringLiteral("定额库、基价库或单价文件打不开，不能进行外海工程调整。"));
        return false;
    }
    WHSELE window(*sources, *names, open, pricing, prompter, parent);
    window.exec();
    // The result of exec() is not used: leaving by the close box after a successful conversion
    // must still report the change.
    return window.changed();
}

void WHSELE::relist()
{
    // Cleared before the read, so a failed read leaves an empty list and no outdated row that
    // could be chosen. The refill also drops the selection.
    list_->clear();
    Result<QStringList> texts = offshore::tableListTexts(job_.sources.project);
    if (!texts.ok()) {
        showErrorMessage(prompter_, texts.status(), QStringLiteral("估价表未能读取。"));
        return;
    }
    list_->addItems(*texts);
}

// List position k stands for table k + 1: the tables are numbered without gaps.
std::set<int> WHSELE::selectedTables() const
{
    // Rows 0 and 2 selected give {1, 3}, ascending whatever the order of the clicks.
    std::set<int> tables;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->isSelected())
            tables.insert(row + 1);
    }
    return tables;
}

// The common path of the four conversion commands; the two that take every table pass an empty
// set.
void WHSELE::run(offshore::Operation operation, const std::set<int>& selected)
{
    wait_.show();
    Status status = offshore::convert(job_, operation, selected, prompter_);
    // Hidden before the status is looked at, so the wait window is gone when an error message
    // appears.
    wait_.hide();
    if (status.ok())
        changed_ = true;
    else
        showErrorMessage(prompter_, status, QStringLiteral("外海工程调整没有完成，工程文件未作改动。"));
    relist();
}

void WHSELE::allToOffshore()
{
    msg_->setText(kConversionNote);
    run(offshore::Operation::AllToOffshore, {});
}

void WHSELE::allToSheltered()
{
    run(offshore::Operation::AllToSheltered, {});
}

// Nothing chosen converts nothing: the project is not marked offshore for it.
void WHSELE::selectedToOffshore()
{
    const std::set<int> selected = selectedTables();
    if (selected.empty()) {
        prompter_.message(kChooseFirst);
        return;
    }
    msg_->setText(kConversionNote);
    run(offshore::Operation::SelectedToOffshore, selected);
}

void WHSELE::selectedToSheltered()
{
    const std::set<int> selected = selectedTables();
    if (selected.empty())
        prompter_.message(kChooseFirst);
    run(offshore::Operation::SelectedToSheltered, selected);
}

void WHSELE::chooseLines()
{
    // The line dialog works on exactly one table, so several and none are each refused with their
    // own message before begin() is read.
    const std::set<int> selected = selectedTables();
    if (selected.size() > 1) {
        prompter_.message(QStringLiteral("只能选择一个估价表！"));
        return;
    }
    if (selected.empty()) {
        prompter_.message(QStringLiteral("请选择一个估价表！再点击转换按钮"));
        return;
    }
    // False covers a cancelled dialog as well as a failed read, which choose() has already
    // reported; an earlier true in changed_ is kept.
    if (whgjb::choose(job_, names_, *selected.begin(), prompter_, this))
        changed_ = true;
    relist();
}
