#include "convert/zona.h"

#include "convert/frame.h"

namespace orvalis::convert {
namespace {

using detail::Failed;
using detail::Gb;
using detail::Geo;
using detail::kNaN;
using detail::kOutside;
using detail::Step;
using detail::Utm;

// Bounds of one box in ED50 decimal degrees.
struct Bounds {
    std::uint8_t id;
    double west;
    double east;
    double south;
    double north;
};

// The sectors: split at the meridian 12.0 and, west of it, at the parallel
// 41.899782; together they tile the overall area.
constexpr std::array<Bounds, 3> kSectorBounds = {{
    {1, 4.241666, 12.0, 41.899782, 48.848855},
    {2, 4.241666, 12.0, 34.091225, 41.899782},
    {3, 12.0, 21.463812, 34.091225, 48.848855},
}};

// The region boxes in search order, identified by region; regions 2, 3 and 6
// have two boxes each.
constexpr std::array<Bounds, 11> kRegionBounds = {{
    {1, 6.574064, 8.627643, 43.696416, 46.579324},
    {2, 8.627643, 11.208746, 43.922497, 47.163007},
    {2, 11.208746, 12.395677, 43.696416, 47.163007},
    {4, 12.395677, 14.072452, 43.696416, 47.163007},
    {3, 8.627643, 11.208746, 43.696416, 43.922497},
    {3, 8.627643, 12.395677, 41.9066, 43.696416},
    {5, 12.395677, 16.088351, 40.267505, 43.696416},
    {6, 16.088351, 18.594093, 40.267505, 42.452965},
    {6, 15.428945, 18.594093, 37.592201, 40.267505},
    {7, 12.056555, 15.428945, 36.669032, 38.534209},
    {8, 7.403032, 10.45514, 38.270447, 41.92544},
}};

// Region corrections, Gauss-Boaga ROMA40 to UTM ED50: the factors of v, u, v^2,
// v*u, u^2, v^3, u^3 in the scale term A and the rotation term B, v and u in
// metres from the region's origin. Region 8 (Sardinia) is a plain
// four-parameter similarity.
constexpr double kRegionA[8][7] = {
    {-3.5382075e-12, -1.998345e-12, 1.159362e-18, -9.4055003e-18, 8.0282624e-18, 1.0212439e-22, -3.9394937e-23},
    {-5.5741891e-12, -1.815481e-12, 3.147462e-18, -9.3700572e-18, 8.7037633e-18, 1.9087308e-23, 5.8997968e-23},
    {-2.2485316e-12, -8.315003e-14, -2.0242683e-17, -1.2799406e-17, -1.1404888e-17, -1.5794069e-22, 8.8377519e-23},
    {-6.3638742e-12, -2.1517352e-12, -2.2277865e-18, -6.8650713e-19, -1.6218283e-17, 2.2137536e-23, 1.2183695e-22},
    {-5.7772589e-12, 1.4074844e-12, -6.1694948e-18, 3.5733184e-18, -4.7974849e-18, 4.0695392e-23, -1.2594824e-23},
    {-9.1584492e-13, -1.036309e-12, 1.7810808e-17, 1.8639849e-17, 2.5054545e-17, -5.2772787e-23, 8.1064655e-23},
    {-6.1073706e-12, -4.2153731e-12, -5.8997011e-17, 2.0050374e-17, 5.275427e-18, -1.1736308e-22, 5.3941379e-23},
    {0, 0, 0, 0, 0, 0, 0},
};
constexpr double kRegionB[8][7] = {
    {-1.0708667e-12, -1.3077246e-12, 6.5675493e-18, -1.8744073e-19, 1.9676796e-17, -3.8053119e-23, 3.2338641e-24},
    {-3.2899631e-13, 2.2401011e-12, -2.4702647e-19, -3.5721116e-18, -9.5362397e-18, -2.8065991e-23, -2.9628725e-23},
    {4.0175034e-13, 1.58781e-14, -1.7577635e-17, -1.4159649e-18, -1.0127044e-17, -8.483754e-23, 2.3773518e-22},
    {-3.8361066e-13, 1.208942e-13, -5.6047299e-18, -1.8141123e-17, -4.0170857e-17, -8.663682e-24, 4.6979222e-22},
    {5.1517143e-13, 4.67501e-12, -7.4705274e-19, -4.7615377e-18, -8.3246512e-18, -3.0736007e-23, -5.4356288e-23},
    {-3.5436058e-12, 4.81837e-13, 6.0864498e-18, -1.1457967e-17, -3.0739571e-17, -1.5158153e-23, -3.0198897e-23},
    {-1.3143347e-12, 7.5253516e-12, 4.2855378e-17, 4.9826682e-17, -2.0305743e-17, 3.7513064e-23, -7.2723744e-23},
    {0, 0, 0, 0, 0, 0, 0},
};
// Constant terms of A and B (dimensionless).
constexpr double kRegionA0[8] = {0, 0, 0, 0, 0, 0, 0, 1.5501e-05};
constexpr double kRegionB0[8] = {0, 0, 0, 0, 0, 0, 0, 1.7031e-05};
// Origins in metres: N0 on the northing, E0 on the easting less the false
// easting of the region's zone (below).
constexpr double kRegionN0[8] = {4993812.4, 5042068.92, 4776806.57, 4990908.5, 4659776.62, 4364781.84, 4169680.88, 0};
constexpr double kRegionE0[8] = {-57192.43, 178213.26, 163058.03, -223267.82, -75590.87, 137250.48, -62028.53, 0};
// Shifts in metres.
constexpr double kRegionShiftN[8] = {180.07, 176.96, 184.37, 174.24, 183.78, 186.03, 195.05, 111.36};
constexpr double kRegionShiftE[8] = {55.07, 52.68, 51.5, 64.17, 60.83, 55.99, 58.86, 127.85};

// Sector affine corrections on full eastings and northings:
// N' = c0*N + c1*E + c2, E' = c3*N + c4*E + c5.
constexpr double kSectorGBToED50[3][6] = {
    {0.999994256, -5.977e-06, 217.91, 8.612e-06, 1.000005177, -999997.95},
    {1.000003689, 3.9252e-05, 105.31, -1.7929e-05, 1.00001345, -999888.25},
    {0.999977659, 2.648e-06, 280.01, 6.234e-06, 0.99999204, -2019947.75},
};
// The near inverse of the table above. Sector 2's h3 is +1.7929e-05, the
// negative of its g3 as in sectors 1 and 3: with a negative sign, eastings in
// Sardinia would move by about 160 m.
constexpr double kSectorED50ToGB[3][6] = {
    {1.000005744, 5.977e-06, -211.94, -8.612e-06, 0.999994823, 999992.78},
    {0.99999631, -3.9251e-05, -144.55, 1.7929e-05, 0.999986548, 999874.79},
    {1.000022342, -2.648e-06, -285.37, -6.234e-06, 1.00000796, 2019963.83},
};

// The zone each fit was made in (region origins E0 are measured from 9°E for
// regions 1 to 3, from 15°E for regions 4 to 7). A correction is evaluated in
// its own zone whatever side of 12°E the point lies on, so the result does not
// jump where a region box crosses that meridian.
constexpr int kRegionZone[8] = {32, 32, 32, 33, 33, 33, 33, 32};
constexpr int kSectorZone[3] = {32, 32, 33};

constexpr std::uint8_t kRegionCount = 8;
constexpr std::uint8_t kSectorCount = 3;
constexpr double kGaussBoagaZoneLimit = 2000000.0;
constexpr double kGaussBoagaWestFalseEasting = 1500000.0;
constexpr double kGaussBoagaEastFalseEasting = 2520000.0;
constexpr double kUtmFalseEasting = 500000.0;

// A box from its four corners, as geographic ED50 points.
constexpr CZona Box(const Bounds& b)
{
    return CZona(b.id, CPunto(b.west, b.south), CPunto(b.east, b.south), CPunto(b.east, b.north),
                 CPunto(b.west, b.north));
}

template <std::size_t n>
constexpr std::array<CZona, n> Boxes(const std::array<Bounds, n>& bounds)
{
    std::array<CZona, n> boxes;
    for (std::size_t i = 0; i < n; ++i)
        boxes[i] = Box(bounds[i]);
    return boxes;
}

template <std::size_t n>
std::uint8_t FirstContaining(const std::array<CZona, n>& boxes, double lon, double lat)
{
    const CPunto ed50(lon, lat);
    for (const CZona& box : boxes)
        if (box.Contains(ed50))
            return box.GetId();
    return 0;
}

}  // namespace

constinit const CZona g_ValidityArea{0, CPunto(4.241666, 34.091225), CPunto(21.463812, 34.091225),
                                     CPunto(21.463812, 48.848855), CPunto(4.241666, 48.848855)};
constinit const std::array<CZona, 3> g_Sectors = Boxes(kSectorBounds);
constinit const std::array<CZona, 11> g_Regions = Boxes(kRegionBounds);

bool CZona::Contains(const CPunto& point) const
{
    double lon = point.m_dX;
    double lat = point.m_dY;
    if (point.GetSystem() != kGeographic || point.GetDatum() != kEd50)
        EngineConvert(point.m_dX, point.m_dY, point.GetSystem(), point.GetZone(), point.GetUnit(), point.GetDatum(),
                      &lon, &lat, kGeographic, 0, engine::kDegrees, kEd50);
    return m_dMinX <= lon && lon <= m_dMaxX && m_dMinY <= lat && lat <= m_dMaxY;
}

void BuildAreas() {}

std::uint8_t FindRegion(double lon, double lat)
{
    return FirstContaining(g_Regions, lon, lat);
}

std::uint8_t FindSector(double lon, double lat)
{
    return FirstContaining(g_Sectors, lon, lat);
}

void LocateGBPoint(double* east, double* north, int* zone, int zoneIn, std::uint8_t* code)
{
    // The boxes are in ED50: one conversion serves every box. It is the one
    // the routes' own inside test makes, so both always agree.
    double lon = *east, lat = *north;
    Step(Gb(zoneIn), Geo(kEd50), lon, lat);
    LocateGBPoint(east, north, zone, zoneIn, code, lon, lat);
}

void LocateGBPoint(double* east, double* north, int* zone, int zoneIn, std::uint8_t* code, double lon, double lat)
{
    *code = 0;
    if (Failed(lon, lat)) {
        *east = *north = kNaN;
        return;
    }
    if (!g_ValidityArea.Contains(CPunto(lon, lat)))
        return;

    int fittedZone;
    if (const std::uint8_t region = FindRegion(lon, lat); region != 0) {
        *code = region;
        fittedZone = kRegionZone[region - 1];
    } else {
        // The sectors tile the overall area: one of them holds the point.
        const std::uint8_t sector = FindSector(lon, lat);
        *code = sector + kSectorCodeBase;
        fittedZone = kSectorZone[sector - 1];
    }
    *zone = fittedZone;
    if (zoneIn != fittedZone)
        Step(Gb(zoneIn), Gb(fittedZone), *east, *north);
}

void CorrectGBToUTM(double east, double north, double* outEast, double* outNorth, std::uint8_t code, int zone,
                    int outZone)
{
    if (code == 0) {
        // A point that could not be located is not reported as outside.
        *outEast = *outNorth = Failed(east, north) ? kNaN : kOutside;
        return;
    }
    const bool region = code <= kRegionCount;
    if (!region && (code <= kSectorCodeBase || code > kSectorCodeBase + kSectorCount)) {
        *outEast = *outNorth = kNaN;  // names no region and no sector
        return;
    }
    const double E = east, N = north;
    if (region) {
        const int r = code - 1;
        const double falseEasting =
            GBZoneOfEasting(E) == kGaussBoagaWest ? kGaussBoagaWestFalseEasting : kGaussBoagaEastFalseEasting;
        const double e = E - falseEasting;
        const double v = N - kRegionN0[r];
        const double u = e - kRegionE0[r];
        const double* a = kRegionA[r];
        const double* b = kRegionB[r];
        const double A = a[0] * v + a[1] * u + a[2] * (v * v) + a[3] * (v * u) + a[4] * (u * u) + a[5] * (v * v * v) +
                         a[6] * (u * u * u) + kRegionA0[r];
        const double B = b[0] * v + b[1] * u + b[2] * (v * v) + b[3] * (v * u) + b[4] * (u * u) + b[5] * (v * v * v) +
                         b[6] * (u * u * u) + kRegionB0[r];
        *outNorth = A * N + N + B * e + kRegionShiftN[r];
        *outEast = A * e + e - B * N + kRegionShiftE[r] + kUtmFalseEasting;
    } else {
        const double* g = kSectorGBToED50[code - kSectorCodeBase - 1];
        *outNorth = g[0] * N + g[1] * E + g[2];
        *outEast = g[3] * N + g[4] * E + g[5];
    }
    // Datum code 20 on both sides: the ED50 ellipsoid, no shift, a pure change of zone.
    if (zone != outZone)
        Step(Utm(zone, kRoma40), Utm(outZone, kRoma40), *outEast, *outNorth);
}

void LocateUTMPoint(double* east, double* north, int* zone, int zoneIn, std::uint8_t* sector)
{
    double lon = *east, lat = *north;
    Step(Utm(zoneIn, kEd50), Geo(kEd50), lon, lat);
    LocateUTMPoint(east, north, zone, zoneIn, sector, lon, lat);
}

void LocateUTMPoint(double* east, double* north, int* zone, int zoneIn, std::uint8_t* sector, double lon, double lat)
{
    *sector = 0;
    if (Failed(lon, lat)) {
        *east = *north = kNaN;
        return;
    }
    if (!g_ValidityArea.Contains(CPunto(lon, lat)))
        return;

    *sector = FindSector(lon, lat);
    *zone = kSectorZone[*sector - 1];
    if (zoneIn != *zone)
        Step(Utm(zoneIn, kEd50), Utm(*zone, kEd50), *east, *north);
}

void CorrectUTMToGB(double east, double north, double* outEast, double* outNorth, std::uint8_t sector, int zone,
                    int outZone)
{
    if (sector == 0) {
        *outEast = *outNorth = Failed(east, north) ? kNaN : kOutside;
        return;
    }
    if (sector > kSectorCount) {
        *outEast = *outNorth = kNaN;
        return;
    }
    const double E = east, N = north;
    const double* h = kSectorED50ToGB[sector - 1];
    *outNorth = h[0] * N + h[1] * E + h[2];
    *outEast = h[3] * N + h[4] * E + h[5];
    if (zone != outZone)
        Step(Gb(zone), Gb(outZone), *outEast, *outNorth);
}

int GBZoneOfEasting(double east)
{
    return east <= kGaussBoagaZoneLimit ? kGaussBoagaWest : kGaussBoagaEast;
}

}  // namespace orvalis::convert
