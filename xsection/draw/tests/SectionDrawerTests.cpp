// The Draw command around the drawing: connection, zero-datum question,
// failure reports, saving, the batch run's AutoDraw and the title button.
#include "DrawFixture.h"
#include "platform/files/TextFile.h"
#include "tests/support/DxfChecks.h"
#include "xsection/edit/BatchRun.h"

#include <QFileInfo>

namespace drawtest {
namespace {

// Each test gets a fresh temporary project folder and a drawer whose connection and project folder
// both point at it, with three readings already loaded.
class Drawer : public SectionInEditor {
protected:
    QTemporaryDir dir;
    draw::SectionDrawer drawer;
    SimpleMainState main;

    void SetUp() override {
        SectionInEditor::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The drawing "Road" is looked for, opened and saved only inside the temporary folder.
        drawer.connect = [this] { return AcadConct(QStringLiteral("Road"), dir.path()); };
        drawer.projectFolder = [this] { return dir.path(); };
        threeReadings();
    }
    void TearDown() override {
        // The drawing is closed before AcadDoc and AcadMS are cleared and the base teardown runs,
        // so no later test finds a document from this folder.
        closeDrawingIn(dir.path());
        AcadDoc = nullptr;
        AcadMS = nullptr;
        SectionInEditor::TearDown();
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Without this copy the connection reports that Road.dxf is missing; the ASSERT ends only this
    // helper, not the calling test.
    void addDrawing() { ASSERT_TRUE(QFile::copy(files::programFile("rod.dxf"), path("Road.dxf"))); }
    // ask is passed as false where a batch run draws, since a batch draw skips the zero-datum
    // question.
    draw::SectionDrawer::Result draw(bool ask = true) { return drawer.cmdDraw_Click(snapshot(), &main, ask); }
    // Layers of the saved drawing holding entities of a chainage.
    int savedSections() {
        // The file is reopened from disk, so the count covers only what was saved; chainage layers
        // such as "00-100" contain a dash.
        const auto d = cad::Document::open(path("Road.dxf"));
        int n = 0;
        for (const auto& l : d->Layers())
            if (l->Name().contains('-')) ++n;
        return n;
    }
};

TEST_F(Drawer, ConnectsOnlyWhenTheDrawingOpensAndSavesEachDraw) {
    // No Road.dxf yet: reported by the connection, not connected.
    dialogs().expectMessage("Road.dxf drawing file is not found in the specific project directory");
    EXPECT_EQ(draw(), draw::SectionDrawer::Result::NotConnected);
    EXPECT_FALSE(drawer.connected());

    addDrawing();
    EXPECT_EQ(draw(), draw::SectionDrawer::Result::Drawn);
    EXPECT_TRUE(drawer.connected());
    EXPECT_EQ(drawer.saveCount(), 1);
    EXPECT_EQ(savedSections(), 1);

    // The user closes the drawing: the next Draw opens it again from its file.
    cad::Application::instance().Documents().Close(drawer.document());
    EXPECT_FALSE(drawer.connected());
    EXPECT_EQ(draw(), draw::SectionDrawer::Result::Drawn);
    // The second Draw adds another chainage layer instead of drawing over the first.
    EXPECT_EQ(savedSections(), 2);
}

TEST_F(Drawer, ZeroDatumAsksAndOnlyYesDraws) {
    addDrawing();
    tpl.txtDtm = "0";
    const QString q = "Your datum is Zero, Check Datum if correct then press 'Yes' else press 'NO'";
    // No and Cancel both decline, and neither draws nor saves.
    for (ui::Answer a : {ui::Answer::No, ui::Answer::Cancel}) {
        dialogs().expectMessage(q, a);
        EXPECT_EQ(draw(), draw::SectionDrawer::Result::Declined);
    }
    EXPECT_TRUE(drawer.connected());   // the connection comes before the question
    EXPECT_EQ(drawer.saveCount(), 0);
    dialogs().expectMessage(q, ui::Answer::Yes);
    EXPECT_EQ(draw(), draw::SectionDrawer::Result::Drawn);
    // A batch run draws a zero datum without asking.
    batch = true;
    EXPECT_EQ(draw(false), draw::SectionDrawer::Result::Drawn);
    // Two declines and one Yes; the batch draw added no message.
    EXPECT_EQ(dialogs().messages().size(), 3);
}

TEST_F(Drawer, EmptyScaleBecomes100) {
    addDrawing();
    // Both sources of the scale are empty, and the drawer writes "100" back into main.
    settings.cboScale = "";
    main.scale = "";
    EXPECT_EQ(draw(), draw::SectionDrawer::Result::Drawn);
    EXPECT_EQ(main.scale, "100");
    bool found = false;
    for (const auto& e : drawer.document()->ModelSpace())
        if (auto* t = dynamic_cast<const cad::Text*>(e.get())) found = found || t->TextString() == "SCALE 1:100";
    EXPECT_TRUE(found);
}

TEST_F(Drawer, AFailingStepIsReportedOnceAndTheRunGoesOn) {
    addDrawing();
    // 1e400 is beyond the range of a double.
    grid.setText(2, gc::Grl, "1e400");   // too large for a number: the reading table fails
    tpl.chkCmCr = true;                  // ... and so does the profile correction
    dialogs().expectMessage("OrvaneMain-");
    EXPECT_EQ(draw(), draw::SectionDrawer::Result::Drawn);
    // Two steps fail, yet only one message is shown, ending in the error's description.
    EXPECT_TRUE(dialogs().lastMessage().endsWith(", Overflow")) << dialogs().lastMessage().toStdString();
    EXPECT_EQ(drawer.saveCount(), 1);   // what could be drawn is kept

    // In a batch run: one line in Grr.grr and one note, no message.
    batch = true;
    QStringList notes;
    drawer.batchNote = [&](const QString& line) { notes << line; };
    EXPECT_EQ(draw(false), draw::SectionDrawer::Result::Drawn);
    // The note is the chainage followed by the error description.
    EXPECT_EQ(notes, (QStringList{"00-100 Overflow"}));
    EXPECT_EQ(files::readLines(path("Grr.grr")), (QStringList{"00-100 Overflow"}));
}

// The editor as the batch run sees it: loading sets the chainage, drawing and
// the batch switch are the test's.
class DrawingEditor : public edit::BatchEditor {
public:
    QStringList list;
    std::function<void(const QString&)> onLoad;
    std::function<void()> onDraw;
    std::function<void(bool)> onBatch;

