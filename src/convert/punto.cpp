#include "convert/punto.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "convert/frame.h"
#include "convert/zona.h"

namespace orvalis::convert {

using detail::Gb;
using detail::Geo;
using detail::kNaN;
using detail::Step;
using detail::Utm;

namespace {

// The arguments of one engine call; the pair compared bit for bit, so that a
// repeat gives exactly what the engine gives.
struct EngineCall {
    std::array<std::uint64_t, 2> pair;
    std::array<int, 8> codes;
    bool operator==(const EngineCall&) const = default;
};

bool Inside(double x, double y, int system, int zone, int datum)
{
    return g_ValidityArea.Contains(CPunto(x, y, system, zone, datum));
}

// The two building blocks of the corrected branches. They return false when
// the correction found no area (the output is then the outside-area marker,
// or NaN when the point was lost to an engine failure): no later step runs.
bool GBToUTMChain(double east, double north, int zone, double* outEast, double* outNorth, int outZone, int outDatum)
{
    int fittedZone = zone;
    std::uint8_t code = 0;
    LocateGBPoint(&east, &north, &fittedZone, zone, &code);
    CorrectGBToUTM(east, north, outEast, outNorth, code, fittedZone, outZone);
    if (code == 0)
        return false;
    if (outDatum != kEd50)
        Step(Utm(outZone, kEd50), Utm(outZone, outDatum), *outEast, *outNorth);
    return true;
}

bool UTMToGBChain(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone)
{
    if (datum != kEd50)
        Step(Utm(zone, datum), Utm(zone, kEd50), east, north);
    int fittedZone = zone;
    std::uint8_t sector = 0;
    LocateUTMPoint(&east, &north, &fittedZone, zone, &sector);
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
    // The last call of the thread and its result. A route's inside test and
    // its locate step often ask for the same conversion in a row.
    thread_local std::optional<EngineCall> lastCall;
    thread_local std::array<double, 2> lastResult;

    const EngineCall call{{std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)},
                          {inSystem, inZone, inUnit, inDatum, outSystem, outZone, outUnit, outDatum}};
    if (call != lastCall) {
        static constexpr std::array<double, 15> kNoParameters{};
        const std::array<double, 2> in{x, y};
        std::array<double, 2> out{kNaN, kNaN};
        int errFlag = 0;
        engine::thread_engine().convcoord(in, inSystem, inZone, kNoParameters, inUnit, inDatum, -1, "errors.log", -1,
                                          "coord.log", out, outSystem, outZone, kNoParameters, outUnit, outDatum, "",
                                          "", errFlag);
        lastCall = call;
        lastResult = errFlag == 0 ? out : std::array<double, 2>{kNaN, kNaN};
    }
    *outX = lastResult[0];
    *outY = lastResult[1];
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
    if (Inside(lon, lat, kGeographic, 0, datum) && datum != kRoma40) {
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
    const bool inside = Inside(lon, lat, kGeographic, 0, datum);
    double e = lon, n = lat;
    if (inside && datum == kRoma40 && outDatum != kRoma40) {
        Step(Geo(kRoma40), Gb(zone), e, n);
        GBToUTMChain(e, n, zone, outEast, outNorth, zone, outDatum);
        return;
    }
    if (inside && datum != kRoma40 && outDatum == kRoma40) {
        Step(Geo(datum), Utm(zone, kEd50), e, n);
        if (UTMToGBChain(e, n, zone, kEd50, outEast, outNorth, zone))
            Step(Gb(zone), Utm(zone, kRoma40), *outEast, *outNorth);
        return;
    }
    Step(Geo(datum), Utm(zone, outDatum), e, n);
    *outEast = e;
    *outNorth = n;
}

void GeoToGeo(double lon, double lat, int datum, double* outLon, double* outLat, int outDatum)
{
    const bool inside = Inside(lon, lat, kGeographic, 0, datum);
    double x = lon, y = lat;
    // Zone 32 throughout: the correction steps move points east of 12°E into
    // zone 33 and back.
    if (inside && datum != kRoma40 && outDatum == kRoma40) {
        Step(Geo(datum), Utm(kGaussBoagaWest, kEd50), x, y);
        if (UTMToGBChain(x, y, kGaussBoagaWest, kEd50, outLon, outLat, kGaussBoagaWest))
            Step(Gb(kGaussBoagaWest), Geo(kRoma40), *outLon, *outLat);
        return;
    }
    if (inside && datum == kRoma40 && outDatum != kRoma40) {
        Step(Geo(kRoma40), Gb(kGaussBoagaWest), x, y);
        if (GBToUTMChain(x, y, kGaussBoagaWest, outLon, outLat, kGaussBoagaWest, kEd50))
            Step(Utm(kGaussBoagaWest, kEd50), Geo(outDatum), *outLon, *outLat);
        return;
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
    if (Inside(east, north, kGaussBoaga, zone, kRoma40) && outDatum != kRoma40) {
        if (GBToUTMChain(east, north, zone, outLon, outLat, zone, kEd50))
            Step(Utm(zone, kEd50), Geo(outDatum), *outLon, *outLat);
        return;
    }
    Step(Gb(zone), Geo(outDatum), east, north);
    *outLon = east;
    *outLat = north;
}

void UTMToGeo(double east, double north, int zone, int datum, double* outLon, double* outLat, int outDatum)
{
    const bool inside = Inside(east, north, kUtm, zone, datum);
    if (inside && outDatum == kRoma40) {
        if (UTMToGBChain(east, north, zone, datum, outLon, outLat, zone))
            Step(Gb(zone), Geo(kRoma40), *outLon, *outLat);
        return;
    }
    if (inside && datum == kRoma40) {
        Step(Utm(zone, kRoma40), Gb(zone), east, north);
        if (GBToUTMChain(east, north, zone, outLon, outLat, zone, kEd50))
            Step(Utm(zone, kEd50), Geo(outDatum), *outLon, *outLat);
        return;
    }
    Step(Utm(zone, datum), Geo(outDatum), east, north);
    *outLon = east;
    *outLat = north;
}

void UTMToUTM(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone,
              int outDatum)
{
    const bool inside = Inside(east, north, kUtm, zone, datum);
    if (inside && datum != kRoma40 && outDatum == kRoma40) {
        if (UTMToGBChain(east, north, zone, datum, outEast, outNorth, outZone))
            Step(Gb(outZone), Utm(outZone, kRoma40), *outEast, *outNorth);
        return;
    }
    if (inside && datum == kRoma40 && outDatum != kRoma40) {
        Step(Utm(zone, kRoma40), Gb(outZone), east, north);
        GBToUTMChain(east, north, outZone, outEast, outNorth, outZone, outDatum);
        return;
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
