/*
 * Shows the lines of one estimate table in a multi-selection list and hands the resulting choice
 * to offshore::applyLineChoice. The static choose() reads the lines, then builds and runs the
 * dialog. The constructor fills the list and codes_ row for row, so one index serves the list,
 * codes_ and lastChosen_. Each selection change is compared with lastChosen_ to find what was
 * newly chosen; nothing is converted before confirm().
 */
#include "adjust/ui/whgjb.h"

#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formbuttons.h"
#include "common/ui/formhelpers.h"
#include "estimate/editorsources.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

whgjb::whgjb(haul::TableJob& job, int gjbxh, const offshore::LineChoice& choice, Prompter& prompter, QWidget* parent)
    : FocusButtonDialog(parent), job_(job), gjbxh_(gjbxh), prompter_(prompter)
{
    setObjectName(QStringLiteral("whgjb"));
    setWindowTitle(QStringLiteral("外海选择"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(10.5));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setMinimumSize(twipsToPixels(6000), twipsToPixels(4000));
    for (const offshore::ChoiceLine& line : choice.lines) {
        // Built with the list as parent, the item is already in it when setSelected() runs; on an
        // item outside a list that call has no effect.
        auto* item = new QListWidgetItem(line.text, list_);
        item->setSelected(line.offshore);
        codes_.push_back(line.code);
    }
    // The stored choice is the starting point, so a line that is already offshore is not tested;
    // only what the user adds is.
    lastChosen_ = chosen();
    auto* msg = new QLabel(QStringLiteral("高亮条为已选外海的项目"), this);
    msg->setObjectName(QStringLiteral("msg"));
    msg->setFrameShape(QFrame::Panel);
    msg->setFrameShadow(QFrame::Sunken);

    auto* header = new QGridLayout;
    header->addWidget(formhelpers::label("Label1", QStringLiteral("定额名称："), this), 0, 0);
    header->addWidget(formhelpers::label("Label2", choice.name, this), 0, 1);
    header->addWidget(formhelpers::label("Label3", QStringLiteral("单位："), this), 1, 0);
    header->addWidget(formhelpers::label("Label4", choice.unit, this), 1, 1);
    header->setColumnStretch(1, 1);
    QPushButton* ok = focusButton("Command1", QStringLiteral("&O.确定"), this);
    QPushButton* cancel = focusButton("Command2", QStringLiteral("&X.取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(msg, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::itemSelectionChanged, this, &whgjb::selectionChanged);
    connect(ok, &QPushButton::clicked, this, &whgjb::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ready_ = true;
    adjustSize();
    formhelpers::centre(this);
}

bool whgjb::choose(haul::TableJob& job, const editor::EditorSources& names, int gjbxh, Prompter& prompter,
                   QWidget* parent)
{
    Result<offshore::LineChoice> choice = offshore::readLineChoice(names, gjbxh);
    if (!choice.ok()) {
        showErrorMessage(prompter, choice.status(), QStringLiteral("估价表的工料机未能读取。"));
        return false;
    }
    whgjb dialog(job, gjbxh, *choice, prompter, parent);
    // confirm() accepts only after the conversion succeeded, so Accepted stands for a converted
    // table.
    return dialog.exec() == QDialog::Accepted;
}

std::vector<bool> whgjb::chosen() const
{
    std::vector<bool> result;
    for (int row = 0; row < list_->count(); ++row)
        result.push_back(list_->item(row)->isSelected());
    return result;
}

// A line newly chosen must be labour or a ship or machine; releasing a line
// is always allowed.
void whgjb::selectionChanged()
{
    if (!ready_)
        return;
    std::vector<bool> now = chosen();
    // With {on, off} before and {on, on} now, only row 1 gets as far as the choosable() test.
    for (size_t i = 0; i < now.size(); ++i) {
        if (!now[i] || lastChosen_[i] || offshore::choosable(codes_[i]))
            continue;
        {
            // Deselecting would emit the signal again and enter this slot while lastChosen_ is
            // still old. The inner block lifts the blocking before the message appears.
            const QSignalBlocker blocker(list_);
            list_->item(int(i))->setSelected(false);
        }
        // Keeps the recorded state equal to the list, so the next click on this line is tested
        // again.
        now[i] = false;
        prompter_.message(QStringLiteral("只能选择人工和船机！"));
    }
    lastChosen_ = now;
}

void whgjb::confirm()
{
    Status applied = offshore::applyLineChoice(job_, gjbxh_, chosen());
    if (!applied.ok()) {
        showErrorMessage(prompter_, applied, QStringLiteral("估价表没有转换，工程文件未作改动。"));
        return;
    }
    accept();
}
