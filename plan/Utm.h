#pragma once
// Geographic coordinates on WGS84 (decimal degrees, east and north positive)
// to UTM easting and northing in metres, through the PROJ library's transverse
// Mercator projection. The zone is taken from a longitude: 31 + the whole part
// of longitude / 6 east of Greenwich, 1 + the whole part of (longitude + 180)
// / 6 west of it, so a zone edge belongs to the zone east of it and 180 east
// falls in zone 61 (central meridian 183). The central meridian of zone z is
// 6z − 183; the false easting 500000 m; south of the equator the false
// northing is 10000000 m.
#include <memory>
#include <vector>

namespace plan {

int utmZone(double longitude);
inline double centralMeridian(int zone) { return 6.0 * zone - 183; }

class UtmProjection {
public:
    // The projection of one zone, in the southern hemisphere's form with `south`.
    // PROJ refusing it raises vb::Error.
    UtmProjection(int zone, bool south);
    ~UtmProjection();
    UtmProjection(const UtmProjection&) = delete;
    UtmProjection& operator=(const UtmProjection&) = delete;

    int zone() const { return zone_; }
    bool south() const { return south_; }
    // One point; false when it cannot be projected (easting and northing untouched).
    bool forward(double longitude, double latitude, double& east, double& north) const;
    // Many points in place: lon becomes easting and lat northing. Returns the
    // index of the first point that could not be projected, or -1.
    long long forward(std::vector<double>& lonEast, std::vector<double>& latNorth) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    int zone_;
    bool south_;
};

} // namespace plan
