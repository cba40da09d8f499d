#pragma once
// The fixture of the L-section window tests: a project of sections from
// 01-000 to 01-500 every 50 m (ground rising from 305 to 313, formation 0.3
// above it) opened as the program's project, a main window's state over its
// folder, an empty L-section drawing in the folder and scripted picks.
#include "LSectTestSupport.h"

#include "core/MainState.h"
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/cad/ScriptedPicks.h"
#include "tests/project/ProjectFixture.h"

#include <QFile>

namespace lsecttest {

class LSectWindow : public testsupport::ProjectFixture {
protected:
    int chainages() const override { return 0; }

    void SetUp() override {
        ProjectFixture::SetUp();
        for (int m = 1000; m <= 1500; m += 50) {
            const double grl = 305 + (m - 1000) / 62.5;
            addSection(chn(m), grl, grl + 0.3);
        }
        main.folder = folder;
        main.name = QStringLiteral("Road A to B");
        scoped_.emplace(main);
        cad::Document empty;
        empty.SaveAs(folder + QStringLiteral("LRod.dxf"));
        auto scripted = std::make_unique<cad::ScriptedPicks>();
        picks = scripted.get();
        previousPicks_ = cad::setPicks(std::move(scripted));
    }
    void TearDown() override {
        cad::setPicks(std::move(previousPicks_));
        cad::Application::instance().Documents().CloseAll();
        scoped_.reset();
        ProjectFixture::TearDown();
    }

    SimpleMainState main;
    cad::ScriptedPicks* picks = nullptr;

private:
    std::optional<ScopedMainState> scoped_;
    std::unique_ptr<cad::PickService> previousPicks_;
};

} // namespace lsecttest
