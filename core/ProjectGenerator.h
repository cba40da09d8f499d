#pragma once
// A synthetic project for benchmarks and tests: N chainages at a fixed
// interval, each with M readings (the centre, then left and right at equal
// spacing), plausible ground and formation levels, the road template, areas,
// pavement layers and the project information rows. The same options give the
// same project.
#include "platform/db/Database.h"

#include <QString>

namespace ProjectGenerator {

struct Options {
    int chainages = 100;
    int readings = 40;        // per chainage, the centre reading included
    int interval = 20;        // metres between chainages
    int kmDigits = 2;
    unsigned seed = 1;
    double crossSlope = 0.04;  // the steepest cross fall of the ground, either way (0.5: 1 in 2)
};

// Fills an empty project database (one made from the schema).
void fill(db::Database& project, const Options& options);
// Makes a new project file at `path` with the project key and fills it.
void makeFile(const QString& path, const Options& options);

} // namespace ProjectGenerator
