#pragma once

#include <QString>

#include <optional>
#include <utility>

// The outcome of an operation that can fail. A failure names the operation that
// failed and why; `code` carries the error number the user-facing reports are
// keyed on (53 file not found, 61 disk full, 68 device unavailable, 71 disk not
// ready, 3024 database file not found), or 0 when no such number applies.
class Status {
public:
    static Status success() { return Status(); }
    static Status failure(QString operation, QString message, int code = 0)
    {
        Status s;
        s.failed_ = true;
        s.operation_ = std::move(operation);
        s.message_ = std::move(message);
        s.code_ = code;
        return s;
    }

    // The sentence the user reads, in Chinese: what failed and what to do.
    // Engine code sets it where it knows more than the window does (a missing
    // code, a damaged file); the operation and message stay the technical detail.
    Status& withUserText(QString text)
    {
        userText_ = std::move(text);
        return *this;
    }
    const QString& userText() const { return userText_; }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    const QString& operation() const { return operation_; }
    const QString& message() const { return message_; }
    int code() const { return code_; }

    // "operation: message", for error boxes and test failures.
    QString text() const
    {
        if (!failed_)
            return QString();
        return operation_.isEmpty() ? message_ : operation_ + QStringLiteral(": ") + message_;
    }

private:
    bool failed_ = false;
    QString operation_;
    QString message_;
    QString userText_;
    int code_ = 0;
};

// A value, or the failure that prevented it.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : status_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Status& status() const { return status_; }

    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    std::optional<T> value_;
    Status status_;
};
