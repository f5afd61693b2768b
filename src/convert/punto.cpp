#include "convert/punto.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "convert/frame.h"
#include "convert/zona.h"

namespace orvalis::convert {

using detail::Frame;
using detail::Gb;
using detail::Geo;
using detail::kNaN;
using detail::Step;
using detail::Utm;

namespace {

// A position in ED50 geographic degrees: where the areas of validity are tested.
struct Ed50Position {
    double lon;
    double lat;
};

// The point of frame `from` on ED50 geographic, by the one engine call that
// the inside test and the locate steps make.
Ed50Position ToEd50(const Frame& from, double x, double y)
{
    if (from.system() != kGeographic || from.datum() != kEd50)
        Step(from, Geo(kEd50), x, y);
    return {x, y};
}

bool Inside(const Ed50Position& p)
{
    return g_ValidityArea.Contains(CPunto(p.lon, p.lat));
}

// Whether a conversion crosses between ROMA40 and another datum: the only
// case in which GeoToUTM, GeoToGeo and UTMToUTM can take a corrected branch,
// and so test whether the point is inside.
bool CrossesRoma40(int datum, int outDatum)
{
    return (datum == kRoma40) != (outDatum == kRoma40);
}

// The two building blocks of the corrected branches. They return false when
// the correction found no area (the output is then the outside-area marker,
// or NaN when the point was lost to an engine failure): no later step runs.
// `ed50`, when given, is the input on ED50 geographic as the route's inside
// test computed it by the same engine step that the locate step would make.
bool GBToUTMChain(double east, double north, int zone, double* outEast, double* outNorth, int outZone, int outDatum,
                  const std::optional<Ed50Position>& ed50 = std::nullopt)
{
    int fittedZone = zone;
    std::uint8_t code = 0;
    if (ed50)
        LocateGBPoint(&east, &north, &fittedZone, zone, &code, ed50->lon, ed50->lat);
    else
        LocateGBPoint(&east, &north, &fittedZone, zone, &code);
    CorrectGBToUTM(east, north, outEast, outNorth, code, fittedZone, outZone);
    if (code == 0)
        return false;
    if (outDatum != kEd50)
        Step(Utm(outZone, kEd50), Utm(outZone, outDatum), *outEast, *outNorth);
    return true;
}

// `ed50` may be given for an ED50 input only: otherwise the locate step works
// on the point the datum step gives.
bool UTMToGBChain(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone,
                  const std::optional<Ed50Position>& ed50 = std::nullopt)
{
    int fittedZone = zone;
    std::uint8_t sector = 0;
    if (datum != kEd50) {
        Step(Utm(zone, datum), Utm(zone, kEd50), east, north);
        LocateUTMPoint(&east, &north, &fittedZone, zone, &sector);
    } else if (ed50) {
        LocateUTMPoint(&east, &north, &fittedZone, zone, &sector, ed50->lon, ed50->lat);
    } else {
        LocateUTMPoint(&east, &north, &fittedZone, zone, &sector);
    }
    CorrectUTMToGB(east, north, outEast, outNorth, sector, fittedZone, outZone);
    return sector != 0;
}

}  // namespace

double RoundTo(double value, std::uint8_t decimals)
{
    const double p = std::pow(10.0, static_cast<double>(decimals));
    const double q = std::pow(10.0, static_cast<double>(decimals) + 1.0);
    return std::floor((5.0 / q + value) * p) / p;
}

void EngineConvert(double x, double y, int inSystem, int inZone, int inUnit, int inDatum, double* outX, double* outY,
                   int outSystem, int outZone, int outUnit, int outDatum)
{
    Step(Frame(inSystem, inZone, inUnit, inDatum), Frame(outSystem, outZone, outUnit, outDatum), x, y);
    *outX = x;
    *outY = y;
}

void GBToUTM(double east, double north, int zone, double* outEast, double* outNorth, int outZone, int outDatum)
{
    GBToUTMChain(east, north, zone, outEast, outNorth, outZone, outDatum);
}

void UTMToGB(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone)
{
    UTMToGBChain(east, north, zone, datum, outEast, outNorth, outZone);
}

void GeoToGB(double lon, double lat, int datum, double* outEast, double* outNorth, int zone)
{
    lat = CPunto::ClampLatitude(lat);
    if (datum != kRoma40 && Inside(ToEd50(Geo(datum), lon, lat))) {
        double e = lon, n = lat;
        Step(Geo(datum), Utm(zone, kEd50), e, n);
        UTMToGBChain(e, n, zone, kEd50, outEast, outNorth, zone);
        return;
    }
    *outEast = lon;
    *outNorth = lat;
    Step(Geo(datum), Gb(zone), *outEast, *outNorth);
}

void GeoToUTM(double lon, double lat, int datum, double* outEast, double* outNorth, int zone, int outDatum)
{
    lat = CPunto::ClampLatitude(lat);
    double e = lon, n = lat;
    if (CrossesRoma40(datum, outDatum) && Inside(ToEd50(Geo(datum), lon, lat))) {
        if (datum == kRoma40) {
            Step(Geo(kRoma40), Gb(zone), e, n);
            GBToUTMChain(e, n, zone, outEast, outNorth, zone, outDatum);
        } else {
            Step(Geo(datum), Utm(zone, kEd50), e, n);
            if (UTMToGBChain(e, n, zone, kEd50, outEast, outNorth, zone))
                Step(Gb(zone), Utm(zone, kRoma40), *outEast, *outNorth);
        }
        return;
    }
    Step(Geo(datum), Utm(zone, outDatum), e, n);
    *outEast = e;
    *outNorth = n;
}

void GeoToGeo(double lon, double lat, int datum, double* outLon, double* outLat, int outDatum)
{
    lat = CPunto::ClampLatitude(lat);
    double x = lon, y = lat;
    if (CrossesRoma40(datum, outDatum)) {
        const Ed50Position ed50 = ToEd50(Geo(datum), lon, lat);
        const bool inside = Inside(ed50);
        // Zone 32 throughout: the correction steps move points east of 12°E
        // into zone 33 and back.
        if (inside && datum != kRoma40) {
            Step(Geo(datum), Utm(kGaussBoagaWest, kEd50), x, y);
            if (UTMToGBChain(x, y, kGaussBoagaWest, kEd50, outLon, outLat, kGaussBoagaWest))
                Step(Gb(kGaussBoagaWest), Geo(kRoma40), *outLon, *outLat);
            return;
        }
        if (inside) {
            Step(Geo(kRoma40), Gb(kGaussBoagaWest), x, y);
            if (GBToUTMChain(x, y, kGaussBoagaWest, outLon, outLat, kGaussBoagaWest, kEd50))
                Step(Utm(kGaussBoagaWest, kEd50), Geo(outDatum), *outLon, *outLat);
            return;
        }
        // ROMA40 to ED50 outside: the engine step below is the inside test's.
        if (outDatum == kEd50) {
            *outLon = ed50.lon;
            *outLat = ed50.lat;
            return;
        }
    }
    Step(Geo(datum), Geo(outDatum), x, y);
    *outLon = x;
    *outLat = y;
}

void GBToGB(double east, double north, int zone, double* outEast, double* outNorth, int outZone)
{
    Step(Gb(zone), Gb(outZone), east, north);
    *outEast = east;
    *outNorth = north;
}

void GBToGeo(double east, double north, int zone, double* outLon, double* outLat, int outDatum)
{
    if (outDatum != kRoma40) {
        const Ed50Position ed50 = ToEd50(Gb(zone), east, north);
        if (Inside(ed50)) {
            if (GBToUTMChain(east, north, zone, outLon, outLat, zone, kEd50, ed50))
                Step(Utm(zone, kEd50), Geo(outDatum), *outLon, *outLat);
            return;
        }
        // Outside, to ED50: the engine step below is the inside test's.
        if (outDatum == kEd50) {
            *outLon = ed50.lon;
            *outLat = ed50.lat;
            return;
        }
    }
    Step(Gb(zone), Geo(outDatum), east, north);
    *outLon = east;
    *outLat = north;
}

void UTMToGeo(double east, double north, int zone, int datum, double* outLon, double* outLat, int outDatum)
{
    if (datum == kRoma40 || outDatum == kRoma40) {
        const Ed50Position ed50 = ToEd50(Utm(zone, datum), east, north);
        const bool inside = Inside(ed50);
        if (inside && outDatum == kRoma40) {
            if (UTMToGBChain(east, north, zone, datum, outLon, outLat, zone, ed50))
                Step(Gb(zone), Geo(kRoma40), *outLon, *outLat);
            return;
        }
        if (inside) {
            Step(Utm(zone, kRoma40), Gb(zone), east, north);
            if (GBToUTMChain(east, north, zone, outLon, outLat, zone, kEd50))
                Step(Utm(zone, kEd50), Geo(outDatum), *outLon, *outLat);
            return;
        }
        // From ROMA40 to ED50 outside: the engine step below is the inside test's.
        if (outDatum == kEd50) {
            *outLon = ed50.lon;
            *outLat = ed50.lat;
            return;
        }
    }
    Step(Utm(zone, datum), Geo(outDatum), east, north);
    *outLon = east;
    *outLat = north;
}

void UTMToUTM(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone,
              int outDatum)
{
    if (CrossesRoma40(datum, outDatum)) {
        const Ed50Position ed50 = ToEd50(Utm(zone, datum), east, north);
        const bool inside = Inside(ed50);
        if (inside && datum != kRoma40) {
            if (UTMToGBChain(east, north, zone, datum, outEast, outNorth, outZone, ed50))
                Step(Gb(outZone), Utm(outZone, kRoma40), *outEast, *outNorth);
            return;
        }
        if (inside) {
            Step(Utm(zone, kRoma40), Gb(outZone), east, north);
            GBToUTMChain(east, north, outZone, outEast, outNorth, outZone, outDatum);
            return;
        }
    }
    Step(Utm(zone, datum), Utm(outZone, outDatum), east, north);
    *outEast = east;
    *outNorth = north;
}

namespace {

void RoundPair(double* x, double* y, std::uint8_t decimals)
{
    *x = RoundTo(*x, decimals);
    *y = RoundTo(*y, decimals);
}

}  // namespace

void CPunto::ToGaussBoaga(double* east, double* north, int zone, bool round) const
{
    std::uint8_t decimals;
    switch (m_nSystem) {
        case kGeographic:
            GeoToGB(m_dX, m_dY, m_nDatum, east, north, zone);
            decimals = m_nDatum == kRoma40 ? 2 : 0;
            break;
        case kUtm:
            UTMToGB(m_dX, m_dY, m_nZone, m_nDatum, east, north, zone);
            decimals = m_nDatum == kRoma40 ? 2 : 0;
            break;
        case kGaussBoaga:
            GBToGB(m_dX, m_dY, m_nZone, east, north, zone);
            decimals = m_nZone == zone ? 2 : 0;
            break;
        default:
            return;
    }
    if (round)
        RoundPair(east, north, decimals);
}

void CPunto::ToUTM(double* east, double* north, int zone, int datum, bool round) const
{
    std::uint8_t decimals;
    switch (m_nSystem) {
        case kGeographic:
            GeoToUTM(m_dX, m_dY, m_nDatum, east, north, zone, datum);
            decimals = datum == m_nDatum ? 2 : 0;
            break;
        case kUtm:
            UTMToUTM(m_dX, m_dY, m_nZone, m_nDatum, east, north, zone, datum);
            decimals = datum == m_nDatum ? 2 : 0;
            break;
        case kGaussBoaga:
            GBToUTM(m_dX, m_dY, m_nZone, east, north, zone, datum);
            decimals = datum == kRoma40 ? 2 : 0;
            break;
        default:
            return;
    }
    if (round)
        RoundPair(east, north, decimals);
}

void CPunto::ToGeographic(double* longitude, double* latitude, int datum, bool round) const
{
    switch (m_nSystem) {
        case kGeographic:
            GeoToGeo(m_dX, m_dY, m_nDatum, longitude, latitude, datum);
            break;
        case kUtm:
            UTMToGeo(m_dX, m_dY, m_nZone, m_nDatum, longitude, latitude, datum);
            break;
        case kGaussBoaga:
            GBToGeo(m_dX, m_dY, m_nZone, longitude, latitude, datum);
            break;
        default:
            return;
    }
    if (round) {
        RoundPair(longitude, latitude, datum == m_nDatum ? 8 : 6);
        *latitude = ClampLatitude(*latitude);
    }
}

}  // namespace orvalis::convert
