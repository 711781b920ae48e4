#pragma once

#include "estimate/quotabooks.h"

#include <QDialog>

#include <optional>

struct AppSettings;
struct TaskState;
class Prompter;
class QLineEdit;

// "定额号输入": asks for the number of one quota whose lines are to be taken
// over. The number is typed (whole numbers only) or picked with "&S.选择" in
// the finder of the book; OK checks it and the dialog closes with it as its
// result. What is done with the quota is the opener's business.
class QuotaNumberDialog : public QDialog {
    Q_OBJECT
public:
    // SrcQuotaNo: the number accepted by OK (0 until then).
    int number() const { return number_; }
    // Puts a number into Text1, as a finder's choice does.
    void setNumberText(const QString& text);

protected:
    QuotaNumberDialog(AppSettings& settings, TaskState& task, Prompter& prompter, QWidget* parent);

    // "&S.选择": the finder of the book; the number it hands back, if any.
    virtual std::optional<QString> choose() = 0;
    // Checks beyond a number other than 0; false keeps the dialog open.
    virtual bool acceptable(int number) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    AppSettings& settings_;
    TaskState& task_;
    Prompter& prompter_;

private:
    void confirm();

    QLineEdit* text1_ = nullptr;
    int number_ = 0;
};

// The quota number of a temporary table taken from the hydraulic-works book.
// OK refuses a number that the book has no quota for ("没有定额号！") and
// keeps the dialog open, so the estimator can correct it.
class dehinp : public QuotaNumberDialog {
    Q_OBJECT
public:
    dehinp(AppSettings& settings, TaskState& task, Prompter& prompter, entry::QuotaBook book,
           QWidget* parent = nullptr);

protected:
    std::optional<QString> choose() override;
    bool acceptable(int number) override;

private:
    entry::QuotaBook book_;
};

// The source quota of a new self-compiled quota: a quota of the hydraulic-works
// (SelfQuotaMode 1), reference (3) or related (4) book. OK hands the number on
// to the self-compiled quota editor, which reports a quota it cannot find.
class dehinp1 : public QuotaNumberDialog {
    Q_OBJECT
public:
    dehinp1(AppSettings& settings, TaskState& task, Prompter& prompter, const entry::QuotaBooks& books,
            int selfQuotaMode, QWidget* parent = nullptr);

    // The book the mode reads: 3 the reference book, 4 the related book,
    // otherwise the hydraulic-works book.
    static entry::QuotaSource sourceFor(int selfQuotaMode);

protected:
    std::optional<QString> choose() override;
    bool acceptable(int) override { return true; }

private:
    const entry::QuotaBooks& books_;
    int mode_ = 0;
};
