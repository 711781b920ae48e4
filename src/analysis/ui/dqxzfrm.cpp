/*
 * Lets the user pick a unit-price file from the working directory and makes it the price source of
 * the caller's sheet. load() must come first, and the dialog is worth showing only if it returns
 * true. List row r stands for entries_[r], which is how returnPicked() finds the file for the
 * selected line. The sheet is held by reference and changed before the dialog accepts; cancelling
 * calls nothing that touches it.
 */
#include "analysis/ui/dqxzfrm.h"

#include "analysis/unitprices.h"
#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

dqXZfrm::dqXZfrm(AppSettings& settings, TaskState& task, Prompter& prompter, unitprices::PriceSheet& sheet,
                 QWidget* parent)
    : QDialog(parent), settings_(settings), task_(task), prompter_(prompter), sheet_(sheet)
{
    setObjectName(QStringLiteral("dqXZfrm"));
    setWindowTitle(QStringLiteral("单价库选择"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(9));

    auto* layout = new QVBoxLayout(this);
    auto* headings = new QHBoxLayout;
    QLabel* number = formhelpers::label("Label1", QStringLiteral("编号"), this);
    number->setFixedWidth(48);
    headings->addWidget(number);
    headings->addWidget(formhelpers::label("Label2", QStringLiteral("单价库说明"), this), 1);
    layout->addLayout(headings);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("dqlist"));
    layout->addWidget(list_, 1);
    QLabel* note = formhelpers::label(
        "Label3",
        QStringLiteral("注意：本单价库修改只针对单价修改功能，如要调整概预算文件的单价库，需使用概预算调整下的修改工程名称功能"),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("&F.返 回"), this);
    back->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(QStringLiteral("&X.取 消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    back->setDefault(true); // Enter on the list returns with the selected file
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(back, &QPushButton::clicked, this, &dqXZfrm::returnPicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click takes the same path as the return button, with the clicked line as the
    // current row.
    connect(list_, &QListWidget::itemDoubleClicked, this, &dqXZfrm::returnPicked);
    resize(420, 360);
}

bool dqXZfrm::load()
{
    entries_ = unitpricefile::listRegions(settings_.workDir);
    if (entries_.empty()) {
        prompter_.beep();
        prompter_.message(QStringLiteral("工作目录中无单价文件！"));
        return false;
    }
    // Sorted before the list is filled, since both must have the same order. Files with the same
    // region number keep the order in which they were listed.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& a, const auto& b) { return a.region < b.region; });
    for (const unitpricefile::RegionEntry& entry : entries_) {
        QString text = QString::number(entry.region);
        // A null description leaves the number alone on the line: "7" instead of "7" followed by
        // two spaces and the text.
        if (!entry.description.isNull())
            text += QStringLiteral("  ") + entry.description.toString();
        list_->addItem(text);
    }
    // With the first line selected, Enter works straight away.
    list_->setCurrentRow(0);
    formhelpers::centre(this);
    return true;
}

void dqXZfrm::returnPicked()
{
    const int row = list_->currentRow();
    // The current row is -1 when nothing is selected; the dialog then stays open.
    if (row < 0 || row >= static_cast<int>(entries_.size())) {
        prompter_.message(QStringLiteral("请先选择单价库！"));
        return;
    }
    const unitpricefile::RegionEntry& entry = entries_[static_cast<size_t>(row)];
    // The directory and file name are joined without adding a separator, so workDir has to end in
    // one.
    Status changed = unitprices::ChangePriceSource(settings_, sheet_, settings_.workDir + entry.fileName, entry.region);
    // A failed change is reported and keeps the picker open for another choice.
    if (!changed.ok()) {
        showErrorMessage(prompter_, changed);
        return;
    }
    accept();
}

void dqXZfrm::done(int result)
{
    // Runs on accept and on cancel, so the flag the caller raised for the picker is lowered either
    // way.
    task_.allowDeactivate = false;
    QDialog::done(result);
}
