#include "adjust/ui/haulform.h"

#include "adjust/haulentry.h"

#include "common/errorreport.h"
#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/numberbox.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

HaulForm::HaulForm(const char* objectName, const QString& caption, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(10.5));
}

QLabel* HaulForm::label(const char* name, const QString& text)
{
    return formhelpers::named<QLabel>(name, text, this);
}

QLineEdit* HaulForm::numberBox(const char* name, const QString& text, const num::Field& field, bool rightAligned)
{
    auto* box = new QLineEdit(text, this);
    box->setObjectName(QString::fromLatin1(name));
    // A distance or content is kept as typed in the table's name and note; the
    // box takes any length, so that a number typed too long is read whole and
    // refused, not cut at the box into another number.
    fields_.emplace_back(box, field.keptAsTyped(textlimits::kNumberText));
    if (rightAligned)
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box keeps what is typed, letters too: boxesRead() reads it whole or
    // refuses it naming the box, so "a8b" is never taken for 8.
    box->installEventFilter(this);
    return box;
}

bool HaulForm::boxesRead()
{
    return numberbox::takeShown(prompter_, this, fields_);
}

QCheckBox* HaulForm::checkBox(const char* name, const QString& text)
{
    return formhelpers::named<QCheckBox>(name, text, this);
}

QPushButton* HaulForm::button(const char* name, const QString& caption)
{
    auto* b = formhelpers::named<QPushButton>(name, caption, this);
    // Enter presses the focused button; no button is pressed by Enter elsewhere.
    b->setAutoDefault(true);
    b->setDefault(false);
    return b;
}

QHBoxLayout* HaulForm::buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

HaulForm::WaterLandBoxes HaulForm::waterLandRows(QGridLayout* grid, const QString& water, const QString& land)
{
    WaterLandBoxes boxes{};
    grid->addWidget(label("Label1", QStringLiteral("请输入水上运距:")), 0, 0);
    boxes.water = numberBox("Text1", water, num::Field::distance(QStringLiteral("水上运距")));
    grid->addWidget(boxes.water, 0, 1);
    grid->addWidget(label("Label2", QStringLiteral("km")), 0, 2);
    grid->addWidget(label("Label4", QStringLiteral("请输入陆上运距:")), 1, 0);
    boxes.land = numberBox("Text2", land, num::Field::distance(QStringLiteral("陆上运距")));
    grid->addWidget(boxes.land, 1, 1);
    grid->addWidget(label("Label3", QStringLiteral("km")), 1, 2);
    boxes.trunkLine = checkBox("Check1", QStringLiteral("长江干线"));
    grid->addWidget(boxes.trunkLine, 2, 0, 1, 3);
    return boxes;
}

void HaulForm::onEnter(QLineEdit* box, std::function<void()> action)
{
    enterActions_[box] = std::move(action);
}

void HaulForm::onEnterFocus(QLineEdit* box, QPushButton* button)
{
    onEnter(box, [button] { button->setFocus(); });
}

void HaulForm::report(const Status& failure)
{
    showErrorMessage(prompter_, failure);
    if (failure.code() == haul::kQuotaLacksHaulLine)
        reject();
}

bool HaulForm::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn)
            formhelpers::selectAllLater(box);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The box is read as Enter leaves it: a text that is no number
                // is refused there, naming the box, which keeps the focus.
                const auto field = std::find_if(fields_.begin(), fields_.end(),
                                                [box](const auto& f) { return f.first == box; });
                if (field != fields_.end() && !numberbox::read(prompter_, box, field->second))
                    return true;
                const auto action = enterActions_.find(watched);
                if (action != enterActions_.end())
                    action->second();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HaulForm::showEvent(QShowEvent* event)
{
    formhelpers::fitTitle(this);
    QDialog::showEvent(event);
    formhelpers::centre(this);
}
