#pragma once

#include "libraries/resourcelookup.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

struct AppSettings;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The resource-code lookup "工料机编号查询": the user finds a labour, material,
// ship or machine code by type, group or name, in the caller's base-price
// library or in the supplementary library, and "&F.返回" (or a double-click on
// an item) hands it back; "&X.取消" hands nothing back. In the supplementary
// categories "&A.增加补充料机" adds an item and lists it. The caller passes
// its own libraries and reads chosenCode() after exec().
//
// Controls: glcx, cjcx, bcgl, bccj (categories), Label2, gljlx (types),
// gljmctxt (name search), gljbh (the chosen code), Grid1, mccx, fhbh, bc_add,
// FH_cmd, QX_cmd.
class gljcxbh : public QDialog {
    Q_OBJECT
public:
    // Who the lookup serves. The estimate editors get all four categories,
    // "&G.工料(定额)" chosen at the start and the add button. The mix forms
    // (the window "gljcxbh2") get the two labour-and-material categories,
    // none chosen at the start, no add button, a narrower grid and at most
    // 299 matches of a quota name search; "&F.返回" hands a code back only
    // when an item row is current. The grid variant ("gljcxbh1", which no
    // window opens yet) lists under a labour or material type the names of
    // its items and under the mix type the mix families, each opened by a
    // double-click into its items.
    enum class Profile { Estimate, MixForm, GridVariant };

    gljcxbh(AppSettings& state, Prompter& prompter, QSqlDatabase basePrice, QSqlDatabase suppLib,
            QWidget* parent = nullptr, Profile profile = Profile::Estimate);
    ~gljcxbh() override;

    // Opens the type library; a failure is reported and false returned.
    bool load();

    // After the window closed: the code handed back (possibly empty, when
    // nothing was chosen), or nothing after "&X.取消".
    std::optional<QString> chosenCode() const { return chosen_; }

    // The lookup opened modally and left: chosenCode(), or nothing when the
    // type library could not be opened (told).
    static std::optional<QString> pick(AppSettings& state, Prompter& prompter, QSqlDatabase basePrice,
                                       QSqlDatabase suppLib, QWidget* parent = nullptr);
    // The same over the self-compiled quota editor: there the material add
    // dialog stays open after a save (it is left with "&X.取消"), so that
    // several materials can be made for the quota in one go.
    static std::optional<QString> pickForSelfQuota(AppSettings& state, Prompter& prompter, QSqlDatabase basePrice,
                                                   QSqlDatabase suppLib, QWidget* parent = nullptr);

    // What the user's clicks run (tests call these).
    void chooseCategory(lookup::Category category);
    void chooseType(int position);
    void doubleClickRow(int row);
    void search(const QString& text);
    void returnCode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class ListState { Nothing, Groups, Items, Names, Families };

    void buildControls();
    void activate();
    void listItems(const Result<lookup::Listing<lookup::Item>>& items);
    void listGroups(const lookup::Listing<lookup::Group>& groups);
    void listNames(const QStringList& names);
    void fillTypes(const Result<std::vector<lookup::TypeEntry>>& types);
    void rowChanged(int row);
    void addItem();
    void setSearch(bool on);
    lookup::Category category() const;
    void report(const Status& failure);

    AppSettings& state_;
    Prompter& prompter_;
    QSqlDatabase basePrice_;
    QSqlDatabase suppLib_;
    std::optional<lookup::ResourceLookup> finder_;
    std::optional<QString> chosen_;
    ListState listState_ = ListState::Nothing;
    bool keepAddOpen_ = false;
    Profile profile_ = Profile::Estimate;
    QStringList rowCodes_;
    QStringList groupCodes_;
    std::vector<int> typeNumbers_;

    QRadioButton* glcx_ = nullptr;
    QRadioButton* cjcx_ = nullptr;
    QRadioButton* bcgl_ = nullptr;
    QRadioButton* bccj_ = nullptr;
    QLabel* label2_ = nullptr;
    QComboBox* gljlx_ = nullptr;
    QLineEdit* gljmctxt_ = nullptr;
    QLabel* gljbh_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QCheckBox* mccx_ = nullptr;
    QCheckBox* fhbh_ = nullptr;
    QPushButton* bcAdd_ = nullptr;
    QPushButton* fhCmd_ = nullptr;
    QPushButton* qxCmd_ = nullptr;
};
