/*
 * Tests the user's program folder against a temporary defaults folder and a temporary home.
 * programFolder makes the folder on first use and seeds it with copies of the defaults, while
 * seedProgramFolder copies only the files that are missing and returns their count. The defaults
 * folder is never written. Env saves each environment variable before its first change and puts it
 * back at the end, and the tests call resetProgramFolder after changing the variables and before
 * asking for the folder again.
 */
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets environment variables for one test and puts them back afterwards.
class Env {
public:
    void set(const char* name, const QString& value) {
        // Kept before the change, and only once per name, so the value restored is the one from
        // before the test's first change.
        keep(name);
        qputenv(name, value.toLocal8Bit());
    }
    void unset(const char* name) {
        keep(name);
        qunsetenv(name);
    }
    ~Env() {
        for (const auto& [name, value] : saved) {
            // A null value marks a variable that was not set, so it is removed rather than set to
            // an empty value.
            if (value.isNull()) qunsetenv(name);
            else qputenv(name, value);
        }
        // Runs after the variables are back, so a later test does not start from a folder worked
        // out from this test's values.
        files::resetProgramFolder();
    }

private:
    void keep(const char* name) {
        for (const auto& s : saved)
            if (qstrcmp(s.first, name) == 0) return;
        // Only the pointer to the name is stored; the tests pass string literals, which outlive
        // the Env.
        saved.push_back({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
    }
    std::vector<std::pair<const char*, QByteArray>> saved;
};

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        files::writeLines(defaults.filePath("setup.ini"), {"c00-1"});
        QDir().mkpath(defaults.filePath("Symbols"));
        files::writeText(defaults.filePath("Symbols/tree.dwg"), "block");
        // The installed setup.ini is made read-only, so the first test can show that the user's
        // copy is writable all the same.
        QFile::setPermissions(defaults.filePath("setup.ini"), QFile::ReadOwner | QFile::ReadGroup);
        env.set("ORVANE_DEFAULTS", defaults.path());
        env.set("ORVANE_HOME", home.path() + "/orvane");
        files::resetProgramFolder();
    }
    void TearDown() override {
        QFile::setPermissions(defaults.filePath("setup.ini"), QFile::ReadOwner | QFile::WriteOwner);
    }
    QTemporaryDir defaults;
    QTemporaryDir home;
    // Declared last, so it is destroyed first: the variables are put back while both temporary
    // folders still exist.
    Env env;
};

TEST_F(ProgramFolder, CreatedAndSeededOnFirstUse) {
    const QString folder = files::programFolder();
    // ORVANE_HOME is taken as the folder itself, not as a parent of it.
    EXPECT_EQ(folder, home.path() + "/orvane");
    EXPECT_EQ(files::readLines(files::programFile("setup.ini")), QStringList({"c00-1"}));
    EXPECT_EQ(files::readText(files::programFile("Symbols/tree.dwg")), "block");
    // the user's copy is writable even though the installed file is not
    files::writeLines(files::programFile("setup.ini"), {"c00-2"});
    EXPECT_EQ(files::readLines(defaults.filePath("setup.ini")), QStringList({"c00-1"}));
}

TEST_F(ProgramFolder, SeedingKeepsTheUsersFilesAndAddsMissingOnes) {
    files::programFolder();
    files::writeLines(files::programFile("setup.ini"), {"mine"});
    QFile::remove(files::programFile("Symbols/tree.dwg"));
    // Only tree.dwg is missing, so one file is copied and the changed setup.ini is left alone; a
    // second seeding finds nothing missing and returns 0.
    EXPECT_EQ(files::seedProgramFolder(), 1);
    EXPECT_EQ(files::readLines(files::programFile("setup.ini")), QStringList({"mine"}));
    EXPECT_TRUE(files::exists(files::programFile("Symbols/tree.dwg")));
    EXPECT_EQ(files::seedProgramFolder(), 0);
}

TEST_F(ProgramFolder, NeverWritesIntoTheDefaults) {
    // Pointing the home at the defaults themselves: seeding copies nothing, and the listing of the
    // defaults stays as it was.
    env.set("ORVANE_HOME", defaults.path());
    files::resetProgramFolder();
    const QStringList before = QDir(defaults.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(files::seedProgramFolder(), 0);
    files::programFolder();
    EXPECT_EQ(QDir(defaults.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(ProgramFolder, XdgDataFolderWithoutOverride) {
    QTemporaryDir xdg;
    // With no ORVANE_HOME, the folder is orvane under XDG_DATA_HOME, seeded like any other.
    env.unset("ORVANE_HOME");
    env.set("XDG_DATA_HOME", xdg.path());
    files::resetProgramFolder();
    EXPECT_EQ(files::programFolder(), xdg.path() + "/orvane");
    EXPECT_TRUE(files::exists(xdg.path() + "/orvane/setup.ini"));
}

TEST_F(ProgramFolder, DefaultsFoundInTheSourceTree) {
    // A tree with a CMakeLists.txt and a resources folder, found through ORVANE_SOURCE_DIR once
    // ORVANE_DEFAULTS is unset.
    QTemporaryDir tree;
    QDir().mkpath(tree.filePath("resources"));
    files::writeText(tree.filePath("CMakeLists.txt"), "");
    env.unset("ORVANE_DEFAULTS");
    env.set("ORVANE_SOURCE_DIR", tree.path());
    EXPECT_EQ(files::defaultsFolder(), tree.path() + "/resources");
}

} // namespace
