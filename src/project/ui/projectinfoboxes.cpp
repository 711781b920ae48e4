/*
 * Creates the eight project fields directly on a caller's window and hands that window the pieces
 * to lay them out, watch them and move the focus between them. The constructor makes the boxes as
 * children of the parent, addRows puts them into a grid, and watch installs an event filter on
 * them. That filter is expected to pass its events to handle together with a chain such as the one
 * from enterChain. The class is no widget itself: the parent window owns the boxes, so their
 * pointers are valid only while it lives.
 */
#include "project/ui/projectinfoboxes.h"

#include "common/prompter.h"
#include "common/textlimits.h"
#include "common/ui/formhelpers.h"
#include "project/newproject.h"

#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

ProjectInfoBoxes::ProjectInfoBoxes(QWidget* parent, Prompter& prompter) : parent_(parent), prompter_(prompter)
{
    using formhelpers::box;
    dm = box("dm", parent);
    mc = box("mc", parent);
    jldw = box("jldw", parent);
    gcjlsl = box("gcjlsl", parent);
    gcjlsl->setText(QStringLiteral("1"));
    bzr = box("bzr", parent);
    jhr = box("jhr", parent);
    bzrqtxt = box("bzrqtxt", parent);
    formhelpers::limitWidth(mc, textlimits::kProjectName);
    formhelpers::limitWidth(jldw, textlimits::kUnit);
    formhelpers::limitWidth(bzr, textlimits::kPersonName);
    formhelpers::limitWidth(jhr, textlimits::kPersonName);
    formhelpers::limitWidth(bzrqtxt, textlimits::kDate);
    djdq = new QComboBox(parent);
    djdq->setObjectName(QStringLiteral("djdq"));
    djdq->setEditable(true);
    djdq->setInsertPolicy(QComboBox::NoInsert);
    // The quantity is read as typed when the window is confirmed, where a
    // text that is no quantity (0 among them) is refused naming the box.
}

QWidget* ProjectInfoBoxes::named(const char* objectName) const
{
    for (QWidget* box : std::initializer_list<QWidget*>{dm, gcjlsl, djdq}) {
        if (box->objectName() == QLatin1String(objectName))
            return box;
    }
    return dm;
}

int ProjectInfoBoxes::addRows(QGridLayout* grid, int row, int fieldColumns) const
{
    const std::pair<const char*, QString> captions[] = {
        {"Label1", QStringLiteral(" 工程代号:")},     {"Label2", QStringLiteral("工程名称：")},
        {"Label3", QStringLiteral("工程计量单位：")}, {"Label4", QStringLiteral("工程计量数量：")},
        {"Label5", QStringLiteral(" 编制人：")},      {"Label6", QStringLiteral("  校核人：")},
        {"Label7", QStringLiteral("编制日期：")},     {"Label8", QStringLiteral("  单价库：")},
    };
    // Same order as the captions, since one index picks both: i = 3 puts Label4 beside gcjlsl.
    QWidget* const fields[] = {dm, mc, jldw, gcjlsl, bzr, jhr, bzrqtxt, djdq};
    for (size_t i = 0; i < std::size(fields); ++i) {
        grid->addWidget(formhelpers::label(captions[i].first, captions[i].second, parent_), row, 0, Qt::AlignRight);
        grid->addWidget(fields[i], row, 1, 1, fieldColumns);
        ++row;
    }
    return row;
}

void ProjectInfoBoxes::watch(QObject* filter) const
{
    for (QWidget* w : std::initializer_list<QWidget*>{dm, mc, jldw, gcjlsl, bzr, jhr, bzrqtxt, djdq})
        w->installEventFilter(filter);
    // Typing in an editable combo box goes to its inner line edit, so a filter on the combo alone
    // would miss those keys.
    if (djdq->lineEdit())
        djdq->lineEdit()->installEventFilter(filter);
}

ProjectInfoBoxes::EnterChain ProjectInfoBoxes::enterChain() const
{
    return {{dm, mc}, {mc, jldw}, {jldw, gcjlsl}, {gcjlsl, bzr}, {bzr, jhr}, {jhr, bzrqtxt}, {bzrqtxt, djdq}};
}

bool ProjectInfoBoxes::handle(QObject* watched, QEvent* event, const EnterChain& chain) const
{
    // Ten characters pass and eleven bring the warning. False is returned either way, so the box
    // still handles its own loss of focus.
    if (event->type() == QEvent::FocusOut && watched == dm) {
        if (dm->text().size() > 10)
            prompter_.message(newproject::kCodeTooLong, Prompter::Buttons::Ok);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // The chain names the combo box while the key arrives from its inner line edit, so the sender
    // is mapped back before the search.
    QObject* from = (djdq->lineEdit() && watched == djdq->lineEdit()) ? djdq : watched;
    for (const auto& [source, target] : chain) {
        if (source == from) {
            target->setFocus();
            return true;
        }
    }
    return false;
}

bool swallowEscAndEnter(QDialog* window, QKeyEvent* event)
{
    // After a true result the caller should not pass the event on to QDialog, whose own handling
    // would act on the key again.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        window->reject();
        return true;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return true;
    }
    return false;
}
