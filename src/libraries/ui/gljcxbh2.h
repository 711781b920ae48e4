#pragma once

#include "libraries/mixform.h"

#include <optional>

struct AppSettings;
class Prompter;
class QWidget;

// The resource lookup as the two concrete mix forms open it from an
// admixture slot's "..." button ("gljcxbh2"): the labour-and-material profile
// of the one lookup window, over zqjjk.mdb and bccl.mdb of the working folder
// whatever the works class. The chosen item comes back as a value, its code
// and its slot caption built from its library row; nothing comes back after
// "&X.取消" or when no item row was current, so the slot keeps its code and
// caption.
namespace mixlookup {

std::optional<mixlib::SlotPick> pick(AppSettings& state, Prompter& prompter, QWidget* parent = nullptr);

} // namespace mixlookup
