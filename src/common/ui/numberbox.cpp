/*
 * Turns the text of number boxes into values, or into a refusal the user sees. Single reads go
 * through taken(), which passes a refusal on to refuse(). The list functions build on read() and
 * stop at the first bad box. Pending keeps refusals silently while the user types, until its own
 * refuse() tells the first one.
 */
#include "common/ui/numberbox.h"

#include "common/prompter.h"
#include "common/ui/formhelpers.h"

#include <QLineEdit>

namespace numberbox {
namespace {

std::optional<double> taken(Prompter& prompter, QLineEdit* box, const num::Typed& typed)
{
    if (typed)
        return typed.value;
    refuse(prompter, box, typed.refusal);
    return std::nullopt;
}

} // namespace

void refuse(Prompter& prompter, QLineEdit* box, const QString& refusal)
{
    prompter.message(refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
    box->setFocus();
    formhelpers::selectAllLater(box);
}

std::optional<double> read(Prompter& prompter, QLineEdit* box, const num::Field& field)
{
    return taken(prompter, box, num::readTyped(box->text(), field));
}

bool readShown(Prompter& prompter, const QWidget* window,
               const std::vector<std::pair<QLineEdit*, num::Field>>& boxes)
{
    for (const auto& [box, field] : boxes) {
        if (box->isVisibleTo(window) && box->isEnabled() && !read(prompter, box, field))
            return false;
    }
    return true;
}

bool takeShown(Prompter& prompter, const QWidget* window,
               const std::vector<std::pair<QLineEdit*, num::Field>>& boxes)
{
    // Every box is checked before one is rewritten, so a refusal leaves all the texts as typed.
    if (!readShown(prompter, window, boxes))
        return false;
    for (const auto& [box, field] : boxes) {
        if (!box->isVisibleTo(window) || !box->isEnabled())
            continue;
        const QString read = num::asciiNumberText(box->text()).trimmed();
        // Setting an equal text would still move the cursor.
        if (read != box->text())
            box->setText(read);
    }
    return true;
}

std::optional<double> readKept(Prompter& prompter, QLineEdit* box, const QString& shownText, double stored,
                               const num::Field& field)
{
    return taken(prompter, box, num::readKept(box->text(), shownText, stored, field));
}

std::optional<double> Pending::typed(QLineEdit* box, const QString& text, const num::Field& field)
{
    // Dropping the old entry first keeps at most one refusal per box; a box refused again moves to
    // the end of the list.
    clear(box);
    const num::Typed read = num::readTyped(text, field);
    if (read)
        return read.value;
    refusals_.emplace_back(box, read.refusal);
    return std::nullopt;
}

void Pending::clear(QLineEdit* box)
{
    std::erase_if(refusals_, [box](const auto& r) { return r.first == box; });
}

bool Pending::refuse(Prompter& prompter) const
{
    if (refusals_.empty())
        return false;
    // The qualifier is needed: inside the class, the member refuse() hides the free function.
    numberbox::refuse(prompter, refusals_.front().first, refusals_.front().second);
    return true;
}

} // namespace numberbox
