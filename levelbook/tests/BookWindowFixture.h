#pragma once
// The level book window on a generated project, as the main window opens it:
// a main state with three chainages, the settings file removed first, the
// main window's hooks put back after each test.
#include "BookFixture.h"
#include "core/MainState.h"
#include "levelbook/BookSettings.h"
#include "levelbook/LevelBookWindows.h"
#include "levelbook/frmGrl.h"
#include "tests/project/ProjectFixture.h"

#include <QFile>
#include <QLabel>
#include <memory>

namespace booktest {

class BookWindowFixture : public testsupport::ProjectFixture {
protected:
    SimpleMainState main;
    std::unique_ptr<levelbook::frmGrl> w;

    void SetUp() override {
        ProjectFixture::SetUp();
        main.folder = folder;
        main.name = "Village road";
        main.chainageList = {"00-000", "00-020", "00-040"};
        QFile::remove(levelbook::settingsFilePath());
    }
    void TearDown() override {
        w.reset();
        levelbook::hooks() = {};
        ProjectFixture::TearDown();
    }

    // The window as the main window opens it, shown.
    levelbook::frmGrl& open(const QString& chainage = "--") {
        w = std::make_unique<levelbook::frmGrl>(db(), main);
        w->Form_Load();
        w->lblChn->setText(chainage);
        w->show();
        return *w;
    }
};

} // namespace booktest
