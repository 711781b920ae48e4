#pragma once

#include "common/status.h"
#include "project/resultfile.h"

#include <QString>

struct AppSettings;
struct OpenProject;

// Creating a project from the new-project window: the checks of its boxes and
// the creation of the result file, the region's unit-price file and the open
// project. No widgets; the window shows the messages and asks the questions.
namespace newproject {

// The header boxes that the new-project window and the project header window
// both have, with the same checks at OK.
struct HeaderBoxes {
    QString code;       // dm
    QString name;       // mc
    QString unit;       // jldw
    QString quantity;   // gcjlsl
    QString compiledBy; // bzr
    QString reviewer;   // jhr
    QString date;       // bzrqtxt
    QString region;     // djdq

    friend bool operator==(const HeaderBoxes&, const HeaderBoxes&) = default;
};

// How a writer of the header takes the boxes' texts. The code is always
// trimmed (it names the file), and so is the date; the rest differs by
// writer, as files written by each have always held it:
//   Created  a new project: the name and the two people trimmed, the unit
//            as typed;
//   Edited   the header window: the name, the unit and the two people as
//            typed, so a header its window shows from the file and saves
//            untouched is written back as the file held it;
//   Merged   the merge into a new file: every text trimmed.
enum class BoxTexts { Created, Edited, Merged };

// The header fields the boxes give (code, name, unit, quantity, compiled by,
// reviewer, date, region) set in `header` from boxes that passed their
// checks; the other fields (kind, class, offshore, the analysis flag) stay
// as they are.
void takeBoxes(ProjectHeader& header, const HeaderBoxes& boxes, BoxTexts texts);

// The texts and choices of the new-project window's boxes at OK.
struct Entries : HeaderBoxes {
    int worksClassIndex = 0; // Combo1: 0..3 for classes 1..4
    bool offshore = false;   // Combo2: "2.外海"
    int kindIndex = 0;       // gyscombo: 0 概算, 1 预算
};

// The checks of OK, in their order; the first that fails ends the click.
enum class Refusal {
    None,
    NoCode,      // "请输入工程代码！"
    CodeTooLong, // "代码长度不能超过10"
    BadCode,     // a forbidden character or ".." (pasted text passes the key filter)
    LeadingDot,  // "." in front: the file would be hidden from the list
    NoRegion,    // "请输入单价地区号！"
    BadRegion,   // not a whole number 0..255
    BadQuantity, // the works quantity refused by resultfile::worksQuantityField()
};
Refusal check(const HeaderBoxes& entries);
QString refusalText(Refusal refusal, const HeaderBoxes& entries);
// The box that takes the focus after a refusal: "dm", "djdq" or "gcjlsl".
const char* refusalFocus(Refusal refusal);

inline const QString kBadCodeChars =
    QStringLiteral("工程代号中不能包括空格、?、*、/、\\、:、;、<和>字符！");
inline const QString kCodeTooLong = QStringLiteral("代码长度不能超过10");
inline const QString kLeadingDot = QStringLiteral("工程代号不能以“.”开头！");
// The refusal text of a code that resultfile::isValidCode refuses.
QString badCodeText(const QString& code);
inline const QString kAskOverwrite = QStringLiteral("工作目录中已有相同的工程文件！是否覆盖？");
// The new-project window in a folder without region files: the project is
// made all the same, with the region file made from the template.
inline const QString kNoPriceFiles =
    QStringLiteral("工作目录中无单价文件！\n确定建立工程时，程序将按所填的单价地区从模板zqjgk.mdb建立该地区的单价文件"
                   "（如dj0.djk），其中为模板的单价，可在“库管理”的“单价库”中修改。");
inline const QString kRootFolder = QStringLiteral("工作目录不能为根目录！请选择或创建子目录！");

// A character the code box refuses as it is typed.
bool isForbiddenCodeChar(QChar c);

// Whether the working folder lists a result file of this code (names compared
// as the folder gives them, case included).
bool resultFileExists(const QString& workDir, const QString& code);

// The info row the entries give (the entries passed check()).
ProjectHeader header(const Entries& entries);

// Creation: EstimateKind from the kind box; the region's unit-price file from
// zqjgk.mdb when it has none (djbh = region, no description); the result file
// from user.dat with its info row, replacing a file of that name only once the
// new one is complete; then ProjectPath, RegionNo, PriceLibPath and
// OffshoreWorks, and the project open as filetasks::kProjectDb. Every database
// is closed first. On failure the working folder keeps every result file as it
// was and nothing is open.
Status create(AppSettings& state, OpenProject& open, const Entries& entries);

} // namespace newproject
