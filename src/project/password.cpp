#include "project/password.h"

#include "common/database.h"

#include <QRandomGenerator>
#include <QStringList>

// SHA256_Transform and the state of SHA256_CTX are marked deprecated in
// OpenSSL 3 in favour of EVP, which has no call for one compression.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace password {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
// A stored count above this is treated as damage: a crafted file must not make
// the check of a typed password run for seconds. Four times the count this
// program writes leaves room for a later, stronger default.
constexpr int kMaxIterations = 4 * kIterations;

const QString kSelect = QStringLiteral("select password from upass order by rowid limit 1");
const QString kDeleteAll = QStringLiteral("delete from upass");
const QString kInsert = QStringLiteral("insert into upass (password) values (?)");

// PBKDF2 (RFC 8018) with HMAC-SHA-256, built on libcrypto's SHA-256
// compression. After the first round every HMAC input is one 32-byte digest,
// so each round is one compression from the saved inner state and one from the
// saved outer state over a block padded once; the general HMAC of libcrypto
// copies and finalises whole contexts each round and takes three times as
// long, paid on every open of a protected file.
void storeState(const SHA256_CTX& context, unsigned char* out)
{
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = static_cast<unsigned char>(context.h[i] >> 24);
        out[4 * i + 1] = static_cast<unsigned char>(context.h[i] >> 16);
        out[4 * i + 2] = static_cast<unsigned char>(context.h[i] >> 8);
        out[4 * i + 3] = static_cast<unsigned char>(context.h[i]);
    }
}

QByteArray pbkdf2Sha256(const QByteArray& key, const QByteArray& salt, int iterations)
{
    if (iterations < 1)
        return QByteArray();
    constexpr int kBlock = SHA256_CBLOCK;
    unsigned char padded[kBlock] = {};
    if (key.size() > kBlock)
        SHA256(reinterpret_cast<const unsigned char*>(key.constData()), size_t(key.size()), padded);
    else
        std::memcpy(padded, key.constData(), size_t(key.size()));
    unsigned char innerPad[kBlock];
    unsigned char outerPad[kBlock];
    for (int i = 0; i < kBlock; ++i) {
        innerPad[i] = padded[i] ^ 0x36;
        outerPad[i] = padded[i] ^ 0x5c;
    }
    SHA256_CTX inner;
    SHA256_CTX outer;
    SHA256_Init(&inner);
    SHA256_Update(&inner, innerPad, kBlock);
    SHA256_Init(&outer);
    SHA256_Update(&outer, outerPad, kBlock);

    // One digest is all the output needs (kDigestBytes is one SHA-256 digest),
    // so there is one block, number 1.
    static_assert(kDigestBytes == SHA256_DIGEST_LENGTH);
    const unsigned char blockNumber[4] = {0, 0, 0, 1};
    unsigned char u[SHA256_DIGEST_LENGTH];
    SHA256_CTX context = inner;
    SHA256_Update(&context, salt.constData(), size_t(salt.size()));
    SHA256_Update(&context, blockNumber, sizeof blockNumber);
    SHA256_Final(u, &context);
    context = outer;
    SHA256_Update(&context, u, sizeof u);
    SHA256_Final(u, &context);

    QByteArray out(kDigestBytes, Qt::Uninitialized);
    auto* t = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(t, u, sizeof u);
    // The message of every later compression: the digest, the end marker and
    // the bit length of key block plus digest (768 = 0x300).
    unsigned char message[kBlock] = {};
    message[SHA256_DIGEST_LENGTH] = 0x80;
    message[kBlock - 2] = 0x03;
    for (int round = 1; round < iterations; ++round) {
        std::memcpy(message, u, sizeof u);
        context = inner;
        SHA256_Transform(&context, message);
        storeState(context, message);
        context = outer;
        SHA256_Transform(&context, message);
        storeState(context, u);
        for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i)
            t[i] ^= u[i];
    }
    OPENSSL_cleanse(padded, sizeof padded);
    OPENSSL_cleanse(innerPad, sizeof innerPad);
    OPENSSL_cleanse(outerPad, sizeof outerPad);
    return out;
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

std::optional<Parsed> parse(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kTag)
        return std::nullopt;
    bool ok = false;
    Parsed p;
    p.iterations = parts.at(1).toInt(&ok);
    if (!ok || p.iterations < 1 || p.iterations > kMaxIterations)
        return std::nullopt;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto digest = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !digest || (*salt).isEmpty() || (*digest).size() != kDigestBytes)
        return std::nullopt;
    p.salt = *salt;
    p.digest = *digest;
    return p;
}

} // namespace

QString hash(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray digest = pbkdf2Sha256(password.toUtf8(), salt, iterations);
    if (digest.isEmpty())
        return QString();
    return kTag + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
           + QString::fromLatin1(digest.toBase64());
}

