#pragma once

#include "common/status.h"
#include "estimate/editorline.h"
#include "estimate/editorsources.h"

#include <QString>

#include <optional>

struct AppSettings;
class Prompter;

// The pricing of a line whose code the user typed in the table editor's code
// box (an add, an insert or a replacement): the code checked and normalised,
// then the line's three prices from its library, the unit-price file and the
// shift-cost library, with the offshore factor where the line carries it.
// Every question and message goes through the prompter.
namespace editor {

// A typed code the libraries hold: normalised, with its row and its library.
struct TypedCode {
    QString code;
    ResourceInfo info;
    Library library = Library::BasePrice;
};

// The code box's text checked: "60" and "70" codes padded to the code's form
// (refused when they cannot be), "BJ" codes read from the supplementary
// machines, other "B" codes from the supplementary materials, any other code
// padded and read from the base-price library. `codeText` takes the padded
// form. A code no library holds is refused; a refusal or a read failure is
// told and gives nullopt.
std::optional<TypedCode> checkTypedCode(QString& codeText, const EditorSources& sources, Prompter& prompter);

// Where the line whose code was typed stands.
struct TypedLineContext {
    const AppSettings& settings;
    const EditorSources& sources;
    Prompter& prompter;
    bool replacing = false;     // it replaces a line (else it is added or inserted)
    bool offshoreTable = false; // the table is an offshore one (dejg.wh = 1)
};

// The three prices of `line`, which takes `typed` as its code. A supplementary
// code takes its library's base price and the unit-price file's market and
// comparison price. A replacement keeps the replaced line's offshore mark:
// an offshore line takes all three times its factor, a ship or machine of
// groups 1 to 10 its shift prices. An added or inserted ship takes its shift
// prices and labour its unit prices, each times the factor of an offshore
// table (labour's market and comparison price to the cent), the line marked
// offshore with the factor as its note. A price the unit-price file lacks is
// asked as quota entry asks it; Cancel gives entry::PriceInputCancelled().
Status priceTypedLine(EditorLine& line, const TypedCode& typed, const TypedLineContext& context);

} // namespace editor
