/*
 * Runs a modal dialog that walks a quota book from chapter to section to heading to quota and
 * gives the chosen quota number back to its opener. The query object holds the position in the
 * book and the picked row; the widgets only mirror it. Each navigation step changes the query
 * first, reports a failed read, then redraws the list and both labels from the query. The number
 * leaves as an optional value, which stays unset unless the return button is pressed with the box
 * ticked.
 */
#include "estimate/ui/pagereg.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "estimate/ui/sm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Inside a QDialog push buttons are auto-default, so Enter could click one of them; switching
    // this off keeps Enter from choosing a chapter or closing the window.
    button->setAutoDefault(false);
    return button;
}

} // namespace

pagereg::pagereg(AppSettings& settings, Prompter& prompter, QSqlDatabase book, QWidget* parent)
    : QDialog(parent), settings_(settings), prompter_(prompter), query_(std::move(book))
{
    setObjectName(QStringLiteral("pagereg"));
    setWindowTitle(QStringLiteral("页面查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(10.5));

    // The six chapters of the book.
    const struct {
        const char* name;
        const char* caption;
    } chapters[] = {{"CmdA", "&A.土石方工程"},
                    {"Command2", "&B.基础工程"},
                    {"Command3", "&C.混凝土及钢筋混凝土构件预制安装工程"},
                    {"Command4", "&D.现浇混凝土及钢筋混凝土工程"},
                    {"Command5", "&E.钢结构制作及安装工程"},
                    {"Command6", "&F.其他工程"}};
    auto* chapterColumn = new QVBoxLayout;
    // The query counts chapters from 1 and the table from 0: CmdA is k = 0 and chooses chapter 1,
    // Command6 is k = 5 and chooses chapter 6. The bound must follow the length of the table.
    for (int k = 0; k < 6; ++k) {
        QPushButton* button = makeButton(this, chapters[k].name, QString::fromUtf8(chapters[k].caption));
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        chapterColumn->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, k] { chooseChapter(k + 1); });
    }

    auto* notes = new QGroupBox(QStringLiteral("说明"), this);
    notes->setObjectName(QStringLiteral("Frame1"));
    auto* notesRow = new QHBoxLayout(notes);
    QPushButton* general = makeButton(notes, "Command7", QStringLiteral("总说明"));
    QPushButton* chapterNotes = makeButton(notes, "Command8", QStringLiteral("本章说明"));
    QPushButton* sectionNotes = makeButton(notes, "Command9", QStringLiteral("本节说明"));
    for (QPushButton* b : {general, chapterNotes, sectionNotes})
        notesRow->addWidget(b);
    connect(general, &QPushButton::clicked, this, [this] { showNotes(finders::kGeneralNotePage); });
    // The page is worked out at the click, not here, because it depends on the chapter chosen by
    // then; the same goes for the section button below.
    connect(chapterNotes, &QPushButton::clicked, this,
            [this] { showNotes(finders::chapterNotePage(query_.chapter())); });
    connect(sectionNotes, &QPushButton::clicked, this,
            [this] { showNotes(finders::sectionNotePage(query_.chapter(), query_.sectionIndex())); });
    chapterColumn->addStretch();
    chapterColumn->addWidget(notes);

    label4_ = new QLabel(QStringLiteral("章节选择："), this);
    label4_->setObjectName(QStringLiteral("Label4"));
    zjSEL_ = new QComboBox(this);
    zjSEL_->setObjectName(QStringLiteral("zjSEL"));
    zjSEL_->setMinimumWidth(260);
    // Hidden until chooseChapter meets a chapter that has section names.
    label4_->hide();
    zjSEL_->hide();
    tjlist_ = new QListWidget(this);
    tjlist_->setObjectName(QStringLiteral("tjlist"));

    auto* label1 = new QLabel(QStringLiteral("定额号："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setMinimumWidth(60);
    auto* label3 = new QLabel(QStringLiteral("单位："), this);
    label3->setObjectName(QStringLiteral("Label3"));
    dedwLBL_ = new QLabel(this);
    dedwLBL_->setObjectName(QStringLiteral("dedwLBL"));
    dedwLBL_->setMinimumWidth(60);
    for (QLabel* shown : {label2_, dedwLBL_})
        shown->setStyleSheet(QStringLiteral("color: blue;"));
    check1_ = new QCheckBox(QStringLiteral("&K.返回定额号"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setChecked(true);
    QPushButton* back = makeButton(this, "Command1", QStringLiteral("&R.返回"));
    QPushButton* cancel = makeButton(this, "Command11", QStringLiteral("&X.取消"));

    auto* sectionRow = new QHBoxLayout;
    sectionRow->addWidget(label4_);
    sectionRow->addWidget(zjSEL_, 1);
    sectionRow->addStretch();
    auto* pickedRow = new QHBoxLayout;
    pickedRow->addWidget(label1);
    pickedRow->addWidget(label2_);
    pickedRow->addWidget(label3);
    pickedRow->addWidget(dedwLBL_);
    pickedRow->addStretch();
    pickedRow->addWidget(check1_);
    pickedRow->addWidget(back);
    pickedRow->addWidget(cancel);
    auto* right = new QVBoxLayout;
    right->addLayout(sectionRow);
    right->addWidget(tjlist_, 1);
    right->addLayout(pickedRow);
    auto* main = new QHBoxLayout(this);
    main->addLayout(chapterColumn);
    main->addLayout(right, 1);
    resize(900, 520);

    // Filling the box in chooseChapter also fires this signal (clear gives -1, the first added
    // item gives 0). The flag lets only a later change of the box reach chooseSection.
    connect(zjSEL_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_)
            chooseSection(index);
    });
    // Only a heading row can be opened; on other levels a double click changes nothing here. The
    // row number is read before showList, since clearing the list deletes the item.
    connect(tjlist_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (query_.level() != finders::PageQuery::Level::Headings)
            return;
        report(query_.openRow(tjlist_->row(item)));
        showList();
    });
    // The row goes to the query by its position, so the list must keep the order of listTexts.
    connect(tjlist_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        query_.clickRow(tjlist_->row(item));
        label2_->setText(query_.pickedNumber());
        dedwLBL_->setText(query_.pickedUnit());
    });
    connect(back, &QPushButton::clicked, this, &pagereg::returnNumber);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Blocks until the window closes, then copies the result out before the window on the stack is
// destroyed.
std::optional<QString> pagereg::pick(AppSettings& settings, TaskState& task, Prompter& prompter,
                                     const QSqlDatabase& book, QWidget* parent)
{
    pagereg window(settings, prompter, book, parent);
    window.exec();
    // Every way out (return, cancel, Esc, the close box) lets the opener
    // take the focus back.
    task.allowDeactivate = false;
    return window.handedBack();
}

void pagereg::chooseChapter(int chapter)
{
    const bool sections = !finders::sectionNames(chapter).isEmpty();
    report(query_.chooseChapter(chapter));
    // Raised around the whole refill and lowered before the list is drawn, so the chapter's own
    // choice is not followed by a second section choice.
    filling_ = true;
    zjSEL_->clear();
    if (sections) {
        zjSEL_->addItems(finders::sectionNames(chapter));
        zjSEL_->setCurrentIndex(0);
    }
    filling_ = false;
    label4_->setVisible(sections);
    zjSEL_->setVisible(sections);
    showList();
}

void pagereg::chooseSection(int index)
{
    // A failed read does not stop the redraw: the user gets the message, then whatever rows the
    // query holds.
    report(query_.chooseSection(index));
    showList();
}

void pagereg::showList()
{
    tjlist_->clear();
    tjlist_->addItems(query_.listTexts());
    label2_->setText(query_.pickedNumber());
    dedwLBL_->setText(query_.pickedUnit());
}

void pagereg::report(const Status& status)
{
    if (!status.ok())
        showErrorMessage(prompter_, status, QStringLiteral("读定额库出错，列表可能不完整。"));
}

void pagereg::showNotes(int page)
{
    // Page 0 stands for no note page, so the button then does nothing.
    if (page == 0)
        return;
    sm viewer(settings_.programDir, page, this);
    viewer.exec();
}

// Unticked, the result stays unset, which the opener can tell from an empty string, the result
// when the box is ticked but nothing was picked. The dialog is accepted in both cases, so the
// opener must look at the value.
void pagereg::returnNumber()
{
    if (check1_->isChecked())
        handedBack_ = label2_->text();
    accept();
}
