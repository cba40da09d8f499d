// The shared drawing connection: opening the project's drawings, keeping them
// in memory between connections, and the messages of a failed opening.
#include "core/AcadConct.h"
#include "core/MdlRoad.h"
#include "platform/cad/Application.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test starts with no document open and the shared AcadApp, AcadDoc and AcadMS pointers null,
// with LRod.dxf and its Notplot layer saved in a fresh temporary project folder.
class AcadConctTest : public testsupport::ScriptedDialogsFixture {
protected:
    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        ASSERT_TRUE(project_.isValid());
        // Closing every document first keeps a drawing opened by an earlier test out of this
        // test's connections.
        cad::Application::instance().Documents().CloseAll();
        AcadApp = nullptr;
        AcadDoc = nullptr;
        AcadMS = nullptr;
        cad::Document lrod;
        lrod.Layers().Add("Notplot");
        lrod.SaveAs(file("LRod.dxf"));
    }
    void TearDown() override {
        // Documents are closed before AcadDoc and AcadMS are cleared; AcadApp stays set to the
        // application instance.
        cad::Application::instance().Documents().CloseAll();
        AcadDoc = nullptr;
        AcadMS = nullptr;
        ScriptedDialogsFixture::TearDown();
    }
    QString file(const QString& name) const { return QDir(project_.path()).filePath(name); }
    // The project folder as the legacy program keeps it: ending with a separator.
    QString folder() const { return project_.path() + "/"; }

    QTemporaryDir project_;
};

TEST_F(AcadConctTest, OpensTheProjectDrawingAndSetsTheSharedObjects) {
    ASSERT_TRUE(AcadConct("LRod", folder()));
    ASSERT_NE(AcadDoc, nullptr);
    EXPECT_EQ(AcadApp, &cad::Application::instance());
    EXPECT_EQ(AcadDoc->Name(), "LRod.dxf");
    EXPECT_EQ(AcadMS, &AcadDoc->ModelSpace());
    EXPECT_NE(AcadDoc->Layers().find("Notplot"), nullptr);
    EXPECT_TRUE(AcadApp->Visible());
    EXPECT_GE(AcadApp->Version().toDouble(), 15);
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// The second call names the drawing in lower case and still gets the same document; the unsaved
// point and Saved() being false show the file was not read again.
TEST_F(AcadConctTest, TheDrawingStaysInMemoryBetweenConnections) {
    ASSERT_TRUE(AcadConct("LRod", folder()));
    cad::Document* first = AcadDoc;
    AcadMS->AddPoint({1, 2, 0}); // not saved
    ASSERT_TRUE(AcadConct("lrod", folder()));
    EXPECT_EQ(AcadDoc, first);
    EXPECT_EQ(AcadMS->Count(), 1);
    EXPECT_FALSE(AcadDoc->Saved());
}

TEST_F(AcadConctTest, MissingDrawingIsReportedAndTheEarlierDrawingKept) {
    ASSERT_TRUE(AcadConct("LRod", folder()));
    cad::Document* lrod = AcadDoc;
    // The message is expected before the call that shows it; Road.dxf was never written, and the
    // pointers of the earlier connection stay in place.
    dialogs().expectMessage("Road.dxf drawing file is not found in the specific project directory");
    EXPECT_FALSE(AcadConct("Road", folder()));
    EXPECT_EQ(AcadDoc, lrod);
    EXPECT_EQ(AcadMS, &lrod->ModelSpace());
}

TEST_F(AcadConctTest, DamagedDrawingIsReportedAsUnreadableWithItsLine) {
    QFile f(file("TotStn.dxf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\ngarbage\n");
    f.close();
    dialogs().expectMessage("'TotStn.dxf' cannot be read: line 7, the value \"garbage\" of group code 10 is not a number.");
    EXPECT_FALSE(AcadConct("TotStn", folder()));
    EXPECT_EQ(AcadDoc, nullptr);
}

TEST_F(AcadConctTest, ProjectFolderFromTheProviderBecomesPrjPath) {
    MdlRoad::PrjPath.clear();
    // With no folder argument, AcadConct takes the provider's folder and stores it in PrjPath with
    // a trailing separator.
    setAcadProjectFolderProvider([this] { return project_.path(); });
    EXPECT_TRUE(AcadConct("LRod"));
    EXPECT_EQ(AcadDoc->Name(), "LRod.dxf");
    EXPECT_EQ(MdlRoad::PrjPath, folder());
    setAcadProjectFolderProvider({});
    // Without a main window the project folder opened last is used.
    cad::Application::instance().Documents().CloseAll();
    EXPECT_TRUE(AcadConct("LRod"));
    EXPECT_EQ(AcadDoc->Path(), folder());
    // PrjPath is shared by every test, so it is cleared again at the end.
    MdlRoad::PrjPath.clear();
}

TEST_F(AcadConctTest, CurrentDrawingWithoutOpening) {
    // This test opened no drawing, so the current one is the application's Drawing1.dxf.
    EXPECT_TRUE(AcadConctCurrent());
    EXPECT_EQ(AcadDoc->Name(), "Drawing1.dxf");
    ASSERT_TRUE(AcadConct("LRod", folder()));
    EXPECT_TRUE(AcadConctCurrent());
    EXPECT_EQ(AcadDoc->Name(), "LRod.dxf");
}
