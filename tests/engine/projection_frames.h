/*
 * Keeps the projection set-ups as compile-time CallFrame values, paired with names, so that
 * several test files run the same cases. The set-ups go through Projected, which takes a
 * projection code, a datum code and pairs of parm slot and value; a slot left out stays zero.
 * Angles are packed as DDDMMMSSS, so 29030000 is 29 degrees 30 minutes, while scale factors,
 * heights and false origins are plain numbers. What a slot means depends on the projection code:
 * slot 5 is the origin latitude of a conic but the latitude of true scale of a Mercator.
 */
#pragma once

#include "call.h"

namespace orvalis::engine::testing_support {

// Datum 19: the sphere of radius 6370997 m; the spherical members use that
// radius for any non-negative datum code.
inline constexpr int kSphere = 19;

// A world map on the sphere: central meridian (packed DMS), false easting and northing.
constexpr CallFrame World(int sys, double lon0_packed, double fe = 0, double fn = 0)
{
    // The meridian goes into slot 4 as it comes, so callers must pack it themselves: 10e6 is 10
    // degrees, whereas a bare 10 would mean 10 seconds.
    return Projected(sys, kSphere, {{4, lon0_packed}, {6, fe}, {7, fn}});
}

// A set-up and the name the tests report it by.
struct NamedFrame {
    // A plain pointer keeps the struct usable in constexpr objects; the string literals it points
    // to outlive any copy made into a test's table.
    const char* name;
    // The round trip reads the datum back from here for its geographic side, so that no datum
    // difference enters the comparison.
    CallFrame frame;
};

// The set-ups that the references against PROJ and the round trips share.
// Datum 0 is Clarke 1866, 4 International 1909, 8 GRS 1980, 12 WGS 84.
inline constexpr NamedFrame kAlbers{"albers",
                                    Projected(3, 0, {{2, 29030000}, {3, 45030000}, {4, -96000000}, {5, 23000000}})};
// Parallels, origin and false origin all lie south or are non-zero, which brings out sign errors
// that the northern set-up cannot show.
inline constexpr NamedFrame kAlbersSouth{
    "albers south",
    Projected(3, 12, {{2, -20000000}, {3, -40000000}, {4, 20000000}, {5, -30000000}, {6, 500000}, {7, 1000000}})};
inline constexpr NamedFrame kLambert{"lambert",
                                     Projected(4, 0, {{2, 33000000}, {3, 45000000}, {4, -96000000}, {5, 23000000}})};
inline constexpr NamedFrame kLambertWgs84{
    "lambert wgs84",
    Projected(4, 12, {{2, 33000000}, {3, 45000000}, {4, -96000000}, {5, 23000000}, {6, 1000000}, {7, 500000}})};
// With both parallels at -40 degrees the cone constant for two parallels becomes 0/0, so this case
// needs the sine of the parallel instead.
inline constexpr NamedFrame kLambertOneParallel{
    "lambert one parallel", Projected(4, 12, {{2, -40000000}, {3, -40000000}, {4, 10000000}, {5, -40000000}})};
// Centred on the 180th meridian: the round trip's grid from -135 to -15 degrees lies 45 to 165
// degrees east of it.
inline constexpr NamedFrame kMercator{"mercator", Projected(5, 0, {{4, -180000000}})};
inline constexpr NamedFrame kMercatorTrueScale40{"mercator true scale 40",
                                                 Projected(5, 12, {{4, 10000000}, {5, 40000000}, {6, 100}, {7, 200}})};
// The sign of slot 5 chooses the pole, and its size is the latitude of true scale.
inline constexpr NamedFrame kPolarStereographicNorth{
    "polar stereographic north", Projected(6, 12, {{4, -100000000}, {5, 71000000}, {6, 1000}, {7, 2000}})};
inline constexpr NamedFrame kPolarStereographicSouth{"polar stereographic south", Projected(6, 12, {{5, -71000000}})};
// At a true-scale latitude of 90 degrees the usual scale ratio is 0/0, so the pole needs a formula
// of its own; the next set-up is its southern twin.
inline constexpr NamedFrame kPolarStereographicTrueAtPole{"polar stereographic true at pole",
                                                          Projected(6, 4, {{5, 90000000}})};
inline constexpr NamedFrame kPolarStereographicTrueAtSouthPole{"polar stereographic true at south pole",
                                                               Projected(6, 4, {{5, -90000000}})};
inline constexpr NamedFrame kPolyconic{"polyconic", Projected(7, 0, {{4, -96000000}, {5, 30000000}})};
inline constexpr NamedFrame kEquidistantConic{
    "equidistant conic", Projected(8, 0, {{2, 29030000}, {3, 45030000}, {4, -96000000}, {5, 23000000}, {8, 1}})};
// Slot 8 is left at zero, which selects the form with the single parallel of slot 2, 40 degrees.
// The 77 degrees in slot 3 would give another cone if they were read as a second parallel.
inline constexpr NamedFrame kEquidistantConicOneParallel{
    "equidistant conic one parallel",
    Projected(8, 12, {{2, 40000000}, {3, 77000000}, {4, 10000000}, {5, 30000000}, {6, 1000}, {7, 2000}})};
inline constexpr NamedFrame kStereographic{
    "stereographic", Projected(10, kSphere, {{4, -100000000}, {5, 40000000}, {6, 1000}, {7, 2000}})};
inline constexpr NamedFrame kStereographicNorthPolar{"stereographic north polar",
                                                     Projected(10, kSphere, {{5, 90000000}})};
inline constexpr NamedFrame kLambertAzimuthal{
    "lambert azimuthal", Projected(11, kSphere, {{4, -100000000}, {5, 40000000}, {6, 1000}, {7, 2000}})};
inline constexpr NamedFrame kLambertAzimuthalSouthPolar{"lambert azimuthal south polar",
                                                        Projected(11, kSphere, {{5, -90000000}})};
inline constexpr NamedFrame kAzimuthalEquidistant{
    "azimuthal equidistant", Projected(12, kSphere, {{4, -100000000}, {5, 40000000}, {6, 1000}, {7, 2000}})};
inline constexpr NamedFrame kAzimuthalEquidistantEquatorial{"azimuthal equidistant equatorial",
                                                            Projected(12, kSphere, {})};
inline constexpr NamedFrame kGnomonic{"gnomonic",
                                      Projected(13, kSphere, {{4, -100000000}, {5, 40000000}, {6, 1000}, {7, 2000}})};
inline constexpr NamedFrame kOrthographic{
    "orthographic", Projected(14, kSphere, {{4, -100000000}, {5, 40000000}, {6, 1000}, {7, 2000}})};
// Slot 2 is a height of 3000 km above the sphere, not a packed angle. The horizon is then
// acos(6370997 / 9370997), about 47 degrees from the centre, and the round trip accepts code 153
// for points the forward refuses.
inline constexpr NamedFrame kVerticalPerspective{
    "vertical perspective",
    Projected(15, kSphere, {{2, 3000000}, {4, -100000000}, {5, 40000000}, {6, 1000}, {7, 2000}})};
// Slot 12 set to 1 selects the form with one point and an azimuth, here -36 degrees 52 minutes
// 11.6315 seconds in slot 3. The round trip repeats the longitude in slot 4 as -133.6666666666667
// degrees, so change both together.
inline constexpr NamedFrame kObliqueMercatorAzimuth{
    "oblique mercator azimuth",
    Projected(
        20, 8,
        {{2, 0.9999}, {3, -36052011.6315}, {4, -133040000}, {5, 57000000}, {6, 5000000}, {7, -5000000}, {12, 1}})};
inline constexpr NamedFrame kObliqueMercatorAzimuthSouth{
    "oblique mercator azimuth south",
    Projected(20, 12, {{2, 1}, {3, 30000000}, {4, 20000000}, {5, -30000000}, {12, 1}})};
// Slot 12 stays zero, so the central line is given by two points instead of an azimuth: slots 8
// and 9 hold longitude and latitude of the first, 100 W 35 N, and slots 10 and 11 those of the
// second, 80 W 45 N.
inline constexpr NamedFrame kObliqueMercatorTwoPoints{"oblique mercator two points", Projected(20, 0,
                                                                                               {{2, 0.9996},
                                                                                                {5, 40000000},
                                                                                                {6, 100},
                                                                                                {7, 200},
                                                                                                {8, -100000000},
                                                                                                {9, 35000000},
                                                                                                {10, -80000000},
                                                                                                {11, 45000000}})};

}  // namespace orvalis::engine::testing_support
