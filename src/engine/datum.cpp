#include "engine/datum.h"

#include <array>
#include <cmath>

namespace orvalis::engine {
namespace {

// Translations in metres, [from][to], index 0 WGS84, 1 ED50, 2 ROMA40. A zero
// component marks a pair without a direct translation.
using Table = std::array<std::array<double, 3>, 3>;
constexpr Table kShiftX{{{0.0, 87.0, 49.23}, {-87.0, 0.0, 0.0}, {-49.23, 0.0, 0.0}}};
constexpr Table kShiftY{{{0.0, 98.0, 8.33}, {-98.0, 0.0, 0.0}, {-8.33, 0.0, 0.0}}};
constexpr Table kShiftZ{{{0.0, 121.0, -62.54}, {-121.0, 0.0, 0.0}, {62.54, 0.0, 0.0}}};

constexpr std::array<double, 15> kNoParameters{};

int datum_index(int code)
{
    switch (code) {
        case kWgs84:
            return 0;
        case kEd50:
            return 1;
        case kRoma40:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void cnvdatum(const Report& report, double lat, double lon, double& lat_out, double& lon_out, int from_datum,
              Parameters from_parm, int to_datum, Parameters to_parm)
{
    int from = datum_index(from_datum);
    if (from < 0) {
        report.rpterr("FROMdatum illegal!", "cnvdatum - input");
        return;
    }
    const int to = datum_index(to_datum);
    if (to < 0) {
        report.rpterr("TOdatum illegal!", "cnvdatum - output");
        return;
    }
    if (from == to) {
        lat_out = lat;
        lon_out = lon;
        return;
    }

    if (kShiftX[from][to] == 0.0 || kShiftY[from][to] == 0.0 || kShiftZ[from][to] == 0.0) {
        cnvdatum(report, lat, lon, lat, lon, from_datum, from_parm, kWgs84, kNoParameters);
        from_datum = kWgs84;
        from_parm = kNoParameters;
        from = 0;
    }
    const double dx = kShiftX[from][to];
    const double dy = kShiftY[from][to];
    const double dz = kShiftZ[from][to];

    double a1, b1, a2, b2, radius;
    spheroidz(report, from_datum, from_parm, a1, b1, radius);
    spheroidz(report, to_datum, to_parm, a2, b2, radius);

    const double sin_lat = std::sin(lat);
    const double cos_lat = std::cos(lat);
    const double sin_lon = std::sin(lon);
    const double cos_lon = std::cos(lon);

    const double e = std::sqrt(a1 * a1 - b1 * b1) / a1;
    const double e2 = e * e;
    const double w = 1.0 - e2 * sin_lat * sin_lat;
    const double m = a1 * (1.0 - e2) / (w * std::sqrt(w));  // w^1.5
    const double n = a1 / std::sqrt(w);
    const double da = a2 - a1;
    const double df = (a2 - b2) / a2 - (a1 - b1) / a1;

    const double dlat = (-dx * sin_lat * cos_lon - dy * sin_lat * sin_lon + dz * cos_lat +
                         da * n * e2 * sin_lat * cos_lat / a1 + df * (m * a1 / b1 + n * b1 / a1) * sin_lat * cos_lat) /
                        m;
    const double dlon = (-dx * sin_lon + dy * cos_lon) / (n * cos_lat);

    lat_out = lat + dlat;
    lon_out = lon + dlon;
}

}  // namespace orvalis::engine
