/*
 * Shared by the statement exports: deciding whether to ask for a name of work and asking for it,
 * formatting numbers and chainages for sheets, and building a range's workbook path.
 */
#include "statements/ExportSupport.h"

#include "core/FileNames.h"
#include "core/clsOrvaneG2.h"
#include "platform/sheet/Workbook.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/ui/Texts.h"

namespace stmt {

bool needsNameOfWork(const QString& name) { return name.isEmpty() || name.startsWith(QStringLiteral("Type")); }

QString settleNameOfWork(MainState& main) {
    // A name already set is returned without asking. On No, Cancel or an empty answer, the
    // existing name comes back unchanged.
    if (!needsNameOfWork(main.nameOfWork())) return main.nameOfWork();
    const ui::Answer a =
        ui::MsgBox(ui::text::kNoNameOfWork, ui::Buttons::YesNoCancel, QStringLiteral("Name of Work???"));
    if (a == ui::Answer::Yes) {
        const QString name = ui::InputBox(QStringLiteral("Enter Name of Work: "));
        if (!name.isEmpty()) main.setNameOfWork(name, true);
    }
    return main.nameOfWork();
}

QString sheetNumber(double value) { return vb::Format(value, u"#0.000###"); }

// StoF gives metres, so a chainage read as 1250 becomes 1.25.
double chainageKm(const QString& chn) { return G2().StoF(chn) / 1000.0; }

QString rangeWorkbookPath(const QString& projectFolder, const QString& prefix, const core::ChainageRange& range) {
    // The file part is prefix, From, "TO" and To, each chainage reduced by chainageFilePart.
    return sheet::workbookPath(projectFolder, prefix + core::chainageFilePart(range.from) + QStringLiteral("TO") +
                                                  core::chainageFilePart(range.to));
}

} // namespace stmt
