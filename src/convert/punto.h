#pragma once

#include <cstdint>

#include "engine/datum.h"
#include "engine/engine.h"
#include "engine/units.h"

namespace orvalis::convert {

using engine::kEd50;
using engine::kGaussBoaga;
using engine::kGeographic;
using engine::kRoma40;
using engine::kUtm;
using engine::kWgs84;

// Gauss-Boaga zones.
inline constexpr int kGaussBoagaWest = 32;
inline constexpr int kGaussBoagaEast = 33;

// Bound of a geographic latitude: the double nearest to 89.999.
inline constexpr double kMaxLatitude = 89.999;

// One coordinate pair with the frame it is expressed in. Plain data, copied by
// value. x is an easting in metres (UTM, Gauss-Boaga) or a longitude in decimal
// degrees (geographic); y the northing or latitude. A geographic latitude is
// kept within +-89.999. The codes are stored as given, unchecked.
//
// The conversion operations never fail loudly: a point outside the area of
// validity on a route that needs a local correction yields the outside-area
// marker (-1.0, -1.0); a point the engine cannot convert yields NaN, NaN.
class CPunto {
public:
    constexpr CPunto() = default;
    // A geographic ED50 point.
    constexpr CPunto(double x, double y) { Set(x, y, 0, 0, kEd50); }
    constexpr CPunto(double x, double y, int system, int zone, int datum) { Set(x, y, system, zone, datum); }

    constexpr void Set(double x, double y, int system, int zone, int datum)
    {
        m_dX = x;
        m_dY = system == kGeographic ? ClampLatitude(y) : y;
        m_nSystem = system;
        m_nDatum = datum;
        m_nZone = zone;
    }

    constexpr int GetSystem() const { return m_nSystem; }
    constexpr int GetDatum() const { return m_nDatum; }
    constexpr int GetZone() const { return m_nZone; }
    // Engine unit of the record's system: decimal degrees, metres, or -1.
    constexpr int GetUnit() const
    {
        if (m_nSystem == kGeographic)
            return engine::kDegrees;
        if (m_nSystem == kUtm || m_nSystem == kGaussBoaga)
            return engine::kMetres;
        return -1;
    }

    static constexpr double ClampLatitude(double latitude)
    {
        if (latitude > 0)
            return latitude > kMaxLatitude ? kMaxLatitude : latitude;
        return latitude < -kMaxLatitude ? -kMaxLatitude : latitude;
    }

    // Conversions to the three output systems. Gauss-Boaga output is always
    // ROMA40. With round set, grid values are rounded to centimetres or whole
    // metres and angles to 8 or 6 decimals, by the frames involved. A record of
    // any system but 0, 1 and 31 leaves the outputs as they were.
    void ToGaussBoaga(double* east, double* north, int zone, bool round) const;
    void ToUTM(double* east, double* north, int zone, int datum, bool round) const;
    void ToGeographic(double* longitude, double* latitude, int datum, bool round) const;

    double m_dX = 0.0;
    double m_dY = 0.0;

private:
    int m_nSystem = kGeographic;
    int m_nDatum = kEd50;
    int m_nZone = 0;
};

// Rounds half up (towards plus infinity) to `decimals` decimals.
double RoundTo(double value, std::uint8_t decimals);

// One engine call, reports off, on the engine of the calling thread. When the
// engine fails, both outputs are NaN.
void EngineConvert(double x, double y, int inSystem, int inZone, int inUnit, int inDatum, double* outX, double* outY,
                   int outSystem, int outZone, int outUnit, int outDatum);

// The nine routes. Inside the area of validity, wherever one side is ROMA40
// (Gauss-Boaga counts as ROMA40) and the other is not, they pass through the
// local corrections; otherwise the engine converts alone. A geographic input
// latitude is held within +-89.999 first, as a record holds it. Only a route
// that can take a corrected branch tests whether its input is inside, and no
// engine step is made twice: the inside test's conversion to ED50 geographic
// serves a locate step or an outside result that needs the same one.
void GeoToGB(double lon, double lat, int datum, double* outEast, double* outNorth, int zone);
void GeoToUTM(double lon, double lat, int datum, double* outEast, double* outNorth, int zone, int outDatum);
void GeoToGeo(double lon, double lat, int datum, double* outLon, double* outLat, int outDatum);
void GBToGB(double east, double north, int zone, double* outEast, double* outNorth, int outZone);
void GBToUTM(double east, double north, int zone, double* outEast, double* outNorth, int outZone, int outDatum);
void GBToGeo(double east, double north, int zone, double* outLon, double* outLat, int outDatum);
void UTMToGB(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone);
void UTMToGeo(double east, double north, int zone, int datum, double* outLon, double* outLat, int outDatum);
void UTMToUTM(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone,
              int outDatum);

}  // namespace orvalis::convert
