#pragma once

#include <QDialog>

struct AppSettings;
class Prompter;
class QLabel;
class QLineEdit;

// "水灰比调整": gives one concrete of the mix library a new water-cement ratio.
// It shows the mix's first ratio (after "    定额：") and its current one
// (beside "原水灰比："), takes the new one in the box shb and, on "&O.确定" or
// Enter and a Yes to "是否保存数据？", adjusts the mix in hntsj.mdb of the
// working folder (mixlib::adjustWaterCementRatio). A ratio equal to the
// current one as shown changes nothing; one that is not a positive number is
// refused and the box keeps the focus. "&X.取消", Esc and the close box
// change nothing.
class shbTZ : public QDialog {
    Q_OBJECT
public:
    shbTZ(AppSettings& state, Prompter& prompter, const QString& mixCode, QWidget* parent = nullptr);

    // Reads the mix's ratios; false (reported) when the library cannot give them.
    bool load();
    // "&O.确定".
    void confirm();
    // Whether the mix was adjusted.
    bool adjusted() const { return adjusted_; }

private:
    AppSettings& state_;
    Prompter& prompter_;
    const QString code_;
    QLabel* label1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLineEdit* shb_ = nullptr;
    bool adjusted_ = false;
};
