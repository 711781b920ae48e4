/*
 * Keeps a fixed list of mix families, reads a family's grades from the base-price library and
 * tracks the choice as two indices. selectFamily loads the grades, selectGrade or preselect points
 * at one of them, and chosenCode and gradeText read through that index. Because grade_ indexes
 * grades_, any reload of the grades has to reset it. The free functions at the end format the
 * grade for the item name and build and recognise the refusal for a missing grade.
 */
#include "adjust/concrete.h"

#include "common/database.h"
#include "estimate/basepricestore.h"

#include <QSqlQuery>

namespace adjust {

const std::vector<ConcreteFamily>& concreteFamilies()
{
    // The order is part of the contract, since underwaterFamilies picks positions 8 and 9. Numbers
    // are padded to three characters, so that "26-  9" and "26- 10" both have the six characters
    // preselect compares.
    static const std::vector<ConcreteFamily> families = {
        {QStringLiteral("普通半干硬性碎石砼（现浇）"), QStringLiteral("26-  1")},
        {QStringLiteral("普通半干硬性卵石砼（现浇）"), QStringLiteral("26-  2")},
        {QStringLiteral("抗冻半干硬性碎石砼（现浇）"), QStringLiteral("26-  3")},
        {QStringLiteral("抗冻半干硬性卵石砼（现浇）"), QStringLiteral("26-  4")},
        {QStringLiteral("普通泵送碎石砼（现浇）"), QStringLiteral("26-  5")},
        {QStringLiteral("普通泵送卵石砼（现浇）"), QStringLiteral("26-  6")},
        {QStringLiteral("抗冻泵送碎石砼（现浇）"), QStringLiteral("26-  7")},
        {QStringLiteral("抗冻泵送卵石砼（现浇）"), QStringLiteral("26-  8")},
        {QStringLiteral("水下灌注碎石砼"), QStringLiteral("26-  9")},
        {QStringLiteral("水下灌注卵石砼"), QStringLiteral("26- 10")},
        {QStringLiteral("高强砼（现浇）"), QStringLiteral("26- 11")},
        {QStringLiteral("普通半干硬性碎石砼（预制）"), QStringLiteral("26- 12")},
        {QStringLiteral("普通半干硬性卵石砼（预制）"), QStringLiteral("26- 13")},
        {QStringLiteral("抗冻半干硬性碎石砼（预制）"), QStringLiteral("26- 14")},
        {QStringLiteral("抗冻半干硬性卵石砼（预制）"), QStringLiteral("26- 15")},
        {QStringLiteral("普通泵送碎石砼（预制）"), QStringLiteral("26- 16")},
        {QStringLiteral("普通泵送卵石砼（预制）"), QStringLiteral("26- 17")},
        {QStringLiteral("抗冻泵送碎石砼（预制）"), QStringLiteral("26- 18")},
        {QStringLiteral("抗冻泵送卵石砼（预制）"), QStringLiteral("26- 19")},
        {QStringLiteral("高强砼（预制）"), QStringLiteral("26- 20")},
    };
    return families;
}

const std::vector<ConcreteFamily>& underwaterFamilies()
{
    // Calling concreteFamilies() here builds that list first if needed, so the two statics have no
    // initialisation order to watch.
    static const std::vector<ConcreteFamily> families = {concreteFamilies()[8], concreteFamilies()[9]};
    return families;
}

Result<std::vector<GradeRow>> gradeRows(const QSqlDatabase& basePrice, const QString& prefix)
{
    std::vector<GradeRow> grades;
    Status read = basepricestore::Store(basePrice, QStringLiteral("读混凝土标号"))
                      .inGroups({prefix}, basepricestore::Order::Code, [&grades](const basepricestore::Row& row) {
                          grades.push_back({row.clbh, row.clsm.toString()});
                          return true;
                      });
    // On a failed read the rows gathered so far are dropped and only the status goes back.
    if (!read.ok())
        return read;
    return grades;
}

ConcreteChoice::ConcreteChoice(QSqlDatabase basePrice, std::vector<ConcreteFamily> families)
    : basePrice_(std::move(basePrice)), families_(std::move(families))
{
}

Status ConcreteChoice::selectFamily(int index)
{
    // Reset before the range check and the read, so that a bad index or a failed read leaves
    // nothing chosen.
    grades_.clear();
    grade_ = -1;
    family_ = -1;
    // An index outside the list, such as -1, means deselection and is no error.
    if (index < 0 || index >= static_cast<int>(families_.size()))
        return Status::success();
    Result<std::vector<GradeRow>> grades = gradeRows(basePrice_, families_[static_cast<size_t>(index)].prefix);
    if (!grades.ok())
        return grades.status();
    // Set only after the read succeeded, so a family other than -1 has its own rows in grades_.
    family_ = index;
    grades_ = std::move(*grades);
    return Status::success();
}

void ConcreteChoice::selectGrade(int index)
{
    // Any index outside the loaded rows becomes -1, which lets chosenCode and gradeText index
    // without a range check.
    grade_ = index >= 0 && index < static_cast<int>(grades_.size()) ? index : -1;
}

Status ConcreteChoice::preselect(const QString& code)
{
    // The comparison is exact, padding spaces included.
    const QString prefix = code.left(6);
    for (int f = 0; f < static_cast<int>(families_.size()); ++f) {
        if (families_[static_cast<size_t>(f)].prefix != prefix)
            continue;
        Status status = selectFamily(f);
        if (!status.ok())
            return status;
        for (int g = 0; g < static_cast<int>(grades_.size()); ++g) {
            if (grades_[static_cast<size_t>(g)].code == code) {
                grade_ = g;
                return Status::success();
            }
        }
        // The family stays selected here with its grades listed, but without a chosen grade.
        return Status::failure(QStringLiteral("选择混凝土"), QStringLiteral("nhcl 中没有 %1").arg(code))
            .withUserText(QStringLiteral("基价库中没有混凝土“%1”，不能选择混凝土。").arg(code));
    }
    // No prefix matched, so selectFamily never ran and the previous choice is still in place.
    return Status::failure(QStringLiteral("选择混凝土"), QStringLiteral("第2行 %1 不属于所列混凝土").arg(code))
        .withUserText(QStringLiteral("定额第2行“%1”不是所列的混凝土，不能选择混凝土。").arg(code));
}

QString ConcreteChoice::chosenCode() const
{
    return grade_ < 0 ? QString() : grades_[static_cast<size_t>(grade_)].code;
}

QString ConcreteChoice::gradeText() const
{
    return grade_ < 0 ? QString() : grades_[static_cast<size_t>(grade_)].text;
}

QString shortGradeNote(const QString& gradeText)
{
    // "C30,F250" gives ",C30F250": characters 1-3, then four from index 4, which skips the inner
    // comma. "C30" gives ",C30".
    QString note = QStringLiteral(",") + gradeText.left(3);
    if (gradeText.contains(QLatin1Char('F')))
        note += gradeText.mid(4, 4);
    return note;
}

namespace {
// preselect uses the same operation text for its failures, so isNoGradeChosen needs the message as
// well to tell them apart.
const QString kChoiceOperation = QStringLiteral("选择混凝土");
const QString kNoGrade = QStringLiteral("没有选择标号");
} // namespace

Status noGradeChosen()
{
    return Status::failure(kChoiceOperation, kNoGrade).withUserText(QStringLiteral("请选择混凝土标号！"));
}

bool isNoGradeChosen(const Status& status)
{
    return !status.ok() && status.operation() == kChoiceOperation && status.message() == kNoGrade;
}

} // namespace adjust
