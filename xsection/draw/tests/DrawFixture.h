#pragma once
// A section in the editor without a screen (grid, panels, labels, design) and
// a project folder holding the cross-section drawing Road.dxf made from the
// program's template, for the drawing tests. Drawings are read back from the
// written file with our reader and with ezdxf.
#include "core/AcadConct.h"
#include "core/MainState.h"
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/cad/Entities.h"
#include "platform/files/ProgramFolder.h"
#include "tests/support/QtPrint.h"
#include "xsection/design/tests/SectionFixture.h"
#include "xsection/draw/SectionDrawer.h"
#include "xsection/draw/SectionDrawing.h"
#include "tests/support/DxfChecks.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace drawtest {

using namespace design;

// Closes the open drawing kept in `folder`, if there is one.
inline void closeDrawingIn(const QString& folder) {
    for (const auto& d : cad::Application::instance().Documents())
        if (d->FullName().startsWith(folder)) {
            cad::Application::instance().Documents().Close(d.get());
            return;
        }
}

class SectionInEditor : public designtest::EditorSection {
protected:
    draw::DrawSettings settings;
    bool batch = false;

    void SetUp() override {
        EditorSection::SetUp();
        tpl.txtDtm = QStringLiteral("95");
    }

    draw::SectionSnapshot snapshot() const { return {grid, tpl, layers, labels, settings, batch}; }

    // The acceptance section: L3 at 99.8, the centre at 100.0 / 100.0, R3 at 100.2.
    void threeReadings() {
        centre("100.0", "100.0");
        left("3", "99.8");
        right("3", "100.2");
    }
};

// A section drawn into a drawing of a project folder.
class DrawingFixture : public SectionInEditor {
protected:
    QTemporaryDir dir;
    cad::Document* doc = nullptr;

    void SetUp() override {
        SectionInEditor::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(files::programFile(QStringLiteral("rod.dxf")), path("Road.dxf")));
        ASSERT_TRUE(AcadConct(QStringLiteral("Road"), dir.path()));
        doc = AcadDoc;
    }
    void TearDown() override {
        closeDrawingIn(dir.path());
        AcadDoc = nullptr;
        AcadMS = nullptr;
        SectionInEditor::TearDown();
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    draw::DrawOutcome drawn() { return draw::drawSection(snapshot(), *doc); }

    // The drawing saved and read back by our reader.
    std::unique_ptr<cad::Document> readBack() {
        doc->Save();
        return cad::Document::open(path("Road.dxf"));
    }
    // Entities of one kind on a layer, in drawing order.
    template <class E>
    static std::vector<const E*> on(const cad::Document& d, const QString& layer) {
        std::vector<const E*> out;
        for (const auto& e : d.ModelSpace())
            if (auto* x = dynamic_cast<const E*>(e.get()); x && e->Layer() == layer) out.push_back(x);
        return out;
    }
    static QStringList texts(const std::vector<const cad::Text*>& t) {
        QStringList out;
        for (auto* x : t) out << x->TextString();
        return out;
    }
};

// ezdxf's view of a written drawing (empty when python3 with ezdxf is missing).
inline QJsonObject ezdxfReport(const QString& file, const char* script) {
    return testsupport::ezdxfJson(file, QString::fromUtf8(script));
}

} // namespace drawtest