    bool busy() const override { return false; }
    QStringList chainages() const override { return list; }
    Load load(const QString& chn) override {
        onLoad(chn);
        return Load::Loaded;
    }
    bool isLocked() const override { return false; }
    bool runCheck() override { return true; }
    bool runCal() override { return true; }
    void keepStoredCheckFlag() override {}
    bool saveSection() override { return true; }
    bool findDatum() override { return true; }
    void draw() override { onDraw(); }
    void recomputeQuantities() override {}
    // The progress callback is ignored; only whether the run draws is passed on.
    void beginBatch(bool drawing, std::function<void(const QString&)>) override { onBatch(drawing); }
    void endBatch() override { onBatch(false); }
    bool batchErr() const override { return false; }
    void setBatchErr(bool) override {}
};

// A progress display that does nothing, so the run shows no window.
class SilentProgress : public edit::BatchProgress {
public:
    void start(const QString&, const QString&, int) override {}
    void showChainage(const QString&, int, int) override {}
    void addNote(const QString&) override {}
    void showNotes() override {}
    void finish() override {}
};

TEST_F(Drawer, AutoDrawOfAThousandSectionsSavesOnce) {
    addDrawing();
    QStringList list;
    for (int i = 0; i < 1000; ++i)   // 00-000 to 09-990
        list << QString("%1-%2").arg(i * 10 / 1000, 2, 10, QChar('0')).arg(i * 10 % 1000, 3, 10, QChar('0'));
    DrawingEditor editor;
    editor.list = list;
    editor.onLoad = [&](const QString& chn) { tpl.txtChn = chn; };
    editor.onDraw = [&] { drawer.cmdDraw_Click(snapshot(), &main, !batch); };
    editor.onBatch = [&](bool drawing) {
        // The drawer's endBatch runs only when a drawing batch ends, and that is where its one
        // save happens.
        if (batch && !drawing) drawer.endBatch();
        batch = drawing;
    };
    SilentProgress progress;
    edit::BatchOptions o;
    o.drawMode = true;
    o.draw = true;
    o.save = false;
    o.useCheck = false;
    o.from = list.first();
    // "99-999" lies beyond the last listed chainage, so all thousand are in range.
    o.to = "99-999";
    const edit::BatchResult r = edit::runBatch(editor, progress, o, dir.path());
    EXPECT_EQ(r.drawn.size(), 1000);
    EXPECT_EQ(drawer.saveCount(), 1);
    EXPECT_EQ(savedSections(), 1000);
    const auto saved = cad::Document::open(path("Road.dxf"));
    int visible = 0;
    for (const auto& l : saved->Layers())
        if (l->LayerOn() && l->Name() != "0" && l->Name() != "Notplot") ++visible;
    // Layers "0" and "Notplot" stay on and are not counted.
    EXPECT_EQ(visible, 1);   // only the last section is in sight
    EXPECT_TRUE(testsupport::uniqueDxfHandlesInFile(path("Road.dxf")));
    EXPECT_TRUE(saved->Layers().Item("0")->LayerOn());
}

TEST_F(Drawer, BatchWithoutTheDrawingTriesToConnectOnce) {
    batch = true;
    dialogs().expectMessage("Road.dxf drawing file is not found");
    EXPECT_EQ(draw(false), draw::SectionDrawer::Result::NotConnected);
    // After one failed connection in a batch, later draws neither connect again nor show a
    // message.
    EXPECT_EQ(draw(false), draw::SectionDrawer::Result::NotConnected);   // no second message
    drawer.endBatch();
    EXPECT_EQ(drawer.saveCount(), 0);
}

TEST_F(Drawer, TitleWritesTheNameOfWorkOnLayerZero) {
    addDrawing();
    // Before any Draw there is no drawing, so the title is neither written nor saved.
    drawer.cmdTitle_Click("Road A to B");   // before a Draw: nothing, not even a message
    EXPECT_EQ(drawer.saveCount(), 0);
    draw();
    cad::Document* d = drawer.document();
    // Layer 0 is locked to show that Title unlocks it before writing.
    d->Layers().Item("0")->setLock(true);
    drawer.cmdTitle_Click("Road A to B");
    EXPECT_EQ(tpl.txtChn, "00-100");
    EXPECT_FALSE(d->Layers().Item("0")->Lock());
    EXPECT_TRUE(d->Layers().Item("0")->LayerOn());
    EXPECT_TRUE(d->Layers().Item("00-100")->LayerOn());   // after layer 0 in the table: left alone
    const auto saved = cad::Document::open(path("Road.dxf"));
    const cad::Text* title = nullptr;
    for (const auto& e : saved->ModelSpace())
        if (auto* t = dynamic_cast<const cad::Text*>(e.get()); t && t->TextString() == "Road A to B") title = t;
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Layer(), "0");
    // The title sits at 4.5, 10.24 with height 0.2, on layer 0.
    EXPECT_NEAR(title->InsertionPoint().x, 4.5, 1e-9);
    EXPECT_NEAR(title->InsertionPoint().y, 10.24, 1e-9);
    EXPECT_NEAR(title->Height(), 0.2, 1e-6);
    EXPECT_EQ(drawer.saveCount(), 2);
}

} // namespace
} // namespace drawtest
