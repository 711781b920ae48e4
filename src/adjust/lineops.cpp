/*
 * Scales a run of entry-buffer lines and vets line numbers read from rule tables, so that a
 * damaged rule becomes a message instead of a write outside the slots.
 */
#include "adjust/lineops.h"

namespace adjust {

void multiplyLines(entry::EntryBuffer& buffer, int first, int last, double f, Rounding rounding)
{
    for (int i = first; i <= last; ++i)
        buffer.setCoef(i, rounding::mills(buffer.coef(i) * f, rounding));
}

Status checkLinePosition(int line, const QString& what)
{
    if (line >= 1 && line < entry::kLineSlots)
        return Status::success();
    return Status::failure(what, QStringLiteral("行号 %1 超出 1..%2").arg(line).arg(entry::kLineSlots - 1))
        .withUserText(QStringLiteral("定额库的规则表中有错误的行号 %1。").arg(line));
}

} // namespace adjust
