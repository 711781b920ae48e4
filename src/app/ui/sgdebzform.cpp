// The layout of the compilation window: its controls and its menus.
#include "app/ui/sgdebz.h"

#include "common/ui/cjkfont.h"
#include "estimate/compilationmodel.h"

#include <QAction>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

using compilation::kCountCaption;
using compilation::kCurrentCaption;

namespace {

// The list rows line their names up by character count, as they do in 宋体,
// whose Latin characters are all half a character wide: a face of fixed
// pitch where 宋体 itself is not installed.
QFont listFont()
{
    const QString family = songtiFamily();
    if (family.contains(QLatin1String("SimSun")))
        return songtiFont(10.5);
    static const bool monoInstalled = QFontDatabase::families().contains(QStringLiteral("Noto Sans Mono CJK SC"));
    if (!monoInstalled)
        return songtiFont(10.5);
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    font.setPointSizeF(10.5);
    return font;
}

// The palette that colours the text of the labels of `window`: a style sheet
// would give each label a style of its own, which costs more than the label.
QPalette textPalette(const QWidget* window, const QColor& colour)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::WindowText, colour);
    return palette;
}

} // namespace

QLabel* sgdebz::addLabel(const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void sgdebz::buildControls()
{
    setFont(songtiFont(10.5));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 4, 8, 4);

    // The header, in blue: its labels take the colour from the panel that
    // holds them rather than each from a palette of its own.
    auto* headerPanel = new QWidget(this);
    headerPanel->setPalette(textPalette(this, Qt::blue));
    auto* header = new QGridLayout(headerPanel);
    header->setContentsMargins(0, 0, 0, 0);
    header->setHorizontalSpacing(18);
    auto headerLabel = [headerPanel](const char* name, const QString& caption) {
        auto* label = new QLabel(caption, headerPanel);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    name_ = headerLabel("Label13", QStringLiteral("工程名称:"));
    code_ = headerLabel("Label15", QStringLiteral("工程代号:"));
    for (QLabel* big : {name_, code_})
        big->setFont(songtiFont(12));
    header->addWidget(name_, 0, 0, 1, 4);
    header->addWidget(code_, 0, 4, 1, 4);
    // The labels the header's texts go into are kept; the captions are not.
    const std::tuple<const char*, const char*, QLabel**> pairs[] = {
        {"Label16", "编制人：", nullptr},   {"bzr", "", &author_},        {"Label18", "校核人：", nullptr},
        {"jhr", "", &checker_},             {"Label20", "单价地区：", nullptr}, {"djqh", "", &region_},
        {"gclx", "工程类型：", &kind_},     {"Label17", "", &feeState_},  {"Label23", "编制日期：", nullptr},
        {"bzrq", "", &date_},               {"Label25", "当前日期：", nullptr}, {"dqrq", "", &today_},
    };
    int column = 0, row = 1;
    for (const auto& [objectName, caption, member] : pairs) {
        QLabel* label = headerLabel(objectName, QString::fromUtf8(caption));
        if (member)
            *member = label;
        header->addWidget(label, row, column);
        if (++column == 8) {
            column = 0;
            ++row;
        }
    }
    sea_ = headerLabel("Label19", QString());
    header->addWidget(sea_, row, column);
    root->addWidget(headerPanel);

    // The selected table.
    auto* selection = new QGridLayout;
    count_ = addLabel("Label1", kCountCaption);
    selection->addWidget(count_, 0, 0);
    current_ = addLabel("Label2", kCurrentCaption);
    selection->addWidget(current_, 0, 1);
    quotaKind_ = addLabel("Label5", QStringLiteral("定额类型"));
    selection->addWidget(quotaKind_, 0, 2);
    auto* number = new QHBoxLayout;
    number->addWidget(addLabel("Label4", QStringLiteral("定额编号：")));
    quota_ = addLabel("Label9", QString());
    number->addWidget(quota_);
    number->addStretch();
    selection->addLayout(number, 0, 3);
    selection->addWidget(addLabel("Label3", QStringLiteral("分部分项工程名称一览：")), 1, 0);
    hint_ = addLabel("Label11", QString());
    hint_->setPalette(textPalette(this, Qt::red));
    hint_->hide();
    selection->addWidget(hint_, 1, 1, 1, 2);
    unit_ = addLabel("Label7", QStringLiteral("单位："));
    selection->addWidget(unit_, 1, 3);
    quantity_ = addLabel("Label6", QStringLiteral("工程量："));
    selection->addWidget(quantity_, 2, 3);
    for (int c = 0; c < 4; ++c)
        selection->setColumnStretch(c, 1);
    root->addLayout(selection);

    // The list, three quarters of the width, and the side panel.
    auto* middle = new QHBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setFont(listFont());
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setContextMenuPolicy(Qt::PreventContextMenu);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { showSelected(row); });
    connect(list_, &QListWidget::itemClicked, this, [this] { showSelected(currentRow()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { dispatch(); });
    middle->addWidget(list_, 3);

    // The quantity box (gcltxt) stands at the top of the side panel; it is
    // built when the quantity task first shows it.
    auto* side = new QVBoxLayout;
    side_ = side;

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("SSFrame1"));
    frame_->setFrameShape(QFrame::StyledPanel);
    frame_->setFrameShadow(QFrame::Raised);
    auto* panel = new QGridLayout(frame_);
    const std::pair<const char*, const char*> amounts[] = {
        {"Label8", "基  价(元)："}, {"Label10", "人工费(元)："}, {"Label12", "材料费(元)："}, {"Label14", "船机费(元)："}};
    const char* values[] = {"HJ", "rgf", "clf", "cjf"};
    for (int i = 0; i < 4; ++i) {
        QLabel* caption = new QLabel(QString::fromUtf8(amounts[i].second), frame_);
        caption->setObjectName(QString::fromLatin1(amounts[i].first));
        if (i == 0)
            basis_ = caption;
        QLabel* value = new QLabel(frame_);
        amounts_[static_cast<size_t>(i)] = value;
        value->setObjectName(QString::fromLatin1(values[i]));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(110);
        panel->addWidget(caption, i, 0);
        panel->addWidget(value, i, 1);
    }
    basisButton_ = new QPushButton(QStringLiteral("&J.换价"), frame_);
    basisButton_->setObjectName(QStringLiteral("Command3"));
    basisButton_->setFocusPolicy(Qt::NoFocus);
    connect(basisButton_, &QPushButton::clicked, this, [this] { cyclePriceBasis(); });
    panel->addWidget(basisButton_, 4, 0, 1, 2);
    frame_->hide();
    side->addWidget(frame_);
    side->addStretch();
    middle->addLayout(side, 1);
    root->addLayout(middle, 1);

    status_ = addLabel("SS1", QString());
    status_->setFrameShape(QFrame::Panel);
    status_->setFrameShadow(QFrame::Sunken);
    status_->setMinimumHeight(24);
    root->addWidget(status_);
}

void sgdebz::buildMenus()
{
    // A plain widget holds the actions: the main window's menu bar shows them,
    // and a menu bar of its own would only load icons it never shows.
    menuBar_ = new QWidget(this);
    menuBar_->setObjectName(QStringLiteral("sgdebzMenus"));
    menuBar_->hide();
    auto top = [this](const char* name, const char* caption) {
        QAction* action = menuBar_->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, name] { runCommand(QString::fromLatin1(name)); });
    };
    top("m1", "&I.输入定额");
    top("m2", "&M.改工程量");
    top("m3", "&E.修改单价");
    top("m4", "&C.取费计算");
    top("m5", "&P.输出");
    auto* adjust = new QMenu(QStringLiteral("&A.概预算调整"), menuBar_);
    menuBar_->addAction(adjust->menuAction());
    adjust->setObjectName(QStringLiteral("m6"));
    const std::pair<const char*, const char*> items[] = {
        {"a1", "&1.修改工程名称"}, {nullptr, nullptr},     {"a2", "&2.估价表略览"},  {"a3", "&3.编辑估价表名"},
        {"a4", "&4.估价表排序"},   {"a5", "&5.编辑估价表"}, {"a6", "&6.删除估价表"}, {nullptr, nullptr},
        {"a7", "&7.调整运距"},     {"a8", "&8.调整钢筋"},   {nullptr, nullptr},     {"a9", "&9.专项费"},
        {"a10", "&A.清单项目"},    {nullptr, nullptr},     {"a11", "&B.导入估价表"}, {nullptr, nullptr},
        {"a12", "&C.外海工程调整"}, {"a13", "&D.商品混凝土"},
    };
    for (const auto& [name, caption] : items) {
        if (!name) {
            adjust->addSeparator();
            continue;
        }
        QAction* action = adjust->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, name = name] { runCommand(QString::fromLatin1(name)); });
    }
    top("MH", "&H.帮助");
    top("m7", "&R.返回主菜单");
}

// ----- Loading --------------------------------------------------------------------
