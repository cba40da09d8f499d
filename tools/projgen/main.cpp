// Makes a synthetic project database for benchmarks and trials:
//   projgen <Road.mdb> [chainages] [readings] [--seed N] [--interval M] [--km-digits D]
// The file must not exist yet; it is encrypted with the project key of the
// program folder's settings.
#include "core/ProjectGenerator.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    ProjectGenerator::Options o;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        auto next = [&]() { return i + 1 < args.size() ? args[++i].toInt() : 0; };
        if (a == QLatin1String("--seed")) o.seed = unsigned(next());
        else if (a == QLatin1String("--interval")) o.interval = next();
        else if (a == QLatin1String("--km-digits")) o.kmDigits = next();
        else positional << a;
    }
    if (positional.isEmpty() || o.interval <= 0) {
        std::fprintf(stderr, "usage: projgen <Road.mdb> [chainages] [readings] [--seed N] [--interval M] [--km-digits D]\n");
        return 2;
    }
    if (positional.size() > 1) o.chainages = positional[1].toInt();
    if (positional.size() > 2) o.readings = positional[2].toInt();
    QElapsedTimer t;
    t.start();
    try {
        ProjectGenerator::makeFile(positional[0], o);
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "projgen: %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    std::printf("%s: %d chainages x %d readings in %.1f s\n", qPrintable(positional[0]), o.chainages, o.readings,
                double(t.elapsed()) / 1000.0);
    return 0;
}
