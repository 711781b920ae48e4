#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The concrete choice that several coefficient dialogs share: a list of mix
// families, the grades of the chosen family as the base-price library holds
// them (`nhcl` rows whose code begins with the family prefix, in code order),
// and the mix code of the chosen grade, which replaces the quota's line 2.
//
// The code is the chosen row's own `clbh`, so a library whose grades are not
// numbered 1, 2, 3 ... without gaps still gets the grade the user picked.
namespace adjust {

struct ConcreteFamily {
    QString text;   // the list text
    QString prefix; // the first six characters of its mix codes ("26-  9")
};

// The twenty families in list order (family number = position + 1).
const std::vector<ConcreteFamily>& concreteFamilies();
// The two underwater families (positions 8 and 9 of the full list).
const std::vector<ConcreteFamily>& underwaterFamilies();

struct GradeRow {
    QString code; // nhcl.clbh
    QString text; // nhcl.clsm, the grade description ("C30,F250")
};

// The grade rows of a family prefix, ordered by code.
Result<std::vector<GradeRow>> gradeRows(const QSqlDatabase& basePrice, const QString& prefix);

class ConcreteChoice {
public:
    ConcreteChoice(QSqlDatabase basePrice, std::vector<ConcreteFamily> families);

    const std::vector<ConcreteFamily>& families() const { return families_; }
    const std::vector<GradeRow>& grades() const { return grades_; }
    int family() const { return family_; } // -1: none
    int grade() const { return grade_; }   // -1: none

    // A click on a family: its grades are listed and no grade is chosen, so
    // that no code of the family left behind can reach line 2 unseen.
    Status selectFamily(int index);
    // A click on a grade of the listed family.
    void selectGrade(int index);
    // Opens on the mix `code`: its family and, in it, the row of that code.
    // Fails when the code is no mix of the listed families or the library
    // lacks that grade.
    Status preselect(const QString& code);

    // The chosen mix code; empty until a grade is chosen.
    QString chosenCode() const;
    // The chosen grade's description; empty until a grade is chosen.
    QString gradeText() const;

private:
    QSqlDatabase basePrice_;
    std::vector<ConcreteFamily> families_;
    std::vector<GradeRow> grades_;
    int family_ = -1;
    int grade_ = -1;
};

// The short grade note of the concrete and rebar dialogs: "," and the grade
// (characters 1-3 of the description), followed by the frost grade
// (characters 5-8) when the description holds an upper-case "F".
QString shortGradeNote(const QString& gradeText);

// The refusal when OK would write line 2 without a chosen grade: a check of
// what the user chose, told as a plain warning, not as a failure.
Status noGradeChosen();
bool isNoGradeChosen(const Status& status);

} // namespace adjust
