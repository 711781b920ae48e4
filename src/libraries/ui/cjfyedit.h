#pragma once

#include "common/status.h"
#include "libraries/regionprices.h"

#include <QDialog>
#include <QString>

#include <array>

struct AppSettings;
class Prompter;
class QLineEdit;
class QPushButton;

// "船机单价维护": the market and comparison prices of the eleven shift inputs
// of one region file, beside their fixed base prices (shown only). OK stores
// the prices as typed (a box left as shown keeps its stored price) and recomputes the shift prices of the file's ships and
// machinery, all in one transaction, then shows "价格修改完毕！".
//
// Controls: jj1.. (base texts, locked), scj1..scj11 (market), bxj1..bxj11
// (comparison), Command1 (OK), Command2 (cancel). Enter moves down a column;
// it stays in the last row.
class cjfyEdit : public QDialog {
    Q_OBJECT
public:
    cjfyEdit(AppSettings& state, Prompter& prompter, const QString& priceFile, QWidget* parent = nullptr);

    // Reads the eleven inputs' prices into the boxes. OK stays disabled until
    // this has succeeded, so boxes the file did not fill are never stored.
    Status load();
    // "&O.确 定".
    void save();

    QLineEdit* marketBox(int row) const { return market_[static_cast<size_t>(row)]; }
    QLineEdit* comparisonBox(int row) const { return comparison_[static_cast<size_t>(row)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();

    AppSettings& state_;
    Prompter& prompter_;
    QString priceFile_;
    std::array<QLineEdit*, 11> market_{};
    std::array<QLineEdit*, 11> comparison_{};
    // What each box showed when loaded, and the price it stands for.
    struct Shown {
        QString market;
        QString comparison;
    };
    std::array<Shown, 11> shown_{};
    std::array<regionprices::PricePair, 11> stored_{};
    QPushButton* ok_ = nullptr;
};
