/*
 * Checks how a file password is hashed, verified and changed, first through the password functions
 * and then through the window that works on them. Tests that need a file build one with makeFile,
 * act on it through change or withWindow, and read the stored rows back with rows, so a result is
 * judged by what the database holds as well as by what was returned. These helpers open the file
 * only for the length of a callback. The window tests also compare the messages that the shared
 * prompter has recorded.
 */
#include "app/ui/frmlogin.h"
#include "project/password.h"
#include "resultfiles.h"
#include "support/scriptedprompter.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <openssl/evp.h>

namespace {

// Takes the fourth "$" field of a stored value, after tag, iteration count and salt, and decodes
// it from base64 to the raw digest. A value with fewer fields gives an empty array.
QByteArray digestOf(const QString& stored)
{
    return QByteArray::fromBase64(stored.section(QLatin1Char('$'), 3, 3).toLatin1());
}

class Password : public ::testing::Test {
protected:
    void TearDown() override { db::closeAll(); }

    // The text goes into the file as given: a caller wanting a hashed password hashes it first, a
    // plain text makes a legacy file, and nullopt stands for no password.
    QString makeFile(std::optional<QString> stored)
    {
        resultfiles::Fields fields;
        fields.code = "P1";
        fields.storedPassword = std::move(stored);
        return resultfiles::make(dir, fields);
    }
    // Returns the stored texts in rowid order. The ASSERT inside the lambda leaves only the
    // lambda, so after a failed query the test is marked failed but still goes on with an empty
    // list.
    QStringList rows(const QString& path)
    {
        QStringList values;
        resultfiles::withFile(path, [&](const QSqlDatabase& file) {
            Result<QSqlQuery> q = db::exec(file, "select password from upass order by rowid");
            ASSERT_TRUE(q.ok());
            while (q->next())
                values.append(q->value(0).toString());
        });
        return values;
    }
    // Opens the file anew for each call and copies the result out of the callback, so it can be
    // examined after the file is closed.
    password::ChangeResult change(const QString& path, const QString& old, const QString& n1, const QString& n2)
    {
        password::ChangeResult result;
        resultfiles::withFile(path, [&](const QSqlDatabase& file) { result = password::change(file, old, n1, n2); });
        return result;
    }
    fixtures::WorkDir dir;

