#pragma once

#include <QString>

namespace reports {

// The line a printed or exported document carries when its fee totals come
// from a fee run made before the estimate tables last changed (qfhzb1.qfid 0):
// the totals must not pass for those of the tables the document shows.
inline QString staleFeesNote()
{
    return QStringLiteral("注：估价表在上次取费后已修改，本表的取费合计仍为上次取费的结果，请重新取费！");
}

} // namespace reports
