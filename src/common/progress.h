#pragma once

#include <QString>

// Where long work reports its step and progress: the wait window Formmsg in the
// program, nothing (or a recorder) in tests.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void setText(const QString& text) = 0;
    virtual void setValue(int value, int maximum) = 0;
};

class NullProgress : public Progress {
public:
    void setText(const QString&) override {}
    void setValue(int, int) override {}
};
