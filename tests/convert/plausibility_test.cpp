#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "convert/conversion.h"
#include "text/messages.h"

namespace orvalis::convert {
namespace {

constexpr System kGbWest{kGaussBoaga, 32, kRoma40};
constexpr System kGbEast{kGaussBoaga, 33, kRoma40};
constexpr System kGeoWgs84{kGeographic, 0, kWgs84};
constexpr System kGeoEd50{kGeographic, 0, kEd50};
constexpr System kGeoRoma40{kGeographic, 0, kRoma40};
constexpr System kUtm32Wgs84{kUtm, 32, kWgs84};
constexpr System kUtm33Wgs84{kUtm, 33, kWgs84};
constexpr System kUtm37Wgs84{kUtm, 37, kWgs84};
constexpr System kUtm33Ed50{kUtm, 33, kEd50};
constexpr System kUtm32Roma40{kUtm, 32, kRoma40};
constexpr System kUtm33Roma40{kUtm, 33, kRoma40};
constexpr System kItalyRdn2008{kItalyZone, 0, kRdn2008};

struct Case {
    const char* what;
    System from;
    double x, y;
    System to;
    PointStatus status;
    int message;  // base ID; 0 for a converted point
};

// What the conversion layer makes of input that may not be what its system
// says. Coordinates of places computed with PROJ, as noted.
const Case kCases[] = {
    // Gauss-Boaga eastings of the other zone, the likely zone named.
    {"East easting as West", kGbWest, 2312000, 4640000, kGeoWgs84, PointStatus::OtherGaussBoagaZone,
     text::kEastingOfEastZone},
    {"West easting as East", kGbEast, 1500000, 4640000, kGeoWgs84, PointStatus::OtherGaussBoagaZone,
     text::kEastingOfWestZone},
    {"West easting as East, to West", kGbEast, 1500000, 4640000, kGbWest, PointStatus::OtherGaussBoagaZone,
     text::kEastingOfWestZone},
    // 500 km from the false easting is the zone's edge; beyond it fits no zone.
    {"West edge", kGbWest, 1000000, 5000000, kGbWest, PointStatus::Converted, 0},
    {"East edge", kGbEast, 3020000, 4500000, kGbEast, PointStatus::Converted, 0},
    {"no zone's easting", kGbWest, 999999, 5000000, kGbWest, PointStatus::FarFromZone, text::kFarFromZone},
    {"UTM easting as Gauss-Boaga", kGbEast, 291849, 4641985, kUtm33Ed50, PointStatus::FarFromZone,
     text::kFarFromZone},
    // Projected input beyond 10° of its central meridian.
    // echo 2312000 4640000 | cs2cs +proj=tmerc +lon_0=9 +k=0.9996 +x_0=500000 +ellps=intl +to +proj=longlat +ellps=intl
    //   -> 30.1284 39.9302
    {"Gauss-Boaga easting as UTM 32", kUtm32Roma40, 2312000, 4640000, kGeoWgs84, PointStatus::FarFromZone,
     text::kFarFromZone},
    // echo 18.5 40 | cs2cs +proj=longlat +datum=WGS84 +to +proj=utm +zone=32 +datum=WGS84 -> 1311558.030 4471222.562
    {"UTM 32 over Salento, 18.5 E", kUtm32Wgs84, 1311558.030, 4471222.562, kGeoWgs84, PointStatus::Converted, 0},
    // The same offset from 15 E: 24.5 E; echo 25.5 40 | cs2cs ... +zone=33 -> 1397138.245 4480923.282
    {"UTM 33 at 24.5 E", kUtm33Wgs84, 1311558.030, 4471222.562, kGeoWgs84, PointStatus::Converted, 0},
    {"UTM 33 at 25.5 E", kUtm33Wgs84, 1397138.245, 4480923.282, kGeoWgs84, PointStatus::FarFromZone,
     text::kFarFromZone},
    // High latitudes, where a few hundred km are more than 10°:
    // echo 24 70 | cs2cs ... +zone=33 -> 842457.535 7791211.932; 5.5 75 -> 226630.208 8345554.821;
    // 38.7 70 -> 1384683.958 7940884.807
    {"UTM 33 at 24 E 70 N", kUtm33Wgs84, 842457.535, 7791211.932, kGeoWgs84, PointStatus::Converted, 0},
    {"UTM 33 at 5.5 E 75 N", kUtm33Wgs84, 226630.208, 8345554.821, kGeoWgs84, PointStatus::Converted, 0},
    {"UTM 33 at 38.7 E 70 N", kUtm33Wgs84, 1384683.958, 7940884.807, kGeoWgs84, PointStatus::FarFromZone,
     text::kFarFromZone},
    // echo 21.5 40 | cs2cs +proj=longlat +ellps=GRS80 +to +proj=tmerc +lon_0=12 +k=0.9985 +x_0=7000000 +ellps=GRS80
    //   -> 7810664.959 4466302.249; 22.5 40 -> 7896150.998 4475992.294
    {"Italy zone at 21.5 E", kItalyRdn2008, 7810664.959, 4466302.249, kGeoWgs84, PointStatus::Converted, 0},
    {"Italy zone at 22.5 E", kItalyRdn2008, 7896150.998, 4475992.294, kGeoWgs84, PointStatus::FarFromZone,
     text::kFarFromZone},
    // Longitude and latitude exchanged.
    {"Rome swapped", kGeoWgs84, 41.9, 12.5, kUtm33Wgs84, PointStatus::LonLatSwapped, text::kLonLatSwapped},
    {"Rome swapped, to Gauss-Boaga", kGeoRoma40, 41.9, 12.5, kGbEast, PointStatus::LonLatSwapped,
     text::kLonLatSwapped},
    {"Rome", kGeoWgs84, 12.5, 41.9, kUtm33Wgs84, PointStatus::Converted, 0},
    {"far away, not swapped", kGeoWgs84, 100, 60, kGeoEd50, PointStatus::Converted, 0},
    // Swapped only where the point as given cannot be meant: Addis Ababa
    // (38.7 E 9.0 N) lies within 10 degrees of UTM 37's 39 E, and any datum
    // shift but ROMA40's serves it.
    {"Addis Ababa to UTM 37", kGeoWgs84, 38.7, 9.0, kUtm37Wgs84, PointStatus::Converted, 0},
    {"Addis Ababa to ED50", kGeoWgs84, 38.7, 9.0, kGeoEd50, PointStatus::Converted, 0},
    {"Addis Ababa to UTM 33", kGeoWgs84, 38.7, 9.0, kUtm33Wgs84, PointStatus::LonLatSwapped, text::kLonLatSwapped},
    {"Addis Ababa to ROMA40", kGeoWgs84, 38.7, 9.0, kGeoRoma40, PointStatus::LonLatSwapped, text::kLonLatSwapped},
    {"Addis Ababa to the Italy zone", kGeoWgs84, 38.7, 9.0, kItalyRdn2008, PointStatus::LonLatSwapped,
     text::kLonLatSwapped},
    {"Rome swapped, ED50 to WGS84", kGeoEd50, 41.9, 12.5, kGeoWgs84, PointStatus::Converted, 0},
    // Routes that correct inside the area refuse outside it, whatever the datums.
    {"longitude 200 to Gauss-Boaga", kGeoWgs84, 200, 41, kGbEast, PointStatus::OutsideArea, text::kOutsideArea},
    {"Libya, Gauss-Boaga to WGS84", kGbEast, 2600000, 3500000, kGeoWgs84, PointStatus::OutsideArea,
     text::kOutsideArea},
    {"Libya, Gauss-Boaga to UTM ED50", kGbEast, 2600000, 3500000, kUtm33Ed50, PointStatus::OutsideArea,
     text::kOutsideArea},
    {"west of the area, ROMA40 to WGS84", kGeoRoma40, 3.5, 45, kGeoWgs84, PointStatus::OutsideArea,
     text::kOutsideArea},
    {"west of the area, ROMA40 to ED50", kGeoRoma40, 3.5, 45, kGeoEd50, PointStatus::OutsideArea, text::kOutsideArea},
    {"west of the area, WGS84 to UTM ROMA40", kGeoWgs84, 3.5, 45, kUtm32Roma40, PointStatus::OutsideArea,
     text::kOutsideArea},
    {"north of the area, UTM ROMA40", kUtm33Roma40, 500000, 5500000, kGeoRoma40, PointStatus::OutsideArea,
     text::kOutsideArea},
    {"north of the area, to RDN2008", kUtm33Roma40, 500000, 5500000, kItalyRdn2008, PointStatus::OutsideArea,
     text::kOutsideArea},
    // Without ROMA40 no correction applies: the engine converts anywhere.
    {"west of the area, ED50 to WGS84", kGeoEd50, 3.5, 45, kGeoWgs84, PointStatus::Converted, 0},
    {"Gauss-Boaga zone change, outside", kGbEast, 2600000, 3500000, kGbWest, PointStatus::Converted, 0},
};

TEST(Plausibility, EachCaseIsConvertedOrRefusedWithItsMessage)
{
    for (const Case& c : kCases) {
        double x = c.x, y = c.y;
        PointMethod method;
        const PointStatus status = Conversion(c.from, c.to).Convert(x, y, method);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(RefusalMessage(status, c.from), c.message) << c.what;
        if (status == PointStatus::Converted) {
            EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << c.what;
        } else {
            EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << c.what;
            // A refused point names no method.
            EXPECT_EQ(method.correction, 0) << c.what;
        }
    }
}

TEST(Plausibility, RefusedAlsoWhenRoundedOrOnArrays)
{
    const Conversion conversion(kGbWest, kGeoWgs84, {.round = true});
    std::vector<double> x{2312000, 1520000}, y{4640000, 5030000};
    std::vector<PointStatus> status(2);
    conversion.Convert(x, y, status);
    EXPECT_EQ(status[0], PointStatus::OtherGaussBoagaZone);
    EXPECT_EQ(status[1], PointStatus::Converted);
}

}  // namespace
}  // namespace orvalis::convert
