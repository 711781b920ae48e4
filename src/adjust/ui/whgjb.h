#pragma once

#include "adjust/haulstore.h"
#include "adjust/offshorelines.h"

#include "common/ui/formbuttons.h"

#include <vector>

class Prompter;
class QListWidget;

namespace editor {
struct EditorSources;
}

// "外海选择": which lines of one estimate table carry the offshore factor. The
// lines listed with their offshore ones chosen; a click chooses or releases a
// line, and a material cannot be chosen ("只能选择人工和船机！"). "&O.确定"
// converts the lines whose choice changed and re-prices the table in one
// transaction; a failure is reported and the dialog stays open. "&X.取消",
// Esc and the close box change nothing.
//
// Controls: Label1 "定额名称：", Label2, Label3 "单位：", Label4, List1, msg,
// Command1, Command2.
class whgjb : public FocusButtonDialog {
    Q_OBJECT
public:
    whgjb(haul::TableJob& job, int gjbxh, const offshore::LineChoice& choice, Prompter& prompter,
          QWidget* parent = nullptr);

    // The dialog for table `gjbxh`; true when its OK converted the table.
    static bool choose(haul::TableJob& job, const editor::EditorSources& names, int gjbxh, Prompter& prompter,
                       QWidget* parent);

    std::vector<bool> chosen() const;
    void confirm(); // Command1

private:
    void selectionChanged();

    haul::TableJob& job_;
    int gjbxh_;
    std::vector<QString> codes_;
    std::vector<bool> lastChosen_;
    Prompter& prompter_;
    QListWidget* list_ = nullptr;
    bool ready_ = false;
};
