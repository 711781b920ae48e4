#pragma once

#include "common/status.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

// The file password of a result file: at most one row in its table `upass`.
// No row means no password; all readers decide by the presence of the row.
//
// Stored form: "pbkdf2-sha256$<iterations>$<salt>$<digest>", PBKDF2 with
// HMAC-SHA-256 over the UTF-8 text of the password, a fresh random salt of 16
// bytes for every password set, a digest of 32 bytes; salt and digest in
// Base64. The iteration count travels with the value, so a later change of the
// default leaves older values valid. The clear text is never written.
//
// A value without the tag is a clear-text password from an older file. It is
// still accepted by exact comparison and replaced by the hashed form the next
// time the password of that file is set.
namespace password {

inline constexpr int kMaxLength = 16;
inline const QString kTag = QStringLiteral("pbkdf2-sha256");
// Checking a password costs one derivation, paid on every open of a protected
// file. This count keeps it near 5 ms, below the cost of the compaction that
// every open runs beside it, while each guess against a copied file costs as
// much.
inline constexpr int kIterations = 40000;

// The stored form of `password` with a fresh random salt ("" when the
// derivation fails).
QString hash(const QString& password);
// The stored form with the given salt and count (tests and stored values).
QString hash(const QString& password, const QByteArray& salt, int iterations);
// Whether a stored value is in the hashed form.
bool isHashed(const QString& stored);

// VerifyFilePassword: the one check of a typed password against the stored
// value. Hashed form: derive with the stored salt and count, compare digests in
// constant time. Anything else: exact, case-sensitive comparison. The caller
// decides about blanks around the typed text. A hashed value that cannot be
// parsed accepts nothing.
bool verifyFilePassword(const QString& stored, const QString& typed);

// verifyFilePassword begun on a worker thread at once, for a caller that has
// other work to do before it needs the verdict (the open compacts the file
// meanwhile). Whichever thread comes first runs the check: verdict() on a
// check the worker has not begun yet runs it on the calling thread there and
// then, so a thread slow to be scheduled (a busy machine, or an idle one whose
// processors sleep) never adds its wait to the caller's, which pays at most
// the check itself. The worker is never joined: one that starts after the
// verdict finds the check taken and ends without running it.
class BackgroundCheck {
public:
    BackgroundCheck(const QString& stored, const QString& typed);
    BackgroundCheck(const BackgroundCheck&) = delete;
    BackgroundCheck& operator=(const BackgroundCheck&) = delete;
    ~BackgroundCheck();

    // Whether the typed password is accepted; waits only for a check the
    // worker is running.
    bool verdict();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// The stored value of an open result file, or nothing when the file has no
// password.
Result<std::optional<QString>> stored(const QSqlDatabase& file);
// Replaces the password: the old row is deleted and one row with the hashed
// form written, in one transaction.
Status set(const QSqlDatabase& file, const QString& password);
// Deletes the password row, in one transaction.
Status clear(const QSqlDatabase& file);

// The OK of the password window on an open result file, with the three boxes'
// texts. Texts are trimmed here; over-long texts are refused first.
enum class ChangeOutcome {
    TooLong,        // a box holds more than kMaxLength characters: "代码长度不能超过16"
    WrongOld,       // the old password is not accepted: "密码错误，再试一次！"
    NothingToClear, // both new boxes empty and no password: nothing happens
    Mismatch,       // the new boxes differ: "密码设置不正确！"
    Cleared,        // "密码设置完毕！"
    Set,            // "密码设置完毕！"
    Failed,         // reading or writing the file failed; the file is as it was
};
struct ChangeResult {
    ChangeOutcome outcome = ChangeOutcome::Failed;
    Status status;     // the failure when Failed
    int tooLongBox = 0; // 0 old, 1 first new, 2 second new, when TooLong
};
ChangeResult change(const QSqlDatabase& file, const QString& oldText, const QString& newText,
                    const QString& confirmText);

} // namespace password
