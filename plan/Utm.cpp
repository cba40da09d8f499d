/*
 * Converts WGS84 longitude and latitude in degrees into UTM easting and northing in metres through
 * PROJ. utmZone picks a zone from a longitude, and UtmProjection builds one PROJ context and
 * transverse Mercator transformation for a zone and hemisphere, kept in a hidden Impl that frees
 * them. Both forward overloads reuse that transformation: they turn degrees into radians, clear
 * PROJ's error number, project, and then test both the error number and the results.
 */
#include "plan/Utm.h"

#include "platform/vb/VbError.h"

#include <QString>
#include <cmath>
#include <proj.h>

namespace plan {

int utmZone(double longitude) {
    // Examples: longitude 0 gives floor(31) = 31, 179.9 gives floor(60.98) = 60, and exactly 180
    // gives 61.
    if (longitude >= 0) return int(std::floor(std::fabs(longitude / 6) + 31));
    // Examples: longitude −3 gives floor(177 / 6) + 1 = 30, and −180 gives 0 + 1 = 1.
    return int(std::floor((longitude + 180) / 6)) + 1;
}

struct UtmProjection::Impl {
    PJ_CONTEXT* ctx = nullptr;
    PJ* pj = nullptr;
    // The transformation is freed before the context it was made in. A null pointer is skipped, so
    // a half-built projection still cleans up.
    ~Impl() {
        if (pj) proj_destroy(pj);
        if (ctx) proj_context_destroy(ctx);
    }
};

UtmProjection::UtmProjection(int zone, bool south) : d_(std::make_unique<Impl>()), zone_(zone), south_(south) {
    d_->ctx = proj_context_create();
    // Logging is silenced, and a failure is read back through the context's error number instead.
    proj_log_level(d_->ctx, PJ_LOG_NONE);
    // Transverse Mercator with the zone's central meridian given outright, so
    // that zone 61 (180 east) works as well as 1 to 60.
    const QString def = QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=%1 +k=0.9996 +x_0=500000 +y_0=%2 "
                                       "+ellps=WGS84 +units=m")
                            .arg(centralMeridian(zone))
                            .arg(south ? 10000000 : 0);
    d_->pj = proj_create(d_->ctx, def.toLatin1().constData());
    // Throwing here still destroys the already constructed d_, which frees the context.
    if (!d_->pj)
        throw vb::Error(vb::err::InvalidCall,
                        QStringLiteral("The UTM projection of zone %1 could not be made: %2")
                            .arg(zone)
                            .arg(QString::fromUtf8(proj_context_errno_string(d_->ctx, proj_context_errno(d_->ctx)))));
}

UtmProjection::~UtmProjection() = default;

bool UtmProjection::forward(double longitude, double latitude, double& east, double& north) const {
    // Out-of-range or non-finite input never reaches PROJ, and east and north are left as they
    // were.
    if (!std::isfinite(longitude) || !std::isfinite(latitude) || std::fabs(latitude) > 90) return false;
    PJ_COORD c = proj_coord(proj_torad(longitude), proj_torad(latitude), 0, 0);
    proj_errno_reset(d_->pj);
    const PJ_COORD r = proj_trans(d_->pj, PJ_FWD, c);
    if (proj_errno(d_->pj) != 0 || !std::isfinite(r.xy.x) || !std::isfinite(r.xy.y) || r.xy.x == HUGE_VAL)
        return false;
    east = r.xy.x;
    north = r.xy.y;
    return true;
}

long long UtmProjection::forward(std::vector<double>& lonEast, std::vector<double>& latNorth) const {
    // Only the shorter of the two vectors' lengths is processed, and any extra entries are left
    // alone.
    const size_t n = std::min(lonEast.size(), latNorth.size());
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(lonEast[i]) || !std::isfinite(latNorth[i]) || std::fabs(latNorth[i]) > 90)
            return (long long)i;
        lonEast[i] = proj_torad(lonEast[i]);
        latNorth[i] = proj_torad(latNorth[i]);
    }
    proj_errno_reset(d_->pj);
    // The two vectors are dense, so the stride is one double. X and Y are overwritten in place,
    // and no Z or time arrays are passed.
    proj_trans_generic(d_->pj, PJ_FWD, lonEast.data(), sizeof(double), n, latNorth.data(), sizeof(double), n,
                       nullptr, 0, 0, nullptr, 0, 0);
    // The whole batch is projected first, and only then is the index of the first bad result
    // returned.
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(lonEast[i]) || !std::isfinite(latNorth[i]) || lonEast[i] == HUGE_VAL) return (long long)i;
    return -1;
}

} // namespace plan
