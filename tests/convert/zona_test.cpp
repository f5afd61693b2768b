/*
 * Checks the boxes that decide where a local correction applies, and the corrections between
 * Gauss-Boaga and UTM on ED50. A locate step turns a grid point into an area code and the zone of
 * that area's fit, and moves the point into that zone; a correct step takes the moved point, the
 * code and the zones and applies the fit. The steps are first tested singly with hand-picked
 * codes, then GBToUTM and UTMToGB run whole, there and back and against reference coordinates. The
 * helpers project longitude and latitude through EngineConvert, so their inputs depend on the
 * engine but not on the corrections.
 */
#include "convert/zona.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvalis::convert {
namespace {

// An easting and northing in metres, false easting included. The zone is not stored, so the caller
// must keep it with the pair.
struct Grid {
    double east;
    double north;
};

// Gauss-Boaga coordinates of a ROMA40 longitude and latitude (a plain projection).
Grid GaussBoaga(double lon, double lat, int zone)
{
    Grid g;
    // Datum 20 on both sides keeps the engine's own datum shift out; units 4 and 2 mean degrees in
    // and metres out.
    EngineConvert(lon, lat, 0, 0, 4, 20, &g.east, &g.north, 31, zone, 2, 20);
    return g;
}

Grid UtmEd50(double lon, double lat, int zone)
{
    Grid g;
    // Longitude and latitude must already be ED50, as datum 4 on both sides shifts nothing.
    EngineConvert(lon, lat, 0, 0, 4, 4, &g.east, &g.north, 1, zone, 2, 4);
    return g;
}

// The pairs must share system and zone: the false eastings 1500000 and 2520000 alone differ by
// 1020 km. NaN in one pair gives NaN, which fails EXPECT_LT, so a lost point cannot pass a
// tolerance check.
double Distance(double e1, double n1, double e2, double n2)
{
    return std::hypot(e1 - e2, n1 - n2);
}

TEST(CZona, ValidityAreaIsClosed)
{
    struct Case {
        CPunto point;
        bool inside;
    };
    // The bounds themselves count as inside. NaN must come out as outside, so that a failed
    // conversion does not select a correction.
    const Case cases[] = {
        {CPunto(4.241666, 34.091225), true},   // a corner
        {CPunto(21.463812, 48.848855), true},  // the opposite corner
        {CPunto(4.0, 40.0), false},           {CPunto(12.0, 48.9), false}, {CPunto(std::nan(""), 40.0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g_ValidityArea.Contains(c.point), c.inside) << c.point.m_dX << ", " << c.point.m_dY;
}

TEST(CZona, PointsInOtherFramesAreComparedInEd50)
{
    // WGS84 to ED50 moves a point about 3.8" (0.001°) east here: inside as
    // ED50, outside if its numbers were taken as they are.
    EXPECT_TRUE(g_ValidityArea.Contains(CPunto(4.2410, 40.0, 0, 0, 12)));
    // Taken as ED50 the number stays 4.2410, west of the edge at 4.241666; the shift in the line
    // above brings it to about 4.2420.
    EXPECT_FALSE(g_ValidityArea.Contains(CPunto(4.2410, 40.0, 0, 0, 4)));

    const Grid gb = GaussBoaga(12.5, 42.0, 33);
    EXPECT_TRUE(g_ValidityArea.Contains(CPunto(gb.east, gb.north, 31, 33, 20)));
    const Grid utm = UtmEd50(3.0, 45.0, 32);
    EXPECT_FALSE(g_ValidityArea.Contains(CPunto(utm.east, utm.north, 1, 32, 4)));
    // A point the engine cannot convert is outside.
    EXPECT_FALSE(g_ValidityArea.Contains(CPunto(gb.east, gb.north, 31, 34, 20)));
}

TEST(CZona, SetTakesBoundsFromCornersAndRefusesEmptyBoxes)
{
    CZona box;
    // The corners come in mixed order, so the bounds must be the minimum and maximum over all four
    // and not depend on position.
    box.Set(5, CPunto(10.0, 45.0), CPunto(9.0, 44.0), CPunto(9.0, 45.0), CPunto(10.0, 44.0));
    EXPECT_EQ(box.GetId(), 5);
    EXPECT_EQ(box.m_dMinX, 9.0);
    EXPECT_EQ(box.m_dMaxX, 10.0);
    EXPECT_EQ(box.m_dMinY, 44.0);
    EXPECT_EQ(box.m_dMaxY, 45.0);

    // The arguments are id, min X, max X, min Y, max Y. Equal X bounds make an empty box: id 7 is
    // refused and 5 stays, while the old bounds are cleared to 0.
    box.SetBounds(7, 9.0, 9.0, 44.0, 45.0);
    EXPECT_EQ(box.GetId(), 5);
    EXPECT_EQ(box.m_dMinX, 0.0);
    EXPECT_EQ(box.m_dMaxX, 0.0);
    EXPECT_EQ(box.m_dMinY, 0.0);
    EXPECT_EQ(box.m_dMaxY, 0.0);
    // Since bounds are closed, a cleared box still holds the single point 0, 0.
    EXPECT_TRUE(box.Contains(CPunto(0.0, 0.0)));
    EXPECT_FALSE(box.Contains(CPunto(9.5, 44.5)));
}

TEST(BoxSearch, FirstBoxInArrayOrderWins)
{
    struct Case {
        double lon, lat;
        std::uint8_t region, sector;
    };
    // 0 means that no box was found. Boxes share edges, so their order in the tables decides:
    // 12.0, 41.899782 lies on sectors 1, 2 and 3 and gets 1, and 8.627643 goes to region 1 while
    // 8.6276431 is already region 2. Reordering a table would change the fit a border point gets.
    const Case cases[] = {
        {8.627643, 44.5, 1, 1},  // edge of region boxes 0 (region 1) and 1 (region 2)
        {8.627643, 44.5000001, 1, 1},
        {8.6276431, 44.5, 2, 1},
        {12.0, 41.899782, 0, 1},  // on all three sectors
        {10.0, 41.899782, 8, 1},
        {10.0, 41.8, 8, 2},
        {12.5, 41.8, 5, 3},
        {12.395677, 44.0, 2, 3},  // edge of region boxes 2 (region 2) and 3 (region 4)
        {5.0, 45.0, 0, 1},        // west of every region box
        {4.0, 45.0, 0, 0},        // outside the area
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindRegion(c.lon, c.lat), c.region) << c.lon << ", " << c.lat;
        EXPECT_EQ(FindSector(c.lon, c.lat), c.sector) << c.lon << ", " << c.lat;
    }
}

TEST(GBZoneOfEasting, Threshold)
{
    EXPECT_EQ(GBZoneOfEasting(1500000.0), 32);
    // Exactly 2000000 still counts as zone 32. The threshold lies between the false eastings
    // 1500000 and 2520000, so the easting alone tells the zones apart.
    EXPECT_EQ(GBZoneOfEasting(2000000.0), 32);
    EXPECT_EQ(GBZoneOfEasting(2000000.001), 33);
    EXPECT_EQ(GBZoneOfEasting(2520000.0), 33);
}

// The locate step picks the zone of the region or sector found, whatever side
// of 12°E the point lies on, and moves the point into it.
TEST(LocateGBPoint, CodeAndZoneOfTheFit)
{
    struct Case {
        const char* place;
        double lon, lat;  // ROMA40
        int zoneIn;
        // 1 to 8 name a region; 101 to 103 are 100 plus a sector, used where no region box holds
        // the point.
        std::uint8_t code;
        // The zone the fit works in, whatever the input zone: Roma enters in 32 and leaves in 33,
        // while Perugia enters in 33 and leaves in 32.
        int zone;
    };
    const Case cases[] = {
        {"Torino, region 1", 7.68, 45.07, 32, 1, 32},
        {"Milano, region 2", 9.19, 45.46, 33, 2, 32},
        {"Venezia, region 2 east of 12°E", 12.33, 45.44, 33, 2, 32},
        {"Perugia, region 3 east of 12°E", 12.38, 43.11, 33, 3, 32},
        {"Roma, region 5", 12.49, 41.90, 32, 5, 33},
        {"Trapani, region 7", 12.51, 38.02, 33, 7, 33},
        {"Cagliari, region 8", 9.11, 39.22, 32, 8, 32},
        {"west of the regions, sector 1", 6.3, 45.5, 32, 101, 32},
        {"Tyrrhenian, sector 2", 11.0, 41.0, 33, 102, 32},
        {"Lampedusa, sector 3", 12.6, 35.5, 32, 103, 33},
    };
    for (const Case& c : cases) {
        const Grid in = GaussBoaga(c.lon, c.lat, c.zoneIn);
        const Grid expected = GaussBoaga(c.lon, c.lat, c.zone);
        // The locate step reads and overwrites these two, so it works on copies of the input pair.
        double east = in.east, north = in.north;
        int zone = -1;
        std::uint8_t code = 0;
        LocateGBPoint(&east, &north, &zone, c.zoneIn, &code);
        EXPECT_EQ(code, c.code) << c.place;
        EXPECT_EQ(zone, c.zone) << c.place;
        // Far from a zone's central meridian the series differ by centimetres.
        EXPECT_NEAR(east, expected.east, 0.1) << c.place;
        EXPECT_NEAR(north, expected.north, 0.1) << c.place;
    }
}

TEST(LocateGBPoint, OutsideAndUnconvertible)
{
    const Grid france = GaussBoaga(3.0, 45.0, 32);
    double east = france.east, north = france.north;
    int zone = -1;
    // Starting at 9 shows that the step itself sets 0 for a point outside. The zone and the pair
    // must stay as they were, to the last bit.
    std::uint8_t code = 9;
    LocateGBPoint(&east, &north, &zone, 32, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(zone, -1);
    EXPECT_EQ(east, france.east);
    EXPECT_EQ(north, france.north);

    east = 1500000.0;
    north = 5000000.0;
    // Gauss-Boaga has no zone 34, so the pair turns to NaN with code 0. The NaN lets the correct
    // step tell a lost point from one that is merely outside.
    LocateGBPoint(&east, &north, &zone, 34, &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::isnan(east) && std::isnan(north));
}

TEST(LocateUTMPoint, SectorAndZoneOfTheFit)
{
    struct Case {
        double lon, lat;  // ED50
        int zoneIn;
        // In this direction the code is the plain sector number, 1 to 3, without the 100 added for
        // Gauss-Boaga input.
        std::uint8_t sector;
        int zone;
    };
    // The sector sets the zone: 11.9°E gives sector 1 and zone 32, 12.1°E gives sector 3 and zone
    // 33, each entering in the opposite zone. The last row enters in zone 34 and must still be
    // moved to 33.
    const Case cases[] = {
        {11.9, 45.0, 33, 1, 32},
        {12.1, 45.0, 32, 3, 33},
        {9.11, 39.22, 33, 2, 32},
        {15.09, 37.5, 34, 3, 33},
    };
    for (const Case& c : cases) {
        const Grid in = UtmEd50(c.lon, c.lat, c.zoneIn);
        const Grid expected = UtmEd50(c.lon, c.lat, c.zone);
        double east = in.east, north = in.north;
        int zone = -1;
        std::uint8_t sector = 0;
        LocateUTMPoint(&east, &north, &zone, c.zoneIn, &sector);
        EXPECT_EQ(sector, c.sector) << c.lon;
        EXPECT_EQ(zone, c.zone) << c.lon;
        EXPECT_NEAR(east, expected.east, 0.1) << c.lon;
        EXPECT_NEAR(north, expected.north, 0.1) << c.lon;
    }

    const Grid outside = UtmEd50(3.0, 45.0, 32);
    double east = outside.east, north = outside.north;
    int zone = -1;
    std::uint8_t sector = 9;
    LocateUTMPoint(&east, &north, &zone, 32, &sector);
    EXPECT_EQ(sector, 0);
    EXPECT_EQ(zone, -1);
    EXPECT_EQ(east, outside.east);

    east = 500000.0;
    // A projected input must name its zone, so zone 0 fails in the engine and both values become
    // NaN, however plausible they were.
    LocateUTMPoint(&east, &north, &zone, 0, &sector);
    EXPECT_EQ(sector, 0);
    EXPECT_TRUE(std::isnan(east) && std::isnan(north));
}

TEST(CorrectGBToUTM, ResultsThatFollowFromTheTables)
{
    // Region 8: constant A and B, a four-parameter similarity; e = 0.
    double east, north;
    const double N = 4400000.0;
    // The scale adds 68.2044 and the shift 111.36, giving north 4400179.5644; the rotation takes
    // off 74.9364 and the shift adds 127.85, giving east 500052.9136. Fit and output share zone
    // 32, so no reprojection enters the 1e-6 tolerance.
    CorrectGBToUTM(1500000.0, N, &east, &north, 8, 32, 32);
    EXPECT_NEAR(north, (1 + 1.5501e-05) * N + 111.36, 1e-6);
    EXPECT_NEAR(east, 500000 - 1.7031e-05 * N + 127.85, 1e-6);

    // At a region's own origin A and B vanish: only the shifts remain.
    struct Origin {
        std::uint8_t region;
        double falseEasting, N0, E0, shiftN, shiftE;
    };
    const Origin origins[] = {
        {1, 1500000, 4993812.4, -57192.43, 180.07, 55.07},  {2, 1500000, 5042068.92, 178213.26, 176.96, 52.68},
        {3, 1500000, 4776806.57, 163058.03, 184.37, 51.5},  {4, 2520000, 4990908.5, -223267.82, 174.24, 64.17},
        {5, 2520000, 4659776.62, -75590.87, 183.78, 60.83}, {6, 2520000, 4364781.84, 137250.48, 186.03, 55.99},
        {7, 2520000, 4169680.88, -62028.53, 195.05, 58.86},
    };
    for (const Origin& o : origins) {
        // Regions 1 to 3 are fitted in zone 32 and regions 4 to 7 in zone 33, as their false
        // eastings show.
        const int zone = o.falseEasting == 1500000 ? 32 : 33;
        // E0 counts from the false easting. Region 1 goes in at 1500000 - 57192.43 = 1442807.57
        // and 4993812.4, and must come out at 442862.64 and 4993992.47: shifts 55.07 and 180.07
        // added, with 500000 in place of 1500000.
        CorrectGBToUTM(o.falseEasting + o.E0, o.N0, &east, &north, o.region, zone, zone);
        // The region is a std::uint8_t, which a stream would print as a character without the
        // conversion to int.
        EXPECT_NEAR(north, o.N0 + o.shiftN, 1e-6) << int(o.region);
        EXPECT_NEAR(east, o.E0 + o.shiftE + 500000, 1e-6) << int(o.region);
    }
}

TEST(CorrectGBToUTM, FalseEastingFollowsTheEasting)
{
    double westE, westN, eastE, eastN;
    // Both eastings lie 150000 from their false easting. The zone argument is 32 in both calls, so
    // the easting must choose what is taken off; going by the zone would put the second result
    // about 1020 km away.
    CorrectGBToUTM(1500000.0 + 150000.0, 5000000.0, &westE, &westN, 2, 32, 32);
    CorrectGBToUTM(2520000.0 + 150000.0, 5000000.0, &eastE, &eastN, 2, 32, 32);
    EXPECT_EQ(westE, eastE);
    EXPECT_EQ(westN, eastN);
}

TEST(CorrectSteps, NoAreaGivesTheMarkerWithoutAnEngineStep)
{
    // Zone 99 exists nowhere: an engine step would give NaN.
    double east = 0, north = 0;
    // The last two arguments are the zone of the fit and the output zone. Code 0 must be answered
    // before their difference leads to a reprojection.
    CorrectGBToUTM(1500000.0, 5000000.0, &east, &north, 0, 32, 99);
    EXPECT_EQ(east, -1.0);
    EXPECT_EQ(north, -1.0);
    CorrectUTMToGB(500000.0, 5000000.0, &east, &north, 0, 32, 99);
    EXPECT_EQ(east, -1.0);
    EXPECT_EQ(north, -1.0);

    // A point already lost to an engine failure is not reported as outside.
    CorrectGBToUTM(std::nan(""), std::nan(""), &east, &north, 0, 32, 32);
    EXPECT_TRUE(std::isnan(east) && std::isnan(north));
    CorrectUTMToGB(std::nan(""), std::nan(""), &east, &north, 0, 32, 32);
    EXPECT_TRUE(std::isnan(east) && std::isnan(north));
}

TEST(CorrectSteps, CodeOfNoAreaGivesNaN)
{
    // The codes with a fit are 1 to 8 and 101 to 103, and these values lie just beside or far from
    // those ranges. They must not index a table, and the marker -1, -1 stays reserved for code 0.
    for (const std::uint8_t code : {9, 100, 104, 255}) {
        double east = 0, north = 0;
        CorrectGBToUTM(1500000.0, 5000000.0, &east, &north, code, 32, 32);
        EXPECT_TRUE(std::isnan(east) && std::isnan(north)) << int(code);
    }
    // 101 is valid for Gauss-Boaga input but not here, so mixing up the two numberings shows as
    // NaN.
    for (const std::uint8_t sector : {4, 101, 255}) {
        double east = 0, north = 0;
        CorrectUTMToGB(500000.0, 5000000.0, &east, &north, sector, 32, 32);
        EXPECT_TRUE(std::isnan(east) && std::isnan(north)) << int(sector);
    }
}

TEST(CorrectSteps, SectorTablesAreNearlyInverse)
{
    double utmE, utmN, gbE, gbN;
    // Code 101 here and sector 1 in the next call name the same sector in the two numberings.
    CorrectGBToUTM(1450000.0, 4900000.0, &utmE, &utmN, 101, 32, 32);
    CorrectUTMToGB(utmE, utmN, &gbE, &gbN, 1, 32, 32);
    // The way back uses a table of its own and not the first one inverted, so a small remainder is
    // expected.
    EXPECT_NE(Distance(gbE, gbN, 1450000.0, 4900000.0), 0.0);
    EXPECT_LT(Distance(gbE, gbN, 1450000.0, 4900000.0), 0.05);
}

// Gauss-Boaga -> UTM ED50 -> Gauss-Boaga closes within centimetres where one
// sector's two tables meet, and within a couple of metres where a region's
// polynomial meets its sector's affine table. A sign error in a sector table
// shows as tens to hundreds of metres.
TEST(CorrectSteps, RoundTripInEachSector)
{
    struct Case {
        const char* place;
        double lon, lat;  // ROMA40
        double tolerance;
    };
    const Case cases[] = {
        {"sector 1 alone", 6.3, 45.5, 0.05},      {"sector 1 alone", 8.0, 43.5, 0.05},
        {"sector 2 alone", 11.0, 41.0, 0.05},     {"sector 2 alone", 6.0, 39.0, 0.05},
        {"sector 3 alone", 12.6, 35.5, 0.05},     {"sector 3 alone", 19.5, 40.0, 0.05},
        {"Cagliari, region 8", 9.11, 39.22, 2.5}, {"Sassari, region 8", 8.56, 40.73, 2.5},
        {"Oristano, region 8", 8.59, 39.90, 2.5}, {"Milano, region 2", 9.19, 45.46, 2.5},
    };
    for (const Case& c : cases) {
        // Each point enters in the zone on its own side of 12°E and returns to that same zone, as
        // pairs of different zones could not be compared.
        const int zone = c.lon < 12.0 ? 32 : 33;
        const Grid gb = GaussBoaga(c.lon, c.lat, zone);
        double utmE, utmN, backE, backN;
        // The datum comes last here but directly after the input zone in UTMToGB. Zones and datum
        // are plain integers, so the compiler does not catch a swap.
        GBToUTM(gb.east, gb.north, zone, &utmE, &utmN, zone, 4);
        UTMToGB(utmE, utmN, zone, 4, &backE, &backN, zone);
        EXPECT_LT(Distance(backE, backN, gb.east, gb.north), c.tolerance) << c.place;
    }
}

// Inside a region box that straddles 12°E the same fit applies on both sides:
// steps of 1e-4° along a parallel stay equally long through the meridian.
TEST(CorrectSteps, NoJumpAcrossTwelveEastInsideARegion)
{
    for (const double lat : {42.5, 43.0, 45.0, 46.5}) {
        for (const int zoneIn : {32, 33}) {
            std::vector<double> steps;
            double lastE = 0, lastN = 0;
            // The 101 points run from 11.995°E to 12.005°E with the meridian in the middle. A step
            // is roughly 8 m long, so a change of fit by a few centimetres stands out in the step
            // that crosses it.
            for (int i = -50; i <= 50; ++i) {
                const Grid gb = GaussBoaga(12.0 + i * 1e-4, lat, zoneIn);
                double e, n;
                // The output zone is 33 on both sides; changing it at 12°E would itself make a
                // huge step.
                GBToUTM(gb.east, gb.north, zoneIn, &e, &n, 33, 4);
                // The first point has no predecessor, so 100 steps remain, and minmax_element
                // below returns iterators that can be dereferenced.
                if (i > -50)
                    steps.push_back(Distance(e, n, lastE, lastN));
                lastE = e;
                lastN = n;
            }
            const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
            EXPECT_LT(*longest - *shortest, 0.03) << "latitude " << lat << ", zone " << zoneIn;
        }
    }
}

// One row holds an input in whole metres and the expected output to the millimetre; the table it
// stands in gives the direction. The zones may differ, as in the last five rows of kGBToUTM, which
// go from 32 to 33.
struct Reference {
    const char* place;
    int zoneIn;
    double east, north;
    int zoneOut;
    double refEast, refNorth;
};

// PROJ's Monte Mario / ED50 chain through WGS84 is itself good to 4-14 m;
// table or sign errors in the corrections show as 70-160 m.
constexpr double kProjTolerance = 15.0;

// Gauss-Boaga to UTM ED50. Gauss-Boaga inputs are ROMA40 positions projected
// to whole metres; references from
//   echo E N | cs2cs -f %.3f EPSG:3003 EPSG:23032   (zone 32 to 32)
//   echo E N | cs2cs -f %.3f EPSG:3004 EPSG:23033   (zone 33 to 33)
//   echo E N | cs2cs -f %.3f EPSG:3003 EPSG:23033   (zone 32 to 33)
constexpr Reference kGBToUTM[] = {
    {"Aosta", 32, 1369300, 5066628, 32, 369356.191, 5066804.862},
    {"Torino", 32, 1396086, 4991667, 32, 396142.199, 4991844.768},
    {"Cuneo", 32, 1384506, 4916304, 32, 384562.618, 4916482.515},
    {"Milano", 32, 1514855, 5034165, 32, 514909.762, 5034342.800},
    {"Genova", 32, 1494426, 4917505, 32, 494481.465, 4917683.946},
    {"Bolzano", 32, 1680326, 5152385, 32, 680376.885, 5152562.277},
    {"Verona", 32, 1655644, 5033851, 32, 655695.704, 5034029.521},
    {"Bologna", 32, 1686066, 4929053, 32, 686117.838, 4929232.832},
    {"Firenze", 32, 1681098, 4848877, 32, 681150.258, 4849057.691},
    {"Livorno", 32, 1605824, 4822816, 32, 605878.718, 4822996.399},
    {"Elba", 32, 1602254, 4737227, 32, 602309.128, 4737408.250},
    {"Grosseto", 32, 1672662, 4736408, 32, 672714.858, 4736589.867},
    {"Civitavecchia", 32, 1731582, 4663646, 32, 731636.509, 4663829.438},
    {"Cortina", 33, 2300702, 5158121, 33, 280765.487, 5158294.136},
    {"Belluno", 33, 2305275, 5113457, 33, 285338.552, 5113630.692},
    {"Venezia", 33, 2311171, 5035393, 33, 291234.691, 5035567.647},
    {"Chioggia", 33, 2306435, 5011083, 33, 286498.812, 5011257.925},
    {"Ravenna", 33, 2297090, 4922427, 33, 277154.157, 4922602.949},
    {"Cesena", 33, 2299228, 4891217, 33, 279292.213, 4891393.320},
    {"CittaCastello", 33, 2296707, 4815687, 33, 276771.438, 4815864.190},
    {"Perugia", 33, 2306815, 4776449, 33, 286879.422, 4776626.666},
    {"Orvieto", 33, 2283355, 4733858, 33, 263419.798, 4734036.092},
    {"Viterbo", 33, 2281394, 4700569, 33, 261458.904, 4700747.464},
    {"Udine", 33, 2383087, 5102334, 33, 363149.642, 5102508.042},
    {"Trieste", 33, 2424155, 5055992, 33, 404217.282, 5056166.716},
    {"Ancona", 33, 2399755, 4829724, 33, 379818.213, 4829901.304},
    {"Roma", 33, 2311786, 4641802, 33, 291852.676, 4641981.599},
    {"Pescara", 33, 2455044, 4701238, 33, 435106.946, 4701416.922},
    {"Napoli", 33, 2456778, 4522455, 33, 436843.374, 4522636.319},
    {"Bari", 33, 2676995, 4553843, 33, 657057.851, 4554024.643},
    {"Lecce", 33, 2789238, 4471507, 33, 769299.905, 4471689.922},
    {"Cosenza", 33, 2627788, 4350887, 33, 607852.032, 4351070.679},
    {"Reggio", 33, 2576986, 4218289, 33, 557050.966, 4218473.911},
    {"Palermo", 33, 2376236, 4220470, 33, 356303.040, 4220654.338},
    {"Trapani", 33, 2301417, 4211030, 33, 281484.841, 4211214.255},
    {"Catania", 33, 2527955, 4150413, 33, 508024.722, 4150602.120},
    {"Agrigento", 33, 2394160, 4130276, 33, 374233.089, 4130466.094},
    {"Cagliari", 32, 1509496, 4341270, 32, 509548.056, 4341457.247},
    {"Sassari", 32, 1462843, 4508957, 32, 462896.437, 4509143.257},
    {"Olbia", 32, 1542104, 4530076, 32, 542156.931, 4530261.604},
    {"Oristano", 32, 1464950, 4416814, 32, 465002.846, 4417000.958},
    {"Carloforte", 32, 1440367, 4332613, 32, 440419.504, 4332800.733},
    {"Cortina", 32, 1740766, 5158937, 33, 280765.454, 5158293.481},
    {"Venezia", 32, 1760448, 5037321, 33, 291234.587, 5035568.096},
    {"Ravenna", 32, 1754755, 4923596, 33, 277154.025, 4922603.841},
    {"Perugia", 32, 1775030, 4778664, 33, 286879.439, 4776626.607},
    {"Viterbo", 32, 1755063, 4701151, 33, 261459.819, 4700747.637},
};

// UTM ED50 to Gauss-Boaga in the same zone:
//   echo E N | cs2cs -f %.3f EPSG:23032 EPSG:3003   (and EPSG:23033 EPSG:3004)
constexpr Reference kUTMToGB[] = {
    {"Aosta", 32, 369356, 5066805, 32, 1369299.810, 5066628.138},
    {"Torino", 32, 396142, 4991845, 32, 1396085.801, 4991667.232},
    {"Milano", 32, 514910, 5034343, 32, 1514855.238, 5034165.200},
    {"Genova", 32, 494481, 4917684, 32, 1494425.535, 4917505.054},
    {"Bolzano", 32, 680377, 5152562, 32, 1680326.115, 5152384.723},
    {"Bologna", 32, 686118, 4929233, 32, 1686066.162, 4929053.168},
    {"Firenze", 32, 681150, 4849058, 32, 1681097.742, 4848877.309},
    {"Elba", 32, 602309, 4737408, 32, 1602253.872, 4737226.750},
    {"Cortina", 33, 280765, 5158294, 33, 2300701.513, 5158120.864},
    {"Venezia", 33, 291235, 5035568, 33, 2311171.309, 5035393.353},
    {"Perugia", 33, 286879, 4776627, 33, 2306814.578, 4776449.334},
    {"Viterbo", 33, 261459, 4700747, 33, 2281394.096, 4700568.536},
    {"Trieste", 33, 404217, 5056167, 33, 2424154.718, 5055992.284},
    {"Ancona", 33, 379818, 4829901, 33, 2399754.788, 4829723.696},
    {"Roma", 33, 291853, 4641982, 33, 2311786.324, 4641802.401},
    {"Napoli", 33, 436843, 4522636, 33, 2456777.626, 4522454.681},
    {"Bari", 33, 657058, 4554025, 33, 2676995.149, 4553843.357},
    {"Lecce", 33, 769300, 4471690, 33, 2789238.096, 4471507.078},
    {"Reggio", 33, 557051, 4218474, 33, 2576986.034, 4218289.089},
    {"Palermo", 33, 356303, 4220654, 33, 2376235.960, 4220469.662},
    {"Trapani", 33, 281485, 4211214, 33, 2301417.159, 4211029.746},
    {"Catania", 33, 508025, 4150602, 33, 2527955.277, 4150412.880},
    {"Agrigento", 33, 374233, 4130466, 33, 2394159.911, 4130275.906},
    {"Cagliari", 32, 509548, 4341457, 32, 1509495.944, 4341269.753},
    {"Sassari", 32, 462896, 4509143, 32, 1462842.563, 4508956.743},
    {"Olbia", 32, 542157, 4530262, 32, 1542104.069, 4530076.396},
    {"Oristano", 32, 465003, 4417001, 32, 1464950.154, 4416814.042},
    {"Carloforte", 32, 440420, 4332801, 32, 1440367.497, 4332613.268},
};

TEST(LocalCorrections, GaussBoagaToUtmAgreesWithProj)
{
    // Milano goes in at 1514855, 5034165 and must come near 514909.762, 5034342.800. Exchanging
    // the false easting alone would give 514855, 5034165, about 186 m off, so a missing correction
    // fails, as do NaN and the marker -1, -1.
    for (const Reference& r : kGBToUTM) {
        double e, n;
        GBToUTM(r.east, r.north, r.zoneIn, &e, &n, r.zoneOut, 4);
        EXPECT_LT(Distance(e, n, r.refEast, r.refNorth), kProjTolerance)
            << r.place << " " << r.zoneIn << " -> " << r.zoneOut;
    }
}

TEST(LocalCorrections, UtmToGaussBoagaAgreesWithProj)
{
    for (const Reference& r : kUTMToGB) {
        double e, n;
        // Datum 4 makes the input ED50, as the references require. The shifts have the opposite
        // sign to the other direction: Milano loses about 55 m of easting and 178 m of northing,
        // apart from the change of false easting from 500000 to 1500000.
        UTMToGB(r.east, r.north, r.zoneIn, 4, &e, &n, r.zoneOut);
        EXPECT_LT(Distance(e, n, r.refEast, r.refNorth), kProjTolerance) << r.place;
    }
}

}  // namespace
}  // namespace orvalis::convert
