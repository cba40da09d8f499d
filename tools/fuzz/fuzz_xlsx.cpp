// Fuzz target of the workbook reader (libFuzzer; see tools/fuzz/README.md).
// The input is a workbook file; any input either reads or raises vb::Error.
// Smaller limits than the program's keep each run quick; the code that
// enforces them is the same.
#include "platform/sheet/XlsxReader.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const QString file = dir.filePath(QStringLiteral("input.xlsx"));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    sheet::ReadLimits limits;
    limits.partBytes = 1 << 20;
    limits.smallPartBytes = 1 << 20;
    limits.cells = 20'000;
    limits.keptCells = 10'000;
    limits.textChars = 1000;
    limits.sharedTextChars = 100'000;
    try {
        sheet::XlsxReader reader(file, limits);
        reader.title();
        for (const QString& name : reader.sheetNames()) {
            reader.printTitleRows(name);
            reader.readSheet(name);
            reader.forEachRow(name, [](int, const std::vector<sheet::CellValue>&) { return true; });
        }
    } catch (const vb::Error&) {
    }
    return 0;
}
