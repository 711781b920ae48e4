#pragma once

#include "reports/recordingsurface.h"
#include "reports/ui/printersurface.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The floor of the printing benchmarks: a document recorded once from a
// printout, drawn again with a bare QPainter on a QPdfWriter (A4, in the
// recorded orientation): the font set where it changes, the texts, the lines
// unless left out, the page breaks.
inline void replayOnPdfWriter(const reports::RecordingSurface& document, const QString& path, bool withLines = true)
{
    using Op = reports::RecordingSurface::Op;
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(document.orientation() == reports::Orientation::Landscape ? QPageLayout::Landscape
                                                                                         : QPageLayout::Portrait);
    QPainter painter(&writer);
    const double dots = writer.resolution() / 25.4;
    painter.setPen(QPen(Qt::black, 0.1 * dots));
    double ascent = 0;
    const Op* current = nullptr;
    for (const Op& op : document.ops()) {
        switch (op.kind) {
        case Op::Kind::Font: {
            if (current && current->text == op.text && current->pointSize == op.pointSize && current->bold == op.bold)
                break;
            current = &op;
            QFont font(reports::printFamily(op.text));
            font.setPointSizeF(op.pointSize);
            font.setBold(op.bold);
            painter.setFont(font);
            ascent = 0.86 * op.pointSize * 25.4 / 72 * dots;
            break;
        }
        case Op::Kind::Text: painter.drawText(QPointF(op.x1 * dots, op.y1 * dots + ascent), op.text); break;
        case Op::Kind::Line:
            if (withLines)
                painter.drawLine(QLineF(op.x1 * dots, op.y1 * dots, op.x2 * dots, op.y2 * dots));
            break;
        case Op::Kind::NewPage: writer.newPage(); break;
        case Op::Kind::End: painter.end(); break;
        case Op::Kind::Begin:
        case Op::Kind::Abort: break;
        }
    }
}

// The floor of the analysis printouts: every estimate line read in the order
// the analyses walk them, then the recorded document drawn straight on a
// QPdfWriter, once per iteration.
inline qint64 readAnalysisLines(const QSqlDatabase& project)
{
    QSqlQuery lines(project);
    lines.setForwardOnly(true);
    lines.exec(QStringLiteral("select gjbxh, ljbh, de, delx from data order by gjbxh, ljsx, rowid"));
    qint64 rows = 0;
    while (lines.next()) {
        const QString code = lines.value(1).toString();
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(lines.value(0).toInt() + lines.value(2).toDouble() + lines.value(3).toInt());
        ++rows;
    }
    return rows;
}

inline void timeAnalysisFloor(benchmark::State& state, const QSqlDatabase& project,
                              const reports::RecordingSurface& document)
{
    QTemporaryDir dir;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAnalysisLines(project);
        replayOnPdfWriter(document, dir.filePath(QStringLiteral("direct.pdf")));
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["texts"] = static_cast<double>(document.texts().size());
    state.counters["pages"] = document.pageCount();
}
