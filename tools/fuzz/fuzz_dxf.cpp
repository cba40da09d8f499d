// Fuzz target of the drawing reader (libFuzzer; see tools/fuzz/README.md).
// Any input either reads or raises vb::Error; what reads is measured and
// written, and what the program writes must read again.
#include "platform/cad/Document.h"
#include "platform/cad/DxfReader.h"
#include "platform/cad/DxfWriter.h"
#include "platform/cad/Geometry.h"
#include "platform/vb/VbError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    cad::Document doc;
    try {
        cad::readDxfBytes(bytes, doc);
    } catch (const vb::Error&) {
        return 0;
    }
    cad::listBounds(doc.ModelSpace());
    const QByteArray written = cad::dxfBytes(doc);
    cad::Document again;
    try {
        cad::readDxfBytes(written, again);
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "a drawing the program wrote does not read: %s\n", qPrintable(e.description()));
        std::abort();
    }
    if (again.ModelSpace().Count() != doc.ModelSpace().Count()) {
        std::fprintf(stderr, "the drawing read back has %d entities, not %d\n", again.ModelSpace().Count(),
                     doc.ModelSpace().Count());
        std::abort();
    }
    return 0;
}
