#include "adjust/lineops.h"

#include "common/numtext.h"

namespace adjust {

void multiplyLines(entry::EntryBuffer& buffer, int first, int last, double f, Rounding rounding)
{
    for (int i = first; i <= last; ++i)
        buffer.setCoef(i, rounding::mills(buffer.coef(i) * f, rounding));
}

Status checkOwnLines(const entry::EntryBuffer& before, const entry::EntryBuffer& after, int ownLines)
{
    for (int i = 1; i <= ownLines; ++i) {
        if (after.coef(i) < 0 && after.coef(i) < before.coef(i))
            return Status::failure(QStringLiteral("调整消耗量"),
                                   QStringLiteral("第%1行 %2: %3").arg(i).arg(after.code(i), num::numberText(after.coef(i))))
                .withUserText(QStringLiteral("调整后第%1行（%2）的消耗量小于零，请重新输入！").arg(i).arg(after.code(i).trimmed()));
    }
    // A typed value that makes any consumption too large to keep its cents.
    for (int i = 1; i <= after.count(); ++i) {
        if (!num::fitsCents(after.coef(i)))
            return Status::failure(QStringLiteral("调整消耗量"),
                                   QStringLiteral("第%1行 %2: %3").arg(i).arg(after.code(i), num::numberText(after.coef(i))))
                .withUserText(QStringLiteral("调整后第%1行（%2）的%3").arg(i).arg(after.code(i).trimmed(),
                                                                             num::outOfRangeText(QStringLiteral("消耗量"))));
    }
    return Status::success();
}

Status checkLinePosition(int line, const QString& what)
{
    if (line >= 1 && line < entry::kLineSlots)
        return Status::success();
    return Status::failure(what, QStringLiteral("行号 %1 超出 1..%2").arg(line).arg(entry::kLineSlots - 1))
        .withUserText(QStringLiteral("定额库的规则表中有错误的行号 %1。").arg(line));
}

} // namespace adjust
