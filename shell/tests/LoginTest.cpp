// Login against the settings database, the stored hash and the password change.
#include "ShellFixture.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "shell/PasswordHash.h"
#include "shell/PasswordStore.h"
#include "shell/frmLogin.h"
#include "shell/frmOpen.h"
#include "shell/frmPassword.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using shelltest::ShellFixture;
using LoginTest = ShellFixture;

// Opens the settings database through the password store, reads the stored text as it stands (hash
// or clear text) and closes the database again before returning, so no connection stays open while
// a login reads the same file.
QString storedPassword() {
    db::Database d = shell::PasswordStore::open();
    const QString s = shell::PasswordStore::stored(d);
    d.Close();
    return s;
}

// Writes the given text through the store in place of the stored password; the tests use it to set
// up a clear-text password, the form that the first login is expected to convert to a hash.
void storeClear(const QString& text) {
    db::Database d = shell::PasswordStore::open();
    shell::PasswordStore::store(d, text);
    d.Close();
}

// Shows the login window, types the entry into the password box and runs the OK handler directly;
// the window is returned so that a test can check it is still visible after a refused entry.
frmLogin* loginWith(const QString& entry) {
    shell::showLogin();
    frmLogin* w = shell::loginWindow();
    w->txtPassword->setText(entry);
    w->cmdOK_Click();
    return w;
}

// Two hashes of the same text must differ, so equality of stored strings cannot be used to check a
// password; only matches() compares. "road 42" is accepted against its hash, while "road 43" and
// the empty entry are not.
TEST(PasswordHashTest, HashesAreSaltedAndVerify) {
    const QString a = shell::password::hash("road 42");
    const QString b = shell::password::hash("road 42");
    EXPECT_NE(a, b);
    EXPECT_TRUE(shell::password::isHash(a));
    EXPECT_FALSE(a.contains("road 42"));
    EXPECT_TRUE(shell::password::matches("road 42", a));
    EXPECT_FALSE(shell::password::matches("road 43", a));
    EXPECT_FALSE(shell::password::matches("", a));
    // A clear text stored by an older settings database is compared as it stands.
    EXPECT_TRUE(shell::password::matches("abc", "abc"));
    EXPECT_FALSE(shell::password::matches("ABC", "abc"));
    // An empty stored text matches the empty entry, which is how a settings database without a
    // password lets a blank login in.
    EXPECT_TRUE(shell::password::matches("", ""));
}

// A wrong entry against the stored "secret" brings the message titled "Login"; the login window
// stays up and no chooser window is made.
TEST_F(LoginTest, WrongPasswordShowsTheMessageAndStays) {
    storeClear("secret");
    dialogs().expectMessage("Invalid Password, try again!", ui::Answer::OK, "Login");
    frmLogin* w = loginWith("wrong");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shell::chooserWindow(), nullptr);
    // Nothing of the entry or the password is in the message.
    EXPECT_FALSE(dialogs().lastMessage().contains("secret"));
}

// No settings database exists at all; the blank entry "   " is trimmed to empty and accepted, and
// the chooser opens modeless without any message.
TEST_F(LoginTest, EmptyTableMeansTheEmptyPassword) {
    ASSERT_FALSE(files::exists(shell::PasswordStore::path()));
    loginWith("   ");
    ASSERT_NE(shell::chooserWindow(), nullptr);
    EXPECT_TRUE(shell::chooserWindow()->isVisible());
    EXPECT_TRUE(dialogs().modelessShown().contains("frmOpen"));
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// The entry "  secret " is trimmed before comparing, so it matches the clear "secret"; after that
// login the stored value is a hash in which the clear text no longer appears.
TEST_F(LoginTest, ClearPasswordIsConvertedAtTheFirstLogin) {
    storeClear("secret");
    loginWith("  secret ");   // surrounding blanks are removed
    ASSERT_NE(shell::chooserWindow(), nullptr);
    const QString stored = storedPassword();
    EXPECT_TRUE(shell::password::isHash(stored));
    EXPECT_FALSE(stored.contains("secret"));
    // And it still lets the same password in.
    shell::resetWindows();
    loginWith("secret");
    EXPECT_NE(shell::chooserWindow(), nullptr);
}

// Builds the settings database by hand from the settings table's schema, with a single clear "old"
// row written directly into the Pwd field; the login that follows must accept it and store a hash
// in its place.
TEST_F(LoginTest, OlderNarrowTableIsWidenedForTheHash) {
    {
        db::Database d = db::Database::Create(shell::PasswordStore::path(), ProjectKeys::settingsKey());
        d.CreateTable(ProjectSchema::settingsTable());
        db::Recordset rs = d.OpenTable("Pwd");
        rs.AddNew();
        rs["Pwd"] = "old";
        rs.Update();
        rs.Close();
        d.Close();
    }
    loginWith("old");
    ASSERT_NE(shell::chooserWindow(), nullptr);
    EXPECT_TRUE(shell::password::isHash(storedPassword()));
}

// One password window is used for three tries in a row: a wrong old password leaves the result at
// 0, a confirmation that differs is refused, and " second" with "second " are accepted after
// trimming.
TEST_F(LoginTest, ChangedPasswordIsStoredHashedAndWorksAtTheNextLogin) {
    storeClear("first");
    {
        frmPassword w;
        w.txtOld->setText("wrong");
        w.txtNew->setText("second");
        w.txtConfirm->setText("second");
        dialogs().expectMessage("Invalid Password, try again!");
        w.cmdOK_Click();
        EXPECT_EQ(w.result(), 0);

        w.txtOld->setText("first");
        w.txtNew->setText("second");
        w.txtConfirm->setText("secnod");
        dialogs().expectMessage("New password and its confirmation differ");
        w.cmdOK_Click();

        w.txtNew->setText(" second");
        w.txtConfirm->setText("second ");
        dialogs().expectMessage("Password changed.");
        w.cmdOK_Click();
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
    }
    const QString stored = storedPassword();
    EXPECT_TRUE(shell::password::isHash(stored));
    EXPECT_TRUE(shell::password::matches("second", stored));

    // The old password is refused after the change, and only the new one brings up the chooser.
    dialogs().expectMessage("Invalid Password, try again!", ui::Answer::OK, "Login");
    loginWith("first");
    EXPECT_EQ(shell::chooserWindow(), nullptr);
    loginWith("second");
    EXPECT_NE(shell::chooserWindow(), nullptr);
}

// A file that is not a database stands at the settings path; the login reports the format error
// and lets even the empty entry fail. The file is removed at the end so it does not stay behind in
// the settings path.
TEST_F(LoginTest, UnreadableSettingsDatabaseLetsNobodyIn) {
    files::writeLines(shell::PasswordStore::path(), {"not a database"});
    dialogs().expectMessage("Unrecognized database format", ui::Answer::OK, "Login");
    loginWith("");
    EXPECT_EQ(shell::chooserWindow(), nullptr);
    QFile::remove(shell::PasswordStore::path());
}

} // namespace
