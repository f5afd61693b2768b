#pragma once

#include <array>
#include <cstdint>

#include "convert/punto.h"

namespace orvalis::convert {

// A box between two meridians and two parallels in ED50 geographic degrees,
// with its identifier: 0 the overall area, 1..3 a sector, 1..8 a region.
// A box whose four bounds are 0 is empty.
class CZona {
public:
    constexpr CZona() = default;
    constexpr CZona(std::uint8_t id, const CPunto& p1, const CPunto& p2, const CPunto& p3, const CPunto& p4)
    {
        Set(id, p1, p2, p3, p4);
    }

    // Bounds from four geographic ED50 corner points, taken as they are.
    constexpr void Set(std::uint8_t id, const CPunto& p1, const CPunto& p2, const CPunto& p3, const CPunto& p4)
    {
        const double west = Least(p1.m_dX, p2.m_dX, p3.m_dX, p4.m_dX);
        const double east = Greatest(p1.m_dX, p2.m_dX, p3.m_dX, p4.m_dX);
        const double south = Least(p1.m_dY, p2.m_dY, p3.m_dY, p4.m_dY);
        const double north = Greatest(p1.m_dY, p2.m_dY, p3.m_dY, p4.m_dY);
        SetBounds(id, west, east, south, north);
    }

    // Stores a box only when west < east and south < north; otherwise the box
    // becomes empty and keeps its identifier.
    constexpr void SetBounds(std::uint8_t id, double west, double east, double south, double north)
    {
        if (west < east && south < north) {
            m_dMinX = west;
            m_dMaxX = east;
            m_dMinY = south;
            m_dMaxY = north;
            m_nId = id;
        } else {
            m_dMinX = m_dMaxX = m_dMinY = m_dMaxY = 0.0;
        }
    }

    // Closed test in ED50 geographic degrees; a point in any other frame is
    // converted by one engine call first. NaN is outside.
    bool Contains(const CPunto& point) const;

    constexpr std::uint8_t GetId() const { return m_nId; }

    double m_dMinX = 0.0;
    double m_dMaxX = 0.0;
    double m_dMinY = 0.0;
    double m_dMaxY = 0.0;

private:
    static constexpr double Least(double a, double b, double c, double d)
    {
        const double ab = a < b ? a : b;
        const double cd = c < d ? c : d;
        return ab < cd ? ab : cd;
    }
    static constexpr double Greatest(double a, double b, double c, double d)
    {
        const double ab = a > b ? a : b;
        const double cd = c > d ? c : d;
        return ab > cd ? ab : cd;
    }

    std::uint8_t m_nId = 0;
};

// The overall area of validity.
extern const CZona g_ValidityArea;
// The sectors (tiling the overall area) and the region boxes in search order.
// Like the overall area they are built at compile time.
extern const std::array<CZona, 3> g_Sectors;
extern const std::array<CZona, 11> g_Regions;

// The start-up step of the areas of validity, which the window calls while it
// initialises. The boxes are complete before the program starts, so it has
// nothing to do.
void BuildAreas();

// The box search on an ED50 longitude and latitude: boxes are tried in array
// order and the first that contains the point wins, so a point on a shared
// edge belongs to the lower index. Region number 1..8 or sector 1..3; 0 when
// no box holds the point.
std::uint8_t FindRegion(double lon, double lat);
std::uint8_t FindSector(double lon, double lat);

// Correction code of LocateGBPoint: 0 outside, 1..8 a region, 101..103 a
// sector plus 100. LocateUTMPoint gives a plain sector 1..3, or 0.
inline constexpr std::uint8_t kSectorCodeBase = 100;
// Finds where a Gauss-Boaga point (ROMA40, zone zoneIn) is corrected and
// re-projects it into the zone its region or sector was fitted in, given in
// *zone (written only inside the area). A point the engine cannot convert
// becomes NaN, NaN with code 0.
void LocateGBPoint(double* east, double* north, int* zone, int zoneIn, std::uint8_t* code);
// The same with the point's ED50 longitude and latitude, when the caller has
// them from the engine step GB(zoneIn) to GEO(ED50): no engine call for them.
void LocateGBPoint(double* east, double* north, int* zone, int zoneIn, std::uint8_t* code, double lon, double lat);
// Gauss-Boaga ROMA40 in zone `zone` to UTM ED50 in zone outZone, by the code
// of LocateGBPoint. Code 0 gives the outside-area marker (NaN stays NaN).
void CorrectGBToUTM(double east, double north, double* outEast, double* outNorth, std::uint8_t code, int zone,
                    int outZone);
// As LocateGBPoint, for a UTM ED50 point and the sectors only.
void LocateUTMPoint(double* east, double* north, int* zone, int zoneIn, std::uint8_t* sector);
// The same with the point's longitude and latitude from the engine step
// UTM(zoneIn, ED50) to GEO(ED50).
void LocateUTMPoint(double* east, double* north, int* zone, int zoneIn, std::uint8_t* sector, double lon, double lat);
// UTM ED50 in zone `zone` to Gauss-Boaga ROMA40 in zone outZone, by sector.
void CorrectUTMToGB(double east, double north, double* outEast, double* outNorth, std::uint8_t sector, int zone,
                    int outZone);
// Gauss-Boaga zone of an easting: 32 up to 2,000,000 m, 33 beyond.
int GBZoneOfEasting(double east);

}  // namespace orvalis::convert
