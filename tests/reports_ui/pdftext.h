#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The text of a PDF as pdftotext gives it back, page after page. Where a
// face draws an ideograph and the radical of the same shape with one glyph
// (工 and ⼯, 比 and ⽐), the PDF names the glyph by the radical; compatibility
// normalisation reads it as the ideograph again, as searching in a viewer does.
inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

inline int pdfPages(const QString& text)
{
    return static_cast<int>(text.count(QLatin1Char('\f')));
}

// A text as it is searched for in pdfText().
inline QString searched(const char* text)
{
    return QString::fromUtf8(text).normalized(QString::NormalizationForm_KC);
}
