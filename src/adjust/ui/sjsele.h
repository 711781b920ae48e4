#pragma once

#include "common/ui/formbuttons.h"

#include <optional>

class QListWidget;

namespace entry {
class EntryBuffer;
}

// "砂浆选择": the mortar for the quota being entered, from a fixed list; the
// row that fits the quota is proposed, and "&C.继续" (or a double-click)
// writes the chosen mortar's code into the entry-buffer line the quota names.
// Closing without a chosen row changes nothing.
//
// Controls: Label1 "请选择砂浆：", sjlist, contcmd.
class sjsele : public FocusButtonDialog {
    Q_OBJECT
public:
    sjsele(entry::EntryBuffer& buffer, int quota, QWidget* parent = nullptr);

    void proceed(); // contcmd

private:
    entry::EntryBuffer& buffer_;
    int quota_;
    QListWidget* list_ = nullptr;
};