    // Runs body on a window that lives inside the callback: it is destroyed before withFile
    // returns, so it never outlives its connection. What a test wants to check on the window must
    // be checked in body.
    template <class Body>
    void withWindow(const QString& path, Body body)
    {
        resultfiles::withFile(path, [&](const QSqlDatabase& file) {
            frmLogin window(file, prompter);
            body(window);
        });
    }
    // Finds a control by its object name. findChild gives null for an unknown name and the callers
    // dereference at once, so renaming a control in the window breaks these tests with a crash,
    // not a message.
    static QLineEdit* box(frmLogin& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    static void ok(frmLogin& w) { w.findChild<QPushButton*>("cmdOK")->click(); }
    ScriptedPrompter prompter;
};

// Known answers of PBKDF2-HMAC-SHA-256 (RFC 7914, section 11, first 32 bytes)
// and one with a non-ASCII password, as any standard implementation gives them.
TEST_F(Password, DerivesTheStandardPbkdf2Digest)
{
    EXPECT_EQ(digestOf(password::hash("passwd", "salt", 1)).toHex(),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    EXPECT_EQ(digestOf(password::hash("Password", "NaCl", 80000)).toHex(),
              "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56");
    // The bytes 0 to 15, which encode to the AAEC... text below. The leading zero byte also shows
    // that the salt counts by its length and is not cut at a terminator.
    QByteArray salt;
    for (char i = 0; i < 16; ++i)
        salt.append(i);
    // Compares the whole stored text, which pins the field order and the encoding along with the
    // digest.
    EXPECT_EQ(password::hash(QStringLiteral("码头123"), salt, 1000),
              "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$Emk07yZ6C7qOnA3HTHOErXWn8KV1OClthw79a7csVbQ=");
}

// The derivation agrees with libcrypto's general PBKDF2 where its shortcuts
// could go wrong: keys up to, at and over one SHA-256 block (a longer key is
// hashed first), salts that end within or past the first block, one and
// several rounds.
TEST_F(Password, AgreesWithTheGeneralDerivation)
{
    for (int keyLength : {0, 1, 55, 63, 64, 65, 100}) {
        // After the HMAC key block, the first round hashes the salt, a 4-byte block index and at
        // least 9 bytes of SHA-256 padding. With 51 bytes that is 51 + 4 + 9 = 64, exactly one
        // block; 52 spills into a second, and 70 fills the first with salt alone.
        for (int saltLength : {1, 16, 51, 52, 70}) {
            for (int iterations : {1, 2, 3, 257}) {
                // An ASCII letter is one byte in UTF-8, so keyLength is also the byte count handed
                // to libcrypto below.
                const QString key(keyLength, QLatin1Char('k'));
                QByteArray salt;
                // The bytes vary with position and key length. The sum can reach 69 * 7 + 100 =
                // 583 and is cut to one byte; both derivations read the same array, so only its
                // sameness matters.
                for (int i = 0; i < saltLength; ++i)
                    salt.append(char(i * 7 + keyLength));
                // Left unfilled, since libcrypto writes all 32 bytes. The call is therefore under
                // ASSERT: after a failure there would be nothing meaningful to compare.
                QByteArray expected(32, Qt::Uninitialized);
                ASSERT_EQ(PKCS5_PBKDF2_HMAC(key.toUtf8().constData(), keyLength,
                                            reinterpret_cast<const unsigned char*>(salt.constData()), saltLength,
                                            iterations, EVP_sha256(), 32,
                                            reinterpret_cast<unsigned char*>(expected.data())),
                          1);
                EXPECT_EQ(digestOf(password::hash(key, salt, iterations)).toHex(), expected.toHex())
                    << "key " << keyLength << ", salt " << saltLength << ", " << iterations << " rounds";
            }
        }
    }
}

TEST_F(Password, StoresATaggedSaltedHashNeverTheClearText)
{
    const QString a = password::hash("geheim");
    const QString b = password::hash("geheim");
    EXPECT_NE(a, b) << "every password set gets a fresh salt";
    for (const QString& stored : {a, b}) {
        EXPECT_TRUE(password::isHashed(stored));
        EXPECT_FALSE(stored.contains("geheim"));
        // "$" is not in the base64 alphabet, so neither salt nor digest can add a part. The count
        // is asserted because the indexes below depend on it.
        const QStringList parts = stored.split('$');
        ASSERT_EQ(parts.size(), 4);
        EXPECT_EQ(parts[0], "pbkdf2-sha256");
        EXPECT_EQ(parts[1].toInt(), password::kIterations);
        EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
        EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    }
}

TEST_F(Password, VerifiesHashedAndLegacyValues)
{
    const QString hashed = password::hash(QStringLiteral("abc码"));
    // The legacy rows show an exact comparison, where neither case nor a prefix is forgiven. The
    // damaged rows each break one field: "***" is no base64, the count is 0, "AAAA" decodes to 3
    // bytes instead of 32, or the digest is absent. Blanks count here, while password::change
    // accepts " alt " for "alt".
    struct Case {
        const char* what;
        QString stored;
        QString typed;
        bool accepted;
    } cases[] = {
        {"hashed, same text", hashed, QStringLiteral("abc码"), true},
        {"hashed, other case", hashed, QStringLiteral("ABC码"), false},
        {"hashed, blanks are the caller's", hashed, QStringLiteral(" abc码"), false},
        {"hashed, empty", hashed, QString(), false},
        {"legacy clear text, same", "abc", "abc", true},
        {"legacy clear text, other case", "abc", "ABC", false},
        {"legacy clear text, prefix", "abc", "ab", false},
        {"legacy empty value matches empty", "", "", true},
        {"tag with a broken salt", "pbkdf2-sha256$1000$***$AAAA", "x", false},
        {"tag with no iterations", "pbkdf2-sha256$0$AAECAwQFBgcICQoLDA0ODw==$" + digestOf(hashed).toBase64(), "abc码",
         false},
        {"tag with a short digest", "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$AAAA", "", false},
        {"tag with a missing part", "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(password::verifyFilePassword(c.stored, c.typed), c.accepted) << c.what;
}

TEST_F(Password, ACraftedIterationCountIsRefusedAtOnce)
{
    // A file may carry any count; one far above what the program writes is
    // damage, not a reason to derive for seconds at every open.
    const QString digest = QString::fromLatin1(QByteArray(32, 'x').toBase64());
    // Salt and digest have their proper lengths, so the count is the only malformed thing about
    // this value.
    const QString crafted = "pbkdf2-sha256$9000000$AAECAwQFBgcICQoLDA0ODw==$" + digest;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(password::verifyFilePassword(crafted, "abc"));
    // The made-up digest would be refused after a full derivation too, so it is the elapsed time
    // that shows the derivation was skipped.
    EXPECT_LT(timer.elapsed(), 250);
    // The program's own count and a few times it still verify.
    const QByteArray salt = QByteArray::fromBase64("AAECAwQFBgcICQoLDA0ODw==");
    EXPECT_TRUE(password::verifyFilePassword(password::hash("abc", salt, 2 * password::kIterations), "abc"));
}

// The check begun beside other work gives the verdict of verifyFilePassword,
// whichever thread runs it; one whose verdict is never asked is let go.
TEST_F(Password, TheBackgroundCheckGivesTheSameVerdict)
{
    const QByteArray salt = QByteArray::fromBase64("AAECAwQFBgcICQoLDA0ODw==");
    const QString stored = password::hash("geheim", salt, password::kIterations);
    // Three checks are pending together in each round, and the rounds are repeated because thread
    // timing differs from one to the next.
    for (int i = 0; i < 20; ++i) {
        password::BackgroundCheck right(stored, "geheim");
        password::BackgroundCheck wrong(stored, "Geheim");
        password::BackgroundCheck legacy("klartext", "klartext");
        EXPECT_TRUE(right.verdict());
        EXPECT_FALSE(wrong.verdict());
        EXPECT_TRUE(legacy.verdict());
        EXPECT_TRUE(right.verdict()) << "asked again, the verdict stands";
        // Goes out of scope right after it is built, so its destructor may run before, during or
        // after the derivation.
        password::BackgroundCheck unasked(stored, "geheim");
    }
}

TEST_F(Password, FollowsTheRulesOfThePasswordWindow)
{
    using O = password::ChangeOutcome;
    const QString sixteen = "abcdefghijklmnop";
    // Each row gives the file's password before, the three texts typed, and the expected outcome
    // and content. Lengths and emptiness are judged after trimming: " " with "" is an empty pair,
    // which clears an existing password but is NothingToClear without one. The limit lies between
    // 16 characters and sixteen + "q", which is 17.
    struct Case {
        const char* what;
        std::optional<QString> before; // clear text; hashed into the file unless legacy
        bool legacy;
        QString old, n1, n2;
        O outcome;
        std::optional<QString> after; // the password the file then holds (nullopt: none)
    } cases[] = {
        {"set on a file without password", std::nullopt, false, "", "neu", "neu", O::Set, "neu"},
        {"blanks around the new text are dropped", std::nullopt, false, "", "  neu ", "neu", O::Set, "neu"},
        {"sixteen characters are allowed", std::nullopt, false, "", sixteen, sixteen, O::Set, sixteen},
        {"seventeen are refused", std::nullopt, false, "", sixteen + "q", sixteen + "q", O::TooLong, std::nullopt},
        {"nothing to clear", std::nullopt, false, "", " ", "", O::NothingToClear, std::nullopt},
        {"new texts differ", std::nullopt, false, "", "a", "b", O::Mismatch, std::nullopt},
        {"change with the right old text", "alt", false, " alt ", "neu", "neu", O::Set, "neu"},
        {"wrong old text", "alt", false, "Alt", "neu", "neu", O::WrongOld, "alt"},
        {"clear with the right old text", "alt", false, "alt", "", "  ", O::Cleared, std::nullopt},
        {"legacy value is replaced by the hash", "alt", true, "alt", "neu", "neu", O::Set, "neu"},
        {"legacy value, wrong old text", "alt", true, "ALT", "", "", O::WrongOld, "alt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<QString> stored;
        // A legacy row stores the text itself, the others its hash; without a password before,
        // stored stays nullopt.
        if (c.before)
            stored = c.legacy ? *c.before : password::hash(*c.before);
        const QString path = makeFile(stored);
        const password::ChangeResult result = change(path, c.old, c.n1, c.n2);
        EXPECT_EQ(result.outcome, c.outcome) << result.status.text().toStdString();
        const QStringList now = rows(path);
        if (!c.after) {
            EXPECT_TRUE(now.isEmpty());
        } else {
            ASSERT_EQ(now.size(), 1);
            // Only a successful set must leave a hash. A refused change on a legacy file keeps its
            // clear text, as in the last row, and the verification below accepts both forms.
            if (c.outcome == O::Set) {
                EXPECT_TRUE(password::isHashed(now[0])) << "a password set is stored hashed";
            }
            EXPECT_TRUE(password::verifyFilePassword(now[0], *c.after));
        }
        // Every case uses the same folder and code, so the file is removed before the next one is
        // built.
        QFile::remove(path);
    }
}

TEST_F(Password, AFailedWriteKeepsTheOldPassword)
{
    const QString path = makeFile(password::hash("alt"));
    resultfiles::withFile(path, [](const QSqlDatabase& file) {
        // The trigger is created after the first password is in place, or it would refuse that
        // too. It is stored in the file's schema and so still acts when change opens the file
        // again, where it stops the insert but not a delete.
        resultfiles::run(file, "create trigger refuse before insert on upass begin select raise(abort, 'disk full'); end");
    });
    const password::ChangeResult result = change(path, "alt", "neu", "neu");
    EXPECT_EQ(result.outcome, password::ChangeOutcome::Failed);
    EXPECT_TRUE(result.status.message().contains("disk full"));
    const QStringList now = rows(path);
    ASSERT_EQ(now.size(), 1) << "the delete of the old row was rolled back";
    EXPECT_TRUE(password::verifyFilePassword(now[0], "alt"));
}

// The password window itself, driven through its controls.
TEST_F(Password, SetsAPasswordOnAnUnprotectedFile)
{
    const QString path = makeFile(std::nullopt);
    withWindow(path, [&](frmLogin& w) {
        EXPECT_EQ(w.windowTitle(), "密码设置");
        EXPECT_FALSE(box(w, "txtPassword")->isEnabled()) << "no old password is asked";
        EXPECT_EQ(box(w, "Text1")->echoMode(), QLineEdit::Password);
        box(w, "Text1")->setText("geheim");
        box(w, "Text2")->setText("geheim");
        ok(w);
        EXPECT_TRUE(w.changed());
        EXPECT_EQ(w.result(), QDialog::Accepted);
    });
    // The prompter keeps text, icon and title in separate lists, so one message leaves one entry
    // in each.
    EXPECT_EQ(prompter.messages, QStringList{"密码设置完毕！"});
    EXPECT_EQ(prompter.icons, QList<Prompter::Icon>{Prompter::Icon::Information});
    EXPECT_EQ(prompter.titles, QStringList{"密码设置"});
    ASSERT_EQ(rows(path).size(), 1);
    EXPECT_TRUE(password::verifyFilePassword(rows(path)[0], "geheim"));
}

TEST_F(Password, WrongOldPasswordAndDifferingEntriesKeepTheWindowOpen)
{
    const QString path = makeFile(password::hash("alt"));
    withWindow(path, [&](frmLogin& w) {
        ASSERT_TRUE(box(w, "txtPassword")->isEnabled());
        // Three attempts in the same window: a wrong old text, then the right one with differing
        // new texts, then two empty new texts. The last relies on "alt" still standing in the old
        // password box.
        box(w, "txtPassword")->setText("falsch");
        box(w, "Text1")->setText("neu");
        box(w, "Text2")->setText("neu");
        ok(w);
        EXPECT_FALSE(w.changed());
        box(w, "txtPassword")->setText("alt");
        box(w, "Text2")->setText("neu2");
        ok(w);
        EXPECT_FALSE(w.changed());
        box(w, "Text2")->setText("");
        box(w, "Text1")->setText("");
        ok(w);
        EXPECT_TRUE(w.changed());
    });
    EXPECT_EQ(prompter.messages, (QStringList{"密码错误，再试一次！", "密码设置不正确！", "密码设置完毕！"}));
    EXPECT_TRUE(rows(path).isEmpty()) << "the last OK cleared the password";
}

TEST_F(Password, OkWithEverythingEmptyOnAnUnprotectedFileDoesNothing)
{
    const QString path = makeFile(std::nullopt);
    withWindow(path, [&](frmLogin& w) {
        ok(w);
        EXPECT_FALSE(w.changed());
    });
    // With the same input password::change reports NothingToClear; the window tells the user
    // nothing about it.
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(rows(path).isEmpty());
}

TEST_F(Password, RefusesSeventeenCharactersWhenTheFocusLeavesTheBox)
{
    const QString path = makeFile(std::nullopt);
    withWindow(path, [&](frmLogin& w) {
        w.show();
        QLineEdit* text1 = box(w, "Text1");
        text1->setText("abcdefghijklmnopq");
        // The event is sent straight to the box, so the test does not depend on the platform
        // giving the window real focus.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(text1, &leave);
        // Checked before OK is pressed, so the message can only come from leaving the box.
        EXPECT_EQ(prompter.messages, QStringList{"代码长度不能超过16"});
        box(w, "Text2")->setText("abcdefghijklmnopq");
        ok(w);
        EXPECT_FALSE(w.changed()) << "OK applies the same limit";
    });
    EXPECT_TRUE(rows(path).isEmpty());
}

} // namespace
