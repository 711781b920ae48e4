#pragma once

#include "common/numtext.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class Prompter;
class QLineEdit;
class QWidget;

// Reading the number a window's box holds, by the box's num::Field. Every
// window reads its number boxes through these when the box is left or its
// OK is pressed: the number exactly as typed, or the refusal, which names
// the box, told to the user (a warning); the box then takes the focus with
// its text selected, and nothing is read.
namespace numberbox {

std::optional<double> read(Prompter& prompter, QLineEdit* box, const num::Field& field);

// Every box of `boxes` that `window` shows and enables, read by its field in
// order: false after the first refusal (told, the focus on its box).
bool readShown(Prompter& prompter, const QWidget* window,
               const std::vector<std::pair<QLineEdit*, num::Field>>& boxes);

// readShown(), and then each box read holds its number as it was read:
// full-width digits, points and signs as ASCII, no blanks around it ("７5 "
// becomes "75"). A window that passes its boxes' texts on to be priced,
// named or noted passes the number the box was read as, never a text that
// another reading would take for another number.
bool takeShown(Prompter& prompter, const QWidget* window,
               const std::vector<std::pair<QLineEdit*, num::Field>>& boxes);

// A box that shows a stored value rounded for the eye: while it holds the
// text it was shown with, the stored value (num::readKept).
std::optional<double> readKept(Prompter& prompter, QLineEdit* box, const QString& shownText, double stored,
                               const num::Field& field);

// Tells a refusal as read() does, with the focus on the box.
void refuse(Prompter& prompter, QLineEdit* box, const QString& refusal);

// The refusals of boxes whose numbers a window takes as they are typed (the
// rate boxes of a rule, a consumption): a box whose text is refused holds
// its refusal here until it holds a number again, and what leaves the box's
// numbers behind (OK, another category, the return button) is refused while
// a refusal stands.
class Pending {
public:
    // Reads `text` by `field`: the number, or nothing while the refusal is
    // kept for the box.
    std::optional<double> typed(QLineEdit* box, const QString& text, const num::Field& field);
    // The box was refilled by the window: whatever it held is gone.
    void clear(QLineEdit* box);
    void clearAll() { refusals_.clear(); }
    bool empty() const { return refusals_.empty(); }
    // Tells the first standing refusal, with the focus on its box; false
    // when none stands.
    bool refuse(Prompter& prompter) const;

private:
    std::vector<std::pair<QLineEdit*, QString>> refusals_;
};

} // namespace numberbox
