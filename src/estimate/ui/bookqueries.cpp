/*
 * Lists the quotas of a book in a modal dialog and hands back the number of the one picked.
 * BookQuery builds the shared window and keeps the quotas behind the list; the two derived windows
 * read their book through finders, pass the result to showQuotas and word each line in lineText.
 * The static pick functions run a window and return its choice, which stays empty unless choose
 * accepted a row.
 */
#include "estimate/ui/bookqueries.h"

#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// The list is not filled here: showQuotas needs lineText, which is pure virtual and cannot reach a
// derived class while the base is under construction. Each derived constructor therefore loads its
// own list.
BookQuery::BookQuery(Prompter& prompter, QSqlDatabase book, const QString& caption, QWidget* parent)
    : QDialog(parent), prompter_(prompter), book_(std::move(book))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(10.5));

    auto* label1 = new QLabel(caption, this);
    label1->setObjectName(QStringLiteral("Label1"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    auto* back = new QPushButton(QStringLiteral("&F.返回"), this);
    back->setObjectName(QStringLiteral("Command1"));
    back->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&X.取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    // Enter goes to the default button even while this one has the focus.
    cancel->setAutoDefault(false);

    top_ = new QGridLayout(this);
    top_->addWidget(label1, 0, 0);
    // The list spans columns 0 and 1 below the caption, which leaves row 0, column 1 free for the
    // combo box of xgdereg.
    top_->addWidget(list1_, 1, 0, 3, 2);
    top_->addWidget(back, 1, 2);
    top_->addWidget(cancel, 2, 2);
    top_->setRowStretch(3, 1);
    top_->setColumnStretch(1, 1);

    connect(back, &QPushButton::clicked, this, &BookQuery::choose);
    connect(list1_, &QListWidget::itemDoubleClicked, this, &BookQuery::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void BookQuery::showQuotas(Result<std::vector<finders::ListedQuota>> quotas)
{
    // List and vector are emptied together because choose uses the list row as an index into
    // quotas_. After a failed read both stay empty, and choose then does nothing.
    list1_->clear();
    quotas_.clear();
    if (!quotas.ok()) {
        showErrorMessage(prompter_, quotas.status(), QStringLiteral("读定额库出错，不能列出定额。"));
        return;
    }
    quotas_ = *quotas;
    for (size_t k = 0; k < quotas_.size(); ++k)
        list1_->addItem(lineText(int(k), quotas_[k]));
    if (!quotas_.empty())
        list1_->setCurrentRow(0);
}

void BookQuery::choose()
{
    const int row = list1_->currentRow();
    if (row < 0 || row >= int(quotas_.size()))
        return;
    // The listed row's own number: the book's numbers may have gaps.
    chosen_ = quotas_[size_t(row)].number;
    accept();
}

xgdereg::xgdereg(Prompter& prompter, QSqlDatabase book, QWidget* parent)
    : BookQuery(prompter, std::move(book), QStringLiteral("相关定额"), parent)
{
    setObjectName(QStringLiteral("xgdereg"));
    setWindowTitle(QStringLiteral("相关定额查询"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->addItems(finders::relatedCategories());
    top_->addWidget(combo1_, 0, 1, Qt::AlignLeft);
    // The activated signal comes only from the user's own choice, so the setCurrentIndex in
    // chooseCategory does not call back into it.
    connect(combo1_, &QComboBox::activated, this, &xgdereg::chooseCategory);
    resize(578, 366);
    chooseCategory(0);
}

void xgdereg::chooseCategory(int index)
{
    if (index < 0 || index >= combo1_->count())
        return;
    combo1_->setCurrentIndex(index);
    showQuotas(finders::relatedQuotas(book_, index));
}

QString xgdereg::lineText(int, const finders::ListedQuota& quota) const
{
    return finders::numberedText(quota);
}

std::optional<int> xgdereg::pick(Prompter& prompter, const QSqlDatabase& book, QWidget* parent)
{
    xgdereg window(prompter, book, parent);
    // The result of exec is not needed: chosen_ is set only in choose, right before accept, so a
    // cancelled window returns nothing.
    window.exec();
    return window.chosen();
}

ckdereg::ckdereg(Prompter& prompter, QSqlDatabase book, QWidget* parent)
    : BookQuery(prompter, std::move(book), QStringLiteral("参考定额"), parent)
{
    setObjectName(QStringLiteral("ckdereg"));
    setWindowTitle(QStringLiteral("参考定额查询"));
    resize(517, 322);
    showQuotas(finders::referenceQuotas(book_));
}

QString ckdereg::lineText(int position, const finders::ListedQuota& quota) const
{
    return finders::referenceListText(position, quota);
}

std::optional<int> ckdereg::pick(Prompter& prompter, const QSqlDatabase& book, QWidget* parent)
{
    ckdereg window(prompter, book, parent);
    window.exec();
    return window.chosen();
}
