// GoogleTest main for every module's tests: the program's Qt application
// (offscreen unless a platform was chosen), a private program folder per test
// program seeded from the source tree's resources, and scripted dialogs for
// every test, so that a prompt no test expected fails that test with its text
// instead of waiting for a click that never comes. A test program runs the
// same on its own as under CTest: what CTest puts in the environment is the
// default here.
#include "platform/widgets/GuardedApplication.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>

namespace {

// Each test starts with a fresh scripted service (no expectations, empty log).
class FreshDialogsPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ui::setDialogs(std::make_unique<ui::ScriptedDialogs>());
    }
};

} // namespace

// Sanitizer builds: the leak check is off, as under CTest (Qt keeps memory
// until the process ends), and undefined behaviour is reported with its stack.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The program folder is seeded from the source tree's resources wherever the program lies.
    if (!std::getenv("ORVANE_SOURCE_DIR")) setenv("ORVANE_SOURCE_DIR", ORVANE_SOURCE_DIR, 1);
    QTemporaryDir home;
    if (!std::getenv("ORVANE_HOME")) setenv("ORVANE_HOME", home.path().toLocal8Bit().constData(), 1);
    // As the program's: an error escaping a handler becomes a message (which a
    // test that did not expect it fails on).
    ui::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ui::ScriptedDialogs::setDefaultFailureHook(
        [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDialogsPerTest);
    const int result = RUN_ALL_TESTS();
    ui::setDialogs(nullptr);
    return result;
}
