#pragma once

#include "adjust/haulentry.h"
#include "adjust/haulrule.h"
#include "adjust/ui/haulform.h"
#include "common/status.h"
#include "estimate/quotabooks.h"

#include <QSqlDatabase>

#include <optional>

class QComboBox;

namespace entry {
class EntryBuffer;
}

// The haul dialogs of quota entry. Each edits the entry buffer in place when
// it is confirmed (and only then: a failed confirmation is reported, changes
// nothing and leaves the dialog open); closing it by its frame changes
// nothing. The chapter rules show them through the functions at the end.

// "输入运矩": the generic haul dialog. Enter in the box confirms.
class yjsr : public HaulForm {
    Q_OBJECT
public:
    yjsr(entry::EntryBuffer& buffer, const haul::HaulRule& rule, Prompter& prompter, QWidget* parent = nullptr);
    void confirm(); // Command1 "&F.返回"

private:
    entry::EntryBuffer& buffer_;
    haul::HaulRule rule_;
    QLineEdit* distance_;
};

// "输入运矩" with the box "长江干线": the trunk-line haul dialog. Enter in the
// box confirms, as in the generic dialog.
class xsxz303 : public HaulForm {
    Q_OBJECT
public:
    xsxz303(entry::EntryBuffer& buffer, const haul::HaulRule& rule, Prompter& prompter, QWidget* parent = nullptr);
    void confirm();

private:
    entry::EntryBuffer& buffer_;
    haul::HaulRule rule_;
    QLineEdit* distance_;
    QCheckBox* trunkLine_;
};

// "输入运矩": water and land haul of quotas 3524..3531 (not 3528).
class xsxz306 : public HaulForm {
    Q_OBJECT
public:
    xsxz306(entry::EntryBuffer& buffer, Prompter& prompter, QWidget* parent = nullptr);
    void confirm();

private:
    entry::EntryBuffer& buffer_;
    QLineEdit* water_;
    QLineEdit* land_;
    QCheckBox* trunkLine_;
};

// "输入运矩": round-trip towing and haul (xsxz305), or towing by member weight
// (xsxz3051, with the weight list Combo1).
class TowingForm : public HaulForm {
    Q_OBJECT
public:
    void confirm();

protected:
    enum class Kind { RoundTrip, ByWeight };
    TowingForm(Kind kind, entry::EntryBuffer& buffer, const entry::QuotaBook& book,
               const std::optional<haul::HaulRule>& rule, Prompter& prompter, QWidget* parent);

private:
    Kind kind_;
    entry::EntryBuffer& buffer_;
    entry::QuotaBook book_;
    std::optional<haul::HaulRule> rule_;
    QLineEdit* distance_;
    QLineEdit* towing_;
    QCheckBox* roundTrip_;
    QCheckBox* trunkLine_;
    QComboBox* weight_ = nullptr;
};

class xsxz305 : public TowingForm {
    Q_OBJECT
public:
    xsxz305(entry::EntryBuffer& buffer, const entry::QuotaBook& book, const std::optional<haul::HaulRule>& rule,
            Prompter& prompter, QWidget* parent = nullptr)
        : TowingForm(Kind::RoundTrip, buffer, book, rule, prompter, parent) {}
};

class xsxz3051 : public TowingForm {
    Q_OBJECT
public:
    xsxz3051(entry::EntryBuffer& buffer, const entry::QuotaBook& book, const std::optional<haul::HaulRule>& rule,
             Prompter& prompter, QWidget* parent = nullptr)
        : TowingForm(Kind::ByWeight, buffer, book, rule, prompter, parent) {}
};

// The dialogs as the chapter rules show them, modally, for the quota in the
// buffer (buffer.curQuotaNo), with the rule read from `quotaBook` (the book
// of the entry). A failure to open (a quota that has no haul rule, a rule
// that cannot be read) is returned for the caller to report; everything
// after that is reported by the dialog itself.
namespace hauldialogs {
Status showYjsr(entry::EntryBuffer& buffer, const QSqlDatabase& quotaBook, Prompter& prompter, QWidget* parent);
Status showXsxz303(entry::EntryBuffer& buffer, const QSqlDatabase& quotaBook, Prompter& prompter, QWidget* parent);
Status showXsxz306(entry::EntryBuffer& buffer, Prompter& prompter, QWidget* parent);
Status showXsxz305(entry::EntryBuffer& buffer, const QSqlDatabase& quotaBook, Prompter& prompter, QWidget* parent);
Status showXsxz3051(entry::EntryBuffer& buffer, const QSqlDatabase& quotaBook, Prompter& prompter, QWidget* parent);
} // namespace hauldialogs
