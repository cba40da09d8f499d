/*
 * Reads an ASCII DXF text as group code and value pairs and checks its handles against the
 * header's $HANDSEED; dxfPairs feeds dxfHandleFaults, which the two assertions wrap, and ezdxfJson
 * passes a file to the Python peer when it is installed.
 */
#include "tests/support/DxfChecks.h"

#include "tests/support/PeerReaders.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <map>

namespace testsupport {

std::vector<std::pair<int, QByteArray>> dxfPairs(const QByteArray& dxf) {
    std::vector<std::pair<int, QByteArray>> pairs;
    const QList<QByteArray> lines = dxf.split('\n');
    // Lines go two at a time, code then value, and an odd last line is dropped;
    // "0\nSECTION\n2\nHEADER" gives (0, SECTION) and (2, HEADER), and trimmed() also drops a CRLF
    // file's \r.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        bool ok = false;
        const int code = lines[i].trimmed().toInt(&ok);
        if (!ok) {
            pairs.emplace_back(-1, lines[i].trimmed());
            break;
        }
        pairs.emplace_back(code, lines[i + 1].trimmed());
    }
    return pairs;
}

QStringList dxfHandleFaults(const QByteArray& dxf) {
    const auto pairs = dxfPairs(dxf);
    QStringList faults;
    std::map<uint64_t, int> seen;
    uint64_t seed = 0;
    bool haveSeed = false, inHeader = false;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto& [code, value] = pairs[i];
        if (code == -1) {
            faults << QStringLiteral("not a DXF group code: \"%1\"").arg(QString::fromLatin1(value));
            break;
        }
        // A section's name is the pair after its SECTION, so the header flag is set at each
        // section start and held until the next.
        if (code == 0 && value == "SECTION" && i + 1 < pairs.size())
            inHeader = pairs[i + 1].second == "HEADER";
        if (inHeader) {
            if (code == 9 && value == "$HANDSEED" && i + 1 < pairs.size()) {
                // Hexadecimal, as handles are: "1A" is 26.
                seed = pairs[i + 1].second.toULongLong(&haveSeed, 16);
                if (!haveSeed) faults << QStringLiteral("unreadable $HANDSEED");
            }
            continue;
        }
        if (code != 5 && code != 105) continue;
        bool ok = false;
        const uint64_t h = value.toULongLong(&ok, 16);
        // A handle of zero is reported like an unreadable one.
        if (!ok || h == 0) {
            faults << QStringLiteral("not a handle: \"%1\"").arg(QString::fromLatin1(value));
            continue;
        }
        // Counting per handle reports a duplicate once, at its second appearance, however often it
        // repeats.
        if (++seen[h] == 2) faults << QStringLiteral("handle %1 appears more than once").arg(QString::fromLatin1(value));
        // Handles met before $HANDSEED is read are not checked against it.
        if (haveSeed && h >= seed)
            faults << QStringLiteral("handle %1 is not below $HANDSEED").arg(QString::fromLatin1(value));
    }
    if (!haveSeed) faults << QStringLiteral("no $HANDSEED in the header");
    return faults;
}

::testing::AssertionResult uniqueDxfHandles(const QByteArray& dxf) {
    const QStringList faults = dxfHandleFaults(dxf);
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QLatin1Char('\n')).toStdString();
}

::testing::AssertionResult uniqueDxfHandlesInFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "cannot read " << path.toStdString();
    return uniqueDxfHandles(file.readAll());
}

// Empty when the peer is missing, so the caller can skip.
QJsonObject ezdxfJson(const QString& path, const QString& script) {
    if (!havePeer("ezdxf")) return {};
    return peerJson(script, {path});
}

} // namespace testsupport
