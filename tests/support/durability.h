#pragma once

#include <QString>

#include <vector>

// What survives a power cut is what was flushed: a file's bytes once an
// fsync of it returned, a name created or changed in a folder once an fsync
// of the folder returned. While a Recorder lives, every fsync, fdatasync and
// rename(2) this process makes is recorded, so that a test can check that a
// writer puts its file in place durably.
namespace durability {

struct Event {
    enum class Kind { Flush, Rename };
    Kind kind;
    QString path; // flushed file or folder, or the renamed file (canonical)
    QString to;   // rename target (canonical folder + name)
};

class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    std::vector<Event> events() const;
};

// Whether a power cut at any moment leaves under `target` the file it held
// before or the whole new one: the file was flushed before it was renamed
// onto `target`, and `target`'s folder was flushed after the rename.
bool placedDurably(const std::vector<Event>& events, const QString& target);

} // namespace durability
