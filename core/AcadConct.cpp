#include "core/AcadConct.h"

#include "core/MdlRoad.h"
#include "platform/cad/Application.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <set>

cad::Application* AcadApp = nullptr;
cad::Document* AcadDoc = nullptr;
cad::ModelSpace* AcadMS = nullptr;

namespace {

std::function<QString()>& folderProvider() {
    static std::function<QString()> provider;
    return provider;
}

// The message of a failed connection, as the legacy program worded it; a
// drawing that is there but cannot be read is told with its reader's reason.
void report(const vb::Error& e, const QString& name) {
    if (e.number() == cad::err::NotConnected)
        ui::MsgBox(QStringLiteral("AutoCAD is Not connected... So Close all Programms, RESTART Computer and try Again...."));
    else if (e.description() == QLatin1String("Filer error"))
        ui::MsgBox(name + QStringLiteral(".dxf drawing file is not found in the specific project directory"));
    else
        ui::MsgBox(e.description());
}

// The shared objects let go of a drawing that is closed (its changes
// discarded, for one): the next connection reads it again.
void bind(cad::Document* doc) {
    // Kept to the end of the program: the drawings outlive static objects.
    static auto* watched = new std::set<cad::Document*>;
    AcadDoc = doc;
    AcadMS = &doc->ModelSpace();
    if (!watched->insert(doc).second) return;
    doc->addCloseListener([doc] {
        watched->erase(doc);
        if (AcadDoc == doc) {
            AcadDoc = nullptr;
            AcadMS = nullptr;
        }
    });
}

} // namespace

void setAcadProjectFolderProvider(std::function<QString()> provider) { folderProvider() = std::move(provider); }

bool AcadConct(const QString& name, const QString& projectFolder) {
    try {
        AcadApp = &cad::Application::instance();
        QString folder = projectFolder;
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString file = QDir(folder).filePath(name + QStringLiteral(".dxf"));
        // A drawing already open (the current one or another) is taken as it
        // is; one read from the project's folder is refused once that folder
        // left its place: the drawing at the path now is another's.
        cad::Document* doc = nullptr;
        MdlRoad::ReadInFolder([&] { doc = AcadApp->Documents().Open(file); },
                              QStringLiteral("the drawing '%1' was not opened from there").arg(QFileInfo(file).fileName()),
                              QStringLiteral("open the drawing again"));
        bind(doc);
        AcadApp->setVisible(true);
        return true;
    } catch (const vb::Error& e) {
        report(e, name);
        return false;
    }
}

bool AcadConct(const QString& name) {
    // The main window's folder is taken afresh on every connection.
    if (folderProvider()) {
        const QString folder = folderProvider()();
        if (!folder.isEmpty()) MdlRoad::PrjPath = files::withSeparator(folder);
    }
    return AcadConct(name, MdlRoad::PrjPath);
}

bool AcadConctCurrent() {
    try {
        AcadApp = &cad::Application::instance();
        bind(AcadApp->ActiveDocument());
        AcadApp->setVisible(true);
        return true;
    } catch (const vb::Error& e) {
        report(e, QString());
        return false;
    }
}