QString hash(const QString& password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    return hash(password, salt, kIterations);
}

bool isHashed(const QString& stored)
{
    return stored.startsWith(kTag + QLatin1Char('$'));
}

bool verifyFilePassword(const QString& stored, const QString& typed)
{
    if (!isHashed(stored))
        return stored == typed;
    const std::optional<Parsed> p = parse(stored);
    if (!p)
        return false;
    const QByteArray digest = pbkdf2Sha256(typed.toUtf8(), p->salt, p->iterations);
    return !digest.isEmpty() && constantTimeEqual(digest, p->digest);
}

struct BackgroundCheck::Shared {
    enum Phase { Waiting, Running, Done };
    QString stored;
    QString typed;
    std::atomic<int> phase{Waiting};
    bool accepted = false;
    std::mutex mutex;
    std::condition_variable done;

    // Runs the check when no other thread has taken it; false when one has.
    bool take()
    {
        int expected = Waiting;
        if (!phase.compare_exchange_strong(expected, Running))
            return false;
        const bool result = verifyFilePassword(stored, typed);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            accepted = result;
            phase = Done;
        }
        done.notify_all();
        return true;
    }
};

BackgroundCheck::BackgroundCheck(const QString& stored, const QString& typed)
    : shared_(std::make_shared<Shared>())
{
    shared_->stored = stored;
    shared_->typed = typed;
    try {
        std::thread([shared = shared_] { shared->take(); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: verdict() runs the check itself.
    }
}

BackgroundCheck::~BackgroundCheck()
{
    // A worker that has not started yet must not start the check on a
    // password nobody waits for any more.
    int expected = Shared::Waiting;
    shared_->phase.compare_exchange_strong(expected, Shared::Done);
}

bool BackgroundCheck::verdict()
{
    if (shared_->take())
        return shared_->accepted;
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->done.wait(lock, [this] { return shared_->phase == Shared::Done; });
    return shared_->accepted;
}

Result<std::optional<QString>> stored(const QSqlDatabase& file)
{
    // A file of a layout before the password table holds no password; the
    // open adds the table with the others it lacks.
    if (!db::hasTable(file, QStringLiteral("upass")))
        return std::optional<QString>();
    Result<QSqlQuery> query = db::exec(file, kSelect, {}, QStringLiteral("read upass"));
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<QString>();
    // A Null value in a present row still protects the file; it matches "".
    return std::optional<QString>(query->value(0).toString());
}

Status set(const QSqlDatabase& file, const QString& password)
{
    const QString operation = QStringLiteral("set the file password");
    const QString value = hash(password);
    if (value.isEmpty())
        return Status::failure(operation, QStringLiteral("the password cannot be hashed"));
    db::Transaction transaction(file, operation);
    Status status = db::run(file, kDeleteAll, {}, operation);
    if (status.ok())
        status = db::run(file, kInsert, {value}, operation);
    if (status.ok())
        status = transaction.commit();
    return status;
}

Status clear(const QSqlDatabase& file)
{
    const QString operation = QStringLiteral("clear the file password");
    db::Transaction transaction(file, operation);
    Status status = db::run(file, kDeleteAll, {}, operation);
    if (status.ok())
        status = transaction.commit();
    return status;
}

ChangeResult change(const QSqlDatabase& file, const QString& oldText, const QString& newText,
                    const QString& confirmText)
{
    ChangeResult result;
    const QString texts[3] = {oldText.trimmed(), newText.trimmed(), confirmText.trimmed()};
    for (int i = 0; i < 3; ++i) {
        if (texts[i].size() > kMaxLength) {
            result.outcome = ChangeOutcome::TooLong;
            result.tooLongBox = i;
            return result;
        }
    }

    Result<std::optional<QString>> current = stored(file);
    if (!current.ok()) {
        result.status = current.status();
        return result;
    }
    if (current->has_value() && !verifyFilePassword(**current, texts[0])) {
        result.outcome = ChangeOutcome::WrongOld;
        return result;
    }

    if (texts[1].isEmpty() && texts[2].isEmpty()) {
        if (!current->has_value()) {
            result.outcome = ChangeOutcome::NothingToClear;
            return result;
        }
        result.status = clear(file);
        result.outcome = result.status.ok() ? ChangeOutcome::Cleared : ChangeOutcome::Failed;
        return result;
    }
    if (texts[1] != texts[2]) {
        result.outcome = ChangeOutcome::Mismatch;
        return result;
    }
    result.status = set(file, texts[1]);
    result.outcome = result.status.ok() ? ChangeOutcome::Set : ChangeOutcome::Failed;
    return result;
}

} // namespace password
