#include "estimate/resourcecode.h"

#include "common/rounding.h"

#include <QVariant>

namespace pricing {

namespace {

QString padLeft(const QString& part, int width)
{
    return part.size() < width ? QString(width - part.size(), QLatin1Char(' ')) + part : part;
}

// The middle part: right-aligned in 3 when it has at most 2 characters.
QString padMiddle(const QString& b)
{
    return b.size() <= 2 ? padLeft(b, 3) : b;
}

// A part of fewer than 2 characters gets one blank in front: an empty part
// becomes a single blank.
QString padShort(const QString& part)
{
    return part.size() < 2 ? QLatin1Char(' ') + part : part;
}

QString joined(const QString& a, const QString& b, const QString& c)
{
    return a + QLatin1Char('-') + b + QLatin1Char('-') + c;
}

} // namespace

std::optional<QString> PadResourceCode(const QString& text)
{
    const qsizetype d1 = text.indexOf(QLatin1Char('-'));
    if (d1 < 0)
        return QStringLiteral("--");
    const qsizetype d2 = text.indexOf(QLatin1Char('-'), d1 + 1);
    if (d2 < 0)
        return std::nullopt;
    const QString a = text.left(d1);
    const QString b = text.mid(d1 + 1, d2 - d1 - 1);
    const QString c = text.mid(d2 + 1);
    return joined(a, padMiddle(b), padShort(c));
}

QString PadResourceCode2(const QString& text)
{
    const qsizetype d1 = text.indexOf(QLatin1Char('-'));
    if (d1 < 0)
        return QStringLiteral("--");
    const QString a = padShort(text.left(d1));
    const qsizetype d2 = text.indexOf(QLatin1Char('-'), d1 + 1);
    // Without a second dash the middle part cannot be cut: it stays empty and
    // the last part is taken from the start of the text.
    const QString b = d2 < 0 ? QString() : text.mid(d1 + 1, d2 - d1 - 1);
    const QString c = d2 < 0 ? text : text.mid(d2 + 1);
    return joined(a, padMiddle(b), padShort(c));
}

Result<double> RowAdjustFactor(const QSqlRecord& dejgRow)
{
    const QVariant tzxs = dejgRow.value(QStringLiteral("tzxs"));
    if (!tzxs.isValid() || tzxs.isNull())
        return RowAdjustFactor(std::nullopt);
    return RowAdjustFactor(tzxs.toDouble());
}

Result<double> RowAdjustFactor(const std::optional<double>& tzxs)
{
    if (!tzxs)
        return Status::failure(QStringLiteral("RowAdjustFactor"),
                               QStringLiteral("the estimate table has no adjustment coefficient (tzxs)"),
                               94);
    return rounding::adjustFactor(*tzxs);
}

} // namespace pricing
