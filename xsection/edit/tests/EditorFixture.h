#pragma once
// The section editor over a small generated project (the project fixture),
// offscreen, with a strict scripted dialog service: every prompt a test
// expects is queued first.
#include "core/MainState.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "tests/project/ProjectFixture.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/SectionEditor.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace edittest {

using edit::SectionEditor;

class EditorFixture : public testsupport::ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        state.folder = folder;
        host = std::make_unique<QWidget>();
        ed = std::make_unique<SectionEditor>(host.get(), state);
        ed->Form_Load();
    }
    void TearDown() override {
        ed.reset();
        host.reset();
        ProjectFixture::TearDown();
    }

    // Selects a chainage in the list and loads it.
    void load(const QString& chn) {
        const int i = ed->list.indexOf(chn);
        ASSERT_GE(i, 0) << chn.toStdString();
        ed->list.setCurrent(i);
        ed->DoubleClick();
    }
    // Saves the section on screen as a stored chainage, answering the overwrite question.
    void saveOver(ui::Answer answer = ui::Answer::Yes) {
        dialogs().expectMessage(QStringLiteral("Chainage is allready exists! Do you want to overwrite?"), answer,
                                QStringLiteral("Verify"));
        ed->cmdSave_Click();
    }
    // A section added to the project appears in the list.
    void addSection(const QString& chn, double grl, double frl, const QStringList& readings = {}) override {
        ProjectFixture::addSection(chn, grl, frl, readings);
        ed->fillList();
    }
    void select(const QString& chn) {
        const int i = ed->list.indexOf(chn);
        ASSERT_GE(i, 0) << chn.toStdString();
        ed->list.setCurrent(i);
    }

    SimpleMainState state;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<SectionEditor> ed;
};

} // namespace edittest
