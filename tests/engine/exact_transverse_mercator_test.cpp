#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/frame.h"

namespace orvalis::engine {
namespace {

constexpr int kEd50 = 4, kGrs80 = 8, kWgs84 = 12, kRoma40 = 20;

Frame Geographic(int datum)
{
    return Frame(kGeographic, 0, kDegrees, datum);
}

// UTM on GRS80 and the Italy zone are defined by the exact projection; UTM
// on the older datums and Gauss-Boaga keep Snyder's series near their
// meridians.
Frame Utm(int zone, int datum)
{
    return Frame(kUtm, zone, kMetres, datum, {},
                 datum == kGrs80 ? TransverseMercatorForm::Exact : TransverseMercatorForm::Specified);
}
Frame GaussBoaga(int zone)
{
    return Frame(kGaussBoaga, zone, kMetres, kRoma40);
}
Frame ItalyZone(int datum)
{
    // Scale 0.9985, central meridian 12°E (packed DMS), false easting 7,000,000 m.
    return Frame(kTransverseMercator, 0, kMetres, datum, {0, 0, 0.9985, 0, 12000000.0, 0, 7000000.0},
                 TransverseMercatorForm::Exact);
}

struct Reference {
    Frame grid;
    const char* place;
    double lon, lat, x, y;
};

// Places from the western to the eastern and from the northern to the
// southern end of Italy, in every zone that covers Italy, far beyond the
// zones' own 3° where a national data set puts all of Italy in one zone.
// PROJ's exact Transverse Mercator (Poder/Engsager; no +approx):
const Reference kReferences[] = {
    // echo LON LAT | cs2cs -f %.5f +proj=longlat +ellps=GRS80 +to +proj=tmerc +lon_0=12 +k=0.9985 +x_0=7000000 +ellps=GRS80
    {ItalyZone(kGrs80), "Monginevro", 6.63, 44.93, 6576711.40893, 4983729.29694},
    {ItalyZone(kGrs80), "Aosta", 7.32, 45.74, 6636334.04422, 5070235.19263},
    {ItalyZone(kGrs80), "Vetta d'Italia", 12.18, 47.09, 7013646.57196, 5209442.28513},
    {ItalyZone(kGrs80), "Trieste", 13.77, 45.65, 7137764.53940, 5051120.27513},
    {ItalyZone(kGrs80), "Capo d'Otranto", 18.52, 40.1, 7555325.70929, 4454372.00892},
    {ItalyZone(kGrs80), "Lampedusa", 12.61, 35.5, 7055262.25433, 3924341.21648},
    {ItalyZone(kGrs80), "Cagliari", 9.11, 39.22, 6750779.77414, 4340389.54666},
    {ItalyZone(kGrs80), "Roma", 12.49, 41.9, 7040599.43637, 4633684.79460},
    {ItalyZone(kGrs80), "Palermo", 13.36, 38.12, 7119081.03880, 4215359.03235},
    {ItalyZone(kGrs80), "Reggio Calabria", 15.65, 38.11, 7319680.81676, 4219667.38463},
    {ItalyZone(kGrs80), "Bari", 16.87, 41.12, 7408447.81773, 4558499.48011},
    {ItalyZone(kGrs80), "Leuca", 18.36, 39.8, 7544071.59719, 4420084.46149},
    // echo LON LAT | cs2cs -f %.5f +proj=longlat +ellps=GRS80 +to +proj=utm +zone=32 +ellps=GRS80
    {Utm(32, kGrs80), "Monginevro", 6.63, 44.93, 312980.23789, 4977906.84506},
    {Utm(32, kGrs80), "Aosta", 7.32, 45.74, 369306.21479, 5066532.81619},
    {Utm(32, kGrs80), "Vetta d'Italia", 12.18, 47.09, 741346.15052, 5220073.43772},
    {Utm(32, kGrs80), "Trieste", 13.77, 45.65, 871664.50859, 5066237.01832},
    {Utm(32, kGrs80), "Capo d'Otranto", 18.52, 40.1, 1312068.67457, 4482531.75196},
    {Utm(32, kGrs80), "Lampedusa", 12.61, 35.5, 827473.18064, 3934488.90409},
    {Utm(32, kGrs80), "Cagliari", 9.11, 39.22, 509495.52687, 4341196.44488},
    {Utm(32, kGrs80), "Roma", 12.49, 41.9, 789505.19970, 4644565.69578},
    {Utm(32, kGrs80), "Palermo", 13.36, 38.12, 882260.18570, 4228117.54284},
    {Utm(32, kGrs80), "Reggio Calabria", 15.65, 38.11, 1083292.22867, 4238964.07112},
    {Utm(32, kGrs80), "Bari", 16.87, 41.12, 1160956.94298, 4582032.23397},
    {Utm(32, kGrs80), "Leuca", 18.36, 39.8, 1301932.69533, 4447694.59793},
    // echo LON LAT | cs2cs -f %.5f +proj=longlat +ellps=GRS80 +to +proj=utm +zone=33 +ellps=GRS80
    {Utm(33, kGrs80), "Monginevro", 6.63, 44.93, -160488.86163, 5009368.38810},
    {Utm(33, kGrs80), "Aosta", 7.32, 45.74, -97411.06399, 5093920.90500},
    {Utm(33, kGrs80), "Vetta d'Italia", 12.18, 47.09, 285974.35802, 5219024.74027},
    {Utm(33, kGrs80), "Trieste", 13.77, 45.65, 404159.68587, 5055896.97021},
    {Utm(33, kGrs80), "Capo d'Otranto", 18.52, 40.1, 800059.85154, 4444797.42380},
    {Utm(33, kGrs80), "Lampedusa", 12.61, 35.5, 283222.85019, 3931119.85478},
    {Utm(33, kGrs80), "Cagliari", 9.11, 39.22, -8622.73261, 4357753.35696},
    {Utm(33, kGrs80), "Roma", 12.49, 41.9, 291795.31674, 4641720.11476},
    {Utm(33, kGrs80), "Palermo", 13.36, 38.12, 356242.60889, 4220399.66358},
    {Utm(33, kGrs80), "Reggio Calabria", 15.65, 38.11, 556983.20862, 4218219.35477},
    {Utm(33, kGrs80), "Bari", 16.87, 41.12, 656988.10110, 4553763.43932},
    {Utm(33, kGrs80), "Leuca", 18.36, 39.8, 787673.66805, 4410962.30686},
    // echo LON LAT | cs2cs -f %.5f +proj=longlat +ellps=GRS80 +to +proj=utm +zone=34 +ellps=GRS80
    {Utm(34, kGrs80), "Monginevro", 6.63, 44.93, -633888.09238, 5076667.68373},
    {Utm(34, kGrs80), "Aosta", 7.32, 45.74, -563889.52286, 5156986.65141},
    {Utm(34, kGrs80), "Vetta d'Italia", 12.18, 47.09, -169219.96574, 5253037.00437},
    {Utm(34, kGrs80), "Trieste", 13.77, 45.65, -63319.76526, 5080643.93572},
    {Utm(34, kGrs80), "Capo d'Otranto", 18.52, 40.1, 288605.70058, 4441804.21678},
    {Utm(34, kGrs80), "Lampedusa", 12.61, 35.5, -261803.34316, 3961019.54884},
    {Utm(34, kGrs80), "Cagliari", 9.11, 39.22, -527835.51071, 4409165.44407},
    {Utm(34, kGrs80), "Roma", 12.49, 41.9, -206158.06117, 4673833.08999},
    {Utm(34, kGrs80), "Palermo", 13.36, 38.12, -170150.29361, 4246803.35870},
    {Utm(34, kGrs80), "Reggio Calabria", 15.65, 38.11, 30823.34216, 4231561.06707},
    {Utm(34, kGrs80), "Bari", 16.87, 41.12, 153250.41638, 4560304.64762},
    {Utm(34, kGrs80), "Leuca", 18.36, 39.8, 273979.71962, 4408893.99165},
    // echo LON LAT | cs2cs -f %.5f +proj=longlat +ellps=WGS84 +to +proj=utm +zone=32 +ellps=WGS84
    {Utm(32, kWgs84), "Monginevro", 6.63, 44.93, 312980.23789, 4977906.84518},
    {Utm(32, kWgs84), "Aosta", 7.32, 45.74, 369306.21479, 5066532.81631},
    {Utm(32, kWgs84), "Vetta d'Italia", 12.18, 47.09, 741346.15052, 5220073.43784},
    {Utm(32, kWgs84), "Trieste", 13.77, 45.65, 871664.50859, 5066237.01844},
    {Utm(32, kWgs84), "Capo d'Otranto", 18.52, 40.1, 1312068.67457, 4482531.75207},
    {Utm(32, kWgs84), "Lampedusa", 12.61, 35.5, 827473.18064, 3934488.90420},
    {Utm(32, kWgs84), "Cagliari", 9.11, 39.22, 509495.52687, 4341196.44499},
    {Utm(32, kWgs84), "Roma", 12.49, 41.9, 789505.19970, 4644565.69590},
    {Utm(32, kWgs84), "Palermo", 13.36, 38.12, 882260.18569, 4228117.54295},
    {Utm(32, kWgs84), "Reggio Calabria", 15.65, 38.11, 1083292.22867, 4238964.07123},
    {Utm(32, kWgs84), "Bari", 16.87, 41.12, 1160956.94297, 4582032.23408},
    {Utm(32, kWgs84), "Leuca", 18.36, 39.8, 1301932.69533, 4447694.59804},
    // echo LON LAT | cs2cs -f %.5f +proj=longlat +ellps=WGS84 +to +proj=utm +zone=33 +ellps=WGS84
    {Utm(33, kWgs84), "Monginevro", 6.63, 44.93, -160488.86162, 5009368.38822},
    {Utm(33, kWgs84), "Aosta", 7.32, 45.74, -97411.06399, 5093920.90512},
    {Utm(33, kWgs84), "Vetta d'Italia", 12.18, 47.09, 285974.35802, 5219024.74039},
    {Utm(33, kWgs84), "Trieste", 13.77, 45.65, 404159.68587, 5055896.97033},
    {Utm(33, kWgs84), "Capo d'Otranto", 18.52, 40.1, 800059.85154, 4444797.42391},
    {Utm(33, kWgs84), "Lampedusa", 12.61, 35.5, 283222.85019, 3931119.85489},
    {Utm(33, kWgs84), "Cagliari", 9.11, 39.22, -8622.73260, 4357753.35707},
    {Utm(33, kWgs84), "Roma", 12.49, 41.9, 291795.31675, 4641720.11488},
    {Utm(33, kWgs84), "Palermo", 13.36, 38.12, 356242.60889, 4220399.66369},
    {Utm(33, kWgs84), "Reggio Calabria", 15.65, 38.11, 556983.20862, 4218219.35488},
    {Utm(33, kWgs84), "Bari", 16.87, 41.12, 656988.10110, 4553763.43943},
    {Utm(33, kWgs84), "Leuca", 18.36, 39.8, 787673.66805, 4410962.30698},
    // echo LON LAT | cs2cs -f %.5f +proj=longlat +ellps=intl +to +proj=utm +zone=32 +ellps=intl
    {Utm(32, kEd50), "Monginevro", 6.63, 44.93, 312971.55373, 4977999.44420},
    {Utm(32, kEd50), "Aosta", 7.32, 45.74, 369300.11992, 5066628.26894},
    {Utm(32, kEd50), "Vetta d'Italia", 12.18, 47.09, 741357.48705, 5220174.03955},
    {Utm(32, kEd50), "Trieste", 13.77, 45.65, 871681.83529, 5066332.59694},
    {Utm(32, kEd50), "Capo d'Otranto", 18.52, 40.1, 1312105.44718, 4482609.95131},
    {Utm(32, kEd50), "Lampedusa", 12.61, 35.5, 827487.63611, 3934551.67577},
    {Utm(32, kEd50), "Cagliari", 9.11, 39.22, 509495.95440, 4341269.90518},
    {Utm(32, kEd50), "Roma", 12.49, 41.9, 789518.42617, 4644648.01238},
    {Utm(32, kEd50), "Palermo", 13.36, 38.12, 882277.29874, 4228188.05100},
    {Utm(32, kEd50), "Reggio Calabria", 15.65, 38.11, 1083318.34821, 4239035.08620},
    {Utm(32, kEd50), "Bari", 16.87, 41.12, 1160987.02798, 4582113.08746},
    {Utm(32, kEd50), "Leuca", 18.36, 39.8, 1301968.94962, 4447771.77786},
    // echo LON LAT | cs2cs -f %.5f +proj=longlat +ellps=intl +to +proj=utm +zone=33 +ellps=intl
    {Utm(33, kEd50), "Monginevro", 6.63, 44.93, -160519.54623, 5009462.45198},
    {Utm(33, kEd50), "Aosta", 7.32, 45.74, -97438.93541, 5094017.63758},
    {Utm(33, kEd50), "Vetta d'Italia", 12.18, 47.09, 285964.30493, 5219125.29281},
    {Utm(33, kEd50), "Trieste", 13.77, 45.65, 404155.21857, 5055992.06648},
    {Utm(33, kEd50), "Capo d'Otranto", 18.52, 40.1, 800073.42764, 4444873.90740},
    {Utm(33, kEd50), "Lampedusa", 12.61, 35.5, 283213.28213, 3931182.47759},
    {Utm(33, kEd50), "Cagliari", 9.11, 39.22, -8645.64194, 4357827.56407},
    {Utm(33, kEd50), "Roma", 12.49, 41.9, 291785.80515, 4641802.30126},
    {Utm(33, kEd50), "Palermo", 13.36, 38.12, 356236.17445, 4220469.82588},
    {Utm(33, kEd50), "Reggio Calabria", 15.65, 38.11, 556985.75892, 4218289.43909},
    {Utm(33, kEd50), "Bari", 16.87, 41.12, 656995.24256, 4553843.00300},
    {Utm(33, kEd50), "Leuca", 18.36, 39.8, 787686.66253, 4411037.81949},
    // echo LON LAT | cs2cs -f %.5f +proj=longlat +ellps=intl +to +proj=tmerc +lon_0=9 +k=0.9996 +x_0=1500000 +ellps=intl
    {GaussBoaga(32), "Monginevro", 6.63, 44.93, 1312971.55373, 4977999.44420},
    {GaussBoaga(32), "Aosta", 7.32, 45.74, 1369300.11992, 5066628.26894},
    {GaussBoaga(32), "Vetta d'Italia", 12.18, 47.09, 1741357.48705, 5220174.03955},
    {GaussBoaga(32), "Trieste", 13.77, 45.65, 1871681.83529, 5066332.59694},
    {GaussBoaga(32), "Capo d'Otranto", 18.52, 40.1, 2312105.44718, 4482609.95131},
    {GaussBoaga(32), "Lampedusa", 12.61, 35.5, 1827487.63611, 3934551.67577},
    {GaussBoaga(32), "Cagliari", 9.11, 39.22, 1509495.95440, 4341269.90518},
    {GaussBoaga(32), "Roma", 12.49, 41.9, 1789518.42617, 4644648.01238},
    {GaussBoaga(32), "Palermo", 13.36, 38.12, 1882277.29874, 4228188.05100},
    {GaussBoaga(32), "Reggio Calabria", 15.65, 38.11, 2083318.34821, 4239035.08620},
    {GaussBoaga(32), "Bari", 16.87, 41.12, 2160987.02798, 4582113.08746},
    {GaussBoaga(32), "Leuca", 18.36, 39.8, 2301968.94962, 4447771.77786},
    // echo LON LAT | cs2cs -f %.5f +proj=longlat +ellps=intl +to +proj=tmerc +lon_0=15 +k=0.9996 +x_0=2520000 +ellps=intl
    {GaussBoaga(33), "Monginevro", 6.63, 44.93, 1859480.45377, 5009462.45198},
    {GaussBoaga(33), "Aosta", 7.32, 45.74, 1922561.06459, 5094017.63758},
    {GaussBoaga(33), "Vetta d'Italia", 12.18, 47.09, 2305964.30493, 5219125.29281},
    {GaussBoaga(33), "Trieste", 13.77, 45.65, 2424155.21857, 5055992.06648},
    {GaussBoaga(33), "Capo d'Otranto", 18.52, 40.1, 2820073.42764, 4444873.90740},
    {GaussBoaga(33), "Lampedusa", 12.61, 35.5, 2303213.28213, 3931182.47759},
    {GaussBoaga(33), "Cagliari", 9.11, 39.22, 2011354.35806, 4357827.56407},
    {GaussBoaga(33), "Roma", 12.49, 41.9, 2311785.80515, 4641802.30126},
    {GaussBoaga(33), "Palermo", 13.36, 38.12, 2376236.17445, 4220469.82588},
    {GaussBoaga(33), "Reggio Calabria", 15.65, 38.11, 2576985.75892, 4218289.43909},
    {GaussBoaga(33), "Bari", 16.87, 41.12, 2676995.24256, 4553843.00300},
    {GaussBoaga(33), "Leuca", 18.36, 39.8, 2807686.66253, 4411037.81949},
};

double CentralMeridian(const Frame& grid)
{
    if (grid.system() == kTransverseMercator)
        return 12.0;
    if (grid.system() == kGaussBoaga)
        return grid.zone() == 32 ? 9.0 : 15.0;
    return 6.0 * grid.zone() - 183.0;
}

// 0.1 mm, the goal of the exact projection. Where a frame of the Italian
// grids keeps Snyder's series, near its meridian, the series' own meridian
// arc leaves up to 0.33 mm in the northing (at 47°N).
double Tolerance(const Reference& r)
{
    const bool series = r.grid.form() == TransverseMercatorForm::Specified &&
                        std::fabs(r.lon - CentralMeridian(r.grid)) <= 2.4;
    return series ? 3.3e-4 : 1e-4;
}

// Metres to degrees of latitude, near enough for a tolerance.
constexpr double kDegreesPerMetre = 1.0 / 111000.0;

std::string What(const Reference& r)
{
    return std::string(r.place) + " in system " + std::to_string(r.grid.system()) + " zone " +
           std::to_string(r.grid.zone()) + " datum " + std::to_string(r.grid.datum());
}

TEST(ExactTransverseMercator, ForwardAgreesWithProjAcrossItaly)
{
    Engine engine;
    for (const Reference& r : kReferences) {
        double x = r.lon, y = r.lat;
        ASSERT_EQ(engine.Convert(Geographic(r.grid.datum()), r.grid, x, y), 0) << What(r);
        const double tolerance = Tolerance(r);
        EXPECT_NEAR(x, r.x, tolerance) << What(r);
        EXPECT_NEAR(y, r.y, tolerance) << What(r);
    }
}

TEST(ExactTransverseMercator, InverseAgreesWithProjAcrossItaly)
{
    Engine engine;
    for (const Reference& r : kReferences) {
        double lon = r.x, lat = r.y;
        ASSERT_EQ(engine.Convert(r.grid, Geographic(r.grid.datum()), lon, lat), 0) << What(r);
        const double tolerance = Tolerance(r) * kDegreesPerMetre;
        EXPECT_NEAR(lon, r.lon, tolerance / std::cos(r.lat * 0.017453292519943295)) << What(r);
        EXPECT_NEAR(lat, r.lat, tolerance) << What(r);
    }
}

TEST(ExactTransverseMercator, RoundTripsCloseWithinATenthOfAMillimetre)
{
    Engine engine;
    for (const Reference& r : kReferences) {
        const Frame geographic = Geographic(r.grid.datum());
        double x = r.lon, y = r.lat;
        ASSERT_EQ(engine.Convert(geographic, r.grid, x, y), 0) << What(r);
        ASSERT_EQ(engine.Convert(r.grid, geographic, x, y), 0) << What(r);
        EXPECT_NEAR(x, r.lon, 1e-4 * kDegreesPerMetre / std::cos(r.lat * 0.017453292519943295)) << What(r);
        EXPECT_NEAR(y, r.lat, 1e-4 * kDegreesPerMetre) << What(r);
    }
}

// Where the series hands over to Krüger's the eastings and longitudes agree
// within 0.1 mm; the northings and latitudes step by the difference of the
// two meridian arcs, 0.33 mm at most over Italy (at 47°N). The step is what
// a second difference over three close points across the switch leaves: a
// smooth function leaves nothing there.
TEST(ExactTransverseMercator, NoSeamWhereTheSeriesHandsOver)
{
    Engine engine;
    const Frame geographic = Geographic(kEd50);
    const Frame grid = Utm(32, kEd50);
    // The difference of the arcs at 47.1°N, where it is largest over Italy.
    constexpr double kArcOffset = 3.3e-4;
    const auto jump = [](double before2, double before1, double after) { return after - 2.0 * before1 + before2; };
    for (const double lat : {35.5, 41.0, 47.1}) {
        for (const double side : {-1.0, 1.0}) {
            // Forward, across 2.4° from 9°E, at steps of 1e-7°.
            double x[3], y[3];
            for (int i = 0; i < 3; ++i) {
                x[i] = 9.0 + side * (2.4 + (2 * i - 3) * 1e-7);
                y[i] = lat;
                ASSERT_EQ(engine.Convert(geographic, grid, x[i], y[i]), 0);
            }
            EXPECT_LT(std::fabs(jump(x[0], x[1], x[2])), 1e-4) << lat << " " << side;
            EXPECT_LT(std::fabs(jump(y[0], y[1], y[2])), kArcOffset) << lat << " " << side;

            // Inverse, across 2.4° from 9°E, at steps of 1 cm of easting.
            double east = 9.0 + side * 2.4, north = lat;
            ASSERT_EQ(engine.Convert(geographic, grid, east, north), 0);
            double lon[3], lat_back[3];
            for (int i = 0; i < 3; ++i) {
                lon[i] = east + side * (2 * i - 3) * 0.01;
                lat_back[i] = north;
                ASSERT_EQ(engine.Convert(grid, geographic, lon[i], lat_back[i]), 0);
            }
            const double metres_per_degree = 111000.0;
            EXPECT_LT(std::fabs(jump(lon[0], lon[1], lon[2])) * metres_per_degree * std::cos(lat * 0.0174532925), 1e-4)
                << lat << " " << side;
            EXPECT_LT(std::fabs(jump(lat_back[0], lat_back[1], lat_back[2])) * metres_per_degree, kArcOffset)
                << lat << " " << side;
        }
    }
}


// The inverse picks the form by the point's longitude alone: a grid point 40 m
// inside 2.4° keeps the series (its latitude off the exact one by the arcs'
// difference, 0.07 mm at 35.5°N and more to the north), one 40 m or 250 m
// beyond takes the exact projection, as with a frame that asks for it.
TEST(ExactTransverseMercator, InverseChoosesTheFormByTheLongitude)
{
    Engine engine;
    const Frame geographic = Geographic(kEd50);
    const Frame series = Utm(32, kEd50);
    const Frame exact(kUtm, 32, kMetres, kEd50, {}, TransverseMercatorForm::Exact);
    constexpr double kMetresPerDegree = 111000.0;
    for (const double lat : {35.5, 41.0, 47.1}) {
        for (const double side : {-1.0, 1.0}) {
            for (const double beyond : {-0.0005, 0.0005, 0.003}) {
                double x = 9.0 + side * (2.4 + beyond), y = lat;
                ASSERT_EQ(engine.Convert(geographic, exact, x, y), 0);
                double lon_s = x, lat_s = y, lon_e = x, lat_e = y;
                ASSERT_EQ(engine.Convert(series, geographic, lon_s, lat_s), 0);
                ASSERT_EQ(engine.Convert(exact, geographic, lon_e, lat_e), 0);
                const double step = std::fabs(lat_s - lat_e) * kMetresPerDegree;
                if (beyond < 0)
                    EXPECT_GT(step, 5e-5) << lat << " " << side << " " << beyond;
                else
                    EXPECT_LT(step, 1e-9) << lat << " " << side << " " << beyond;
            }
        }
    }
}

}  // namespace
}  // namespace orvalis::engine
