/*
 * Runs python3 at a fixed path with inline scripts: havePeer probes whether a module imports, and
 * peerOutput runs a script with arguments, turning a hang or failure into a test failure; peerJson
 * parses that output.
 */
#include "tests/support/PeerReaders.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace testsupport {

namespace {
const QString kPython = QStringLiteral("/usr/bin/python3");
}

bool havePeer(const char* module) {
    // Cached per module name for the process, so each module's probe import runs once.
    static std::map<std::string, bool> known;
    const auto it = known.find(module);
    if (it != known.end()) return it->second;
    bool have = QFile::exists(kPython);
    if (have) {
        QProcess p;
        p.start(kPython, {QStringLiteral("-c"), QStringLiteral("import ") + QString::fromLatin1(module)});
        have = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    known[module] = have;
    return have;
}

std::string missingPeer(const char* module) {
    return "python3 with " + std::string(module) + " is not installed (Debian package python3-" + module + ")";
}

QByteArray peerOutput(const QString& script, const QStringList& args) {
    QProcess p;
    // With -c, the arguments follow as sys.argv[1:].
    p.start(kPython, QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << "python did not finish";
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "python failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

QJsonObject peerJson(const QString& script, const QStringList& args) {
    // Output that is not a JSON object, including the empty output of a failure, gives an empty
    // object.
    return QJsonDocument::fromJson(peerOutput(script, args)).object();
}

} // namespace testsupport
