/*
 * Interposes the process's own fsync, fdatasync and rename so that tests can judge how a writer
 * orders its flushes and renames. While the flag shared by Recorder and the wrappers is set, each
 * wrapper adds an event to one list under a mutex, then or before that hands the call to the C
 * library. placedDurably afterwards searches a copy of that list for flush, rename and folder
 * flush in that order.
 */
#include "support/durability.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <mutex>

#include <dlfcn.h>
#include <unistd.h>

namespace durability {

namespace {

std::atomic<bool> recording{false};
std::mutex eventsMutex;
std::vector<Event> recorded;

QString pathOfDescriptor(int fd)
{
    // A flush names only a descriptor, so its path is read from the /proc link at the time of the
    // call: a temporary file flushed before its rename is recorded under its temporary name.
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

// The canonical form of a path whose file may not exist (yet or any more).
QString canonical(const QString& path)
{
    const QFileInfo info(path);
    // Only the folder is resolved, since canonicalFilePath gives an empty string for a missing
    // file. With /t/link pointing to /t/real, /t/link/a becomes /t/real/a.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

void add(Event event)
{
    std::lock_guard<std::mutex> lock(eventsMutex);
    recorded.push_back(std::move(event));
}

void recordFlush(int fd)
{
    if (recording)
        add({Event::Kind::Flush, pathOfDescriptor(fd), QString()});
}

// RTLD_NEXT skips the definitions in this object; a plain lookup could find the wrapper itself and
// recurse without end.
template <class F>
F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

Recorder::Recorder()
{
    std::lock_guard<std::mutex> lock(eventsMutex);
    recorded.clear();
    recording = true;
}

Recorder::~Recorder()
{
    recording = false;
}

std::vector<Event> Recorder::events() const
{
    std::lock_guard<std::mutex> lock(eventsMutex);
    return recorded;
}

// The first rename onto the target decides. For flush /w/a.tmp, rename /w/a.tmp to /w/a, flush /w,
// the rename has index 1, index 0 matches its source and index 2 its folder, so the result is
// true.
bool placedDurably(const std::vector<Event>& events, const QString& target)
{
    const QString to = canonical(target);
    const QString folder = QFileInfo(to).absolutePath();
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind != Event::Kind::Rename || events[i].to != to)
            continue;
        bool flushedBefore = false;
        for (size_t j = 0; j < i; ++j)
            flushedBefore = flushedBefore
                            || (events[j].kind == Event::Kind::Flush && events[j].path == events[i].path);
        bool folderAfter = false;
        for (size_t j = i + 1; j < events.size(); ++j)
            folderAfter = folderAfter || (events[j].kind == Event::Kind::Flush && events[j].path == folder);
        return flushedBefore && folderAfter;
    }
    return false; // never renamed into place
}

} // namespace durability

// The process's own calls pass through these on their way to the C library.
extern "C" int fsync(int fd)
{
    static const auto next = durability::real<int (*)(int)>("fsync");
    durability::recordFlush(fd);
    return next(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto next = durability::real<int (*)(int)>("fdatasync");
    durability::recordFlush(fd);
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto next = durability::real<int (*)(const char*, const char*)>("rename");
    if (durability::recording) {
        const QString source = durability::canonical(QFile::decodeName(from));
        const QString target = durability::canonical(QFile::decodeName(to));
        const int result = next(from, to);
        // A failed rename changed no name, so it leaves no event.
        if (result == 0)
            durability::add({durability::Event::Kind::Rename, source, target});
        return result;
    }
    return next(from, to);
}
