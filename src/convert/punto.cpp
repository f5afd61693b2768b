/*
 * Converts coordinate pairs between geographic, UTM and Gauss-Boaga frames, choosing for each pair
 * of frames between a plain engine step and a locally fitted correction. Most routes first bring
 * the input to ED50 degrees and test it against the area of validity. Inside, the point goes
 * through one of two chains, which locate it, correct it and note the code used in the trace;
 * outside, the trace decides between the engine's shift and a marker. ConvertRecord picks the
 * route from a record's system and the wanted one, then rounds. The public functions and the
 * CPunto operations run the same routes under a fresh trace.
 */
#include "convert/punto.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "convert/frame.h"
#include "convert/route_trace.h"
#include "convert/zona.h"

namespace orvalis::convert {

using detail::Frame;
using detail::RouteTrace;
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
    // A point already in ED50 degrees is returned as it came. x and y are copies, so the caller's
    // input stays in its own frame for the steps that follow.
    if (from.system() != kGeographic || from.datum() != kEd50)
        Step(from, Geo(kEd50), x, y);
    return {x, y};
}

// The two-argument CPunto is already geographic ED50, so Contains compares without another engine
// call. The bounds are inclusive. A failed conversion gives NaN, which fails every comparison and
// so counts as not inside.
bool Inside(const Ed50Position& p)
{
    return g_ValidityArea.Contains(CPunto(p.lon, p.lat));
}

// Whether a conversion crosses between ROMA40 and another datum: the only
// case in which GeoToUTM, GeoToGeo and UTMToUTM can take a corrected branch,
// and so test whether the point is inside.
bool CrossesRoma40(int datum, int outDatum)
{
    // True when exactly one side is ROMA40: ED50 to ROMA40 crosses, while WGS84 to ED50 and ROMA40
    // to ROMA40 do not.
    return (datum == kRoma40) != (outDatum == kRoma40);
}

// The two building blocks of the corrected branches. They return false when
// the correction found no area (the output is then the outside-area marker,
// or NaN when the point was lost to an engine failure): no later step runs.
// `ed50`, when given, is the input on ED50 geographic as the route's inside
// test computed it by the same engine step that the locate step would make.
bool GBToUTMChain(double east, double north, int zone, double* outEast, double* outNorth, int outZone, int outDatum,
                  RouteTrace& trace, const std::optional<Ed50Position>& ed50 = std::nullopt)
{
    // The locate step replaces this with the zone the correction was fitted in, and moves east and
    // north there. A point at 13°E 42°N given in zone 32 falls in region 5, so it is moved to zone
    // 33 and the correction later brings it to outZone.
    int fittedZone = zone;
    std::uint8_t code = 0;
    if (ed50)
        LocateGBPoint(&east, &north, &fittedZone, zone, &code, ed50->lon, ed50->lat);
    else
        LocateGBPoint(&east, &north, &fittedZone, zone, &code);
    // Called even when code is 0, because this call then writes the marker or NaN to the outputs.
    CorrectGBToUTM(east, north, outEast, outNorth, code, fittedZone, outZone);
    if (code == 0)
        return false;
    trace.correction = code;
    // The correction ends on UTM ED50 in outZone, so any other datum needs one more shift. It must
    // come after the check on code, or the marker would be shifted as if it were a coordinate.
    if (outDatum != kEd50)
        Step(Utm(outZone, kEd50), Utm(outZone, outDatum), *outEast, *outNorth);
    return true;
}

// `ed50` may be given for an ED50 input only: otherwise the locate step works
// on the point the datum step gives.
bool UTMToGBChain(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone,
                  RouteTrace& trace, const std::optional<Ed50Position>& ed50 = std::nullopt)
{
    int fittedZone = zone;
    std::uint8_t sector = 0;
    // The sector fits start from UTM ED50, so another datum is shifted first, still in the input
    // zone. An ed50 passed along with such a datum is ignored here.
    if (datum != kEd50) {
        Step(Utm(zone, datum), Utm(zone, kEd50), east, north);
        LocateUTMPoint(&east, &north, &fittedZone, zone, &sector);
    } else if (ed50) {
        LocateUTMPoint(&east, &north, &fittedZone, zone, &sector, ed50->lon, ed50->lat);
    } else {
        LocateUTMPoint(&east, &north, &fittedZone, zone, &sector);
    }
    CorrectUTMToGB(east, north, outEast, outNorth, sector, fittedZone, outZone);
    if (sector == 0)
        return false;
    // This direction has sectors only, no regions: sector 3 is recorded as 103, apart from the
    // region codes 1 to 8.
    trace.correction = static_cast<std::uint8_t>(kSectorCodeBase + sector);
    return true;
}

// A point outside the area on a route that corrects inside it: the engine's
// datum shift, or the outside-area marker when the conversion refuses it.
// False when refused.
bool OutsideTaken(const RouteTrace& trace, double* outX, double* outY)
{
    // True tells the caller to go on with its engine step; false means both outputs are already
    // final.
    if (!trace.refuseOutside)
        return true;
    *outX = *outY = detail::kOutside;
    return false;
}

// The nine routes, under a trace.

void GeoToGB(double lon, double lat, int datum, double* outEast, double* outNorth, int zone, RouteTrace& trace)
{
    // The public functions take bare numbers that no record has limited: 90 becomes 89.999 before
    // any engine call.
    lat = CPunto::ClampLatitude(lat);
    // Gauss-Boaga is on ROMA40, so a ROMA40 input needs only the projection, with no area test.
    if (datum != kRoma40) {
        if (Inside(ToEd50(Geo(datum), lon, lat))) {
            double e = lon, n = lat;
            // Projecting straight to UTM ED50 lets the chain skip its own datum step. Its return
            // value is not needed, since the outputs are final either way.
            Step(Geo(datum), Utm(zone, kEd50), e, n);
            UTMToGBChain(e, n, zone, kEd50, outEast, outNorth, zone, trace);
            return;
        }
        if (!OutsideTaken(trace, outEast, outNorth))
            return;
    }
    *outEast = lon;
    *outNorth = lat;
    Step(Geo(datum), Gb(zone), *outEast, *outNorth);
}

// Only one side can be ROMA40 in the corrected branches, and which one decides the chain: from
// ROMA40 through Gauss-Boaga to UTM, or towards ROMA40 through UTM ED50 to Gauss-Boaga.
void GeoToUTM(double lon, double lat, int datum, double* outEast, double* outNorth, int zone, int outDatum,
              RouteTrace& trace)
{
    lat = CPunto::ClampLatitude(lat);
    double e = lon, n = lat;
    if (CrossesRoma40(datum, outDatum)) {
        if (Inside(ToEd50(Geo(datum), lon, lat))) {
            if (datum == kRoma40) {
                Step(Geo(kRoma40), Gb(zone), e, n);
                GBToUTMChain(e, n, zone, outEast, outNorth, zone, outDatum, trace);
            } else {
                Step(Geo(datum), Utm(zone, kEd50), e, n);
                // The chain leaves Gauss-Boaga coordinates, which still have to become UTM in the
                // same zone and datum. On false the outputs hold the marker or NaN and must not be
                // converted.
                if (UTMToGBChain(e, n, zone, kEd50, outEast, outNorth, zone, trace))
                    Step(Gb(zone), Utm(zone, kRoma40), *outEast, *outNorth);
            }
            return;
        }
        if (!OutsideTaken(trace, outEast, outNorth))
            return;
    }
    // e and n still hold the input here, because the branches that change them have returned.
    Step(Geo(datum), Utm(zone, outDatum), e, n);
    *outEast = e;
    *outNorth = n;
}

// Neither side is a grid, yet the corrections work on metres, so a corrected point is projected,
// corrected and turned back into degrees.
void GeoToGeo(double lon, double lat, int datum, double* outLon, double* outLat, int outDatum, RouteTrace& trace)
{
    lat = CPunto::ClampLatitude(lat);
    double x = lon, y = lat;
    if (CrossesRoma40(datum, outDatum)) {
        // Kept in a variable because an outside point going to ED50 returns it as the result.
        const Ed50Position ed50 = ToEd50(Geo(datum), lon, lat);
        const bool inside = Inside(ed50);
        // Zone 32 throughout: the correction steps move points east of 12°E
        // into zone 33 and back.
        if (inside && datum != kRoma40) {
            // The chain must return to the same zone that the next step reads. At 13°E the sector
            // fit works in zone 33, and the chain brings the result back to zone 32.
            Step(Geo(datum), Utm(kGaussBoagaWest, kEd50), x, y);
            if (UTMToGBChain(x, y, kGaussBoagaWest, kEd50, outLon, outLat, kGaussBoagaWest, trace))
                Step(Gb(kGaussBoagaWest), Geo(kRoma40), *outLon, *outLat);
            return;
        }
        if (inside) {
            Step(Geo(kRoma40), Gb(kGaussBoagaWest), x, y);
            // Stopping the chain at ED50 leaves the move to outDatum and to degrees to a single
            // engine step.
            if (GBToUTMChain(x, y, kGaussBoagaWest, outLon, outLat, kGaussBoagaWest, kEd50, trace))
                Step(Utm(kGaussBoagaWest, kEd50), Geo(outDatum), *outLon, *outLat);
            return;
        }
        if (!OutsideTaken(trace, outLon, outLat))
            return;
        // ROMA40 to ED50 outside: the engine step below is the inside test's.
        if (outDatum == kEd50) {
            *outLon = ed50.lon;
            *outLat = ed50.lat;
            return;
        }
    }
    // Reached when no side or both sides are ROMA40, and for outside points whose output is not
    // ED50. x and y are still the input.
    Step(Geo(datum), Geo(outDatum), x, y);
    *outLon = x;
    *outLat = y;
}

// The input is ROMA40 by definition, so the output datum alone decides whether a correction can
// apply.
void GBToGeo(double east, double north, int zone, double* outLon, double* outLat, int outDatum, RouteTrace& trace)
{
    if (outDatum != kRoma40) {
        const Ed50Position ed50 = ToEd50(Gb(zone), east, north);
        if (Inside(ed50)) {
            // The position from the inside test is handed on, which spares the locate step the
            // same conversion.
            if (GBToUTMChain(east, north, zone, outLon, outLat, zone, kEd50, trace, ed50))
                Step(Utm(zone, kEd50), Geo(outDatum), *outLon, *outLat);
            return;
        }
        if (!OutsideTaken(trace, outLon, outLat))
            return;
        // Outside, to ED50: the engine step below is the inside test's.
        if (outDatum == kEd50) {
            *outLon = ed50.lon;
            *outLat = ed50.lat;
            return;
        }
    }
    // Serves ROMA40 output, and outside points going to a datum other than ED50.
    Step(Gb(zone), Geo(outDatum), east, north);
    *outLon = east;
    *outLat = north;
}

void UTMToGeo(double east, double north, int zone, int datum, double* outLon, double* outLat, int outDatum,
              RouteTrace& trace)
{
    // Wider than CrossesRoma40: with ROMA40 on both sides the test is made too, and an inside
    // point takes the first branch, through ED50 and the sector correction.
    if (datum == kRoma40 || outDatum == kRoma40) {
        const Ed50Position ed50 = ToEd50(Utm(zone, datum), east, north);
        const bool inside = Inside(ed50);
        if (inside && outDatum == kRoma40) {
            if (UTMToGBChain(east, north, zone, datum, outLon, outLat, zone, trace, ed50))
                Step(Gb(zone), Geo(kRoma40), *outLon, *outLat);
            return;
        }
        if (inside) {
            // Same datum and zone on both sides: this only changes the grid to the one the region
            // and sector fits take as input.
            Step(Utm(zone, kRoma40), Gb(zone), east, north);
            if (GBToUTMChain(east, north, zone, outLon, outLat, zone, kEd50, trace))
                Step(Utm(zone, kEd50), Geo(outDatum), *outLon, *outLat);
            return;
        }
        if (!OutsideTaken(trace, outLon, outLat))
            return;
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

// The input may be in one zone and the output in another. Both corrected branches change zone on
// the way, so the last step of each stays within outZone.
void UTMToUTM(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone,
              int outDatum, RouteTrace& trace)
{
    if (CrossesRoma40(datum, outDatum)) {
        const Ed50Position ed50 = ToEd50(Utm(zone, datum), east, north);
        const bool inside = Inside(ed50);
        if (inside && datum != kRoma40) {
            if (UTMToGBChain(east, north, zone, datum, outEast, outNorth, outZone, trace, ed50))
                Step(Gb(outZone), Utm(outZone, kRoma40), *outEast, *outNorth);
            return;
        }
        if (inside) {
            // The zone changes here, so the chain gets outZone as both its input and its output
            // zone.
            Step(Utm(zone, kRoma40), Gb(outZone), east, north);
            GBToUTMChain(east, north, outZone, outEast, outNorth, outZone, outDatum, trace);
            return;
        }
        if (!OutsideTaken(trace, outEast, outNorth))
            return;
    }
    // The ED50 position is in degrees and cannot serve as a grid result, so outside points are
    // converted from the input again.
    Step(Utm(zone, datum), Utm(outZone, outDatum), east, north);
    *outEast = east;
    *outNorth = north;
}

void RoundPair(double* x, double* y, std::uint8_t decimals)
{
    *x = RoundTo(*x, decimals);
    *y = RoundTo(*y, decimals);
}

}  // namespace

// Adds half a unit of the last decimal, then cuts down with floor. For 1234.567 and 2 decimals:
// 1234.567 + 0.005 = 1234.572, times 100 and floored is 123457, giving 1234.57. Negative halves go
// up as well: -2.5 with 0 decimals gives -2.
double RoundTo(double value, std::uint8_t decimals)
{
    const double p = std::pow(10.0, static_cast<double>(decimals));
    const double q = std::pow(10.0, static_cast<double>(decimals) + 1.0);
    return std::floor((5.0 / q + value) * p) / p;
}

void EngineConvert(double x, double y, int inSystem, int inZone, int inUnit, int inDatum, double* outX, double* outY,
                   int outSystem, int outZone, int outUnit, int outDatum)
{
    // x and y are the function's own copies and are converted in place; the outputs are written
    // only afterwards.
    Step(Frame(inSystem, inZone, inUnit, inDatum), Frame(outSystem, outZone, outUnit, outDatum), x, y);
    *outX = x;
    *outY = y;
}

// The routes as the program's own interface: outside the area the
// engine's datum shift applies.

void GeoToGB(double lon, double lat, int datum, double* outEast, double* outNorth, int zone)
{
    // A default trace has refuseOutside false, so an outside point gets the engine's shift. The
    // correction code is dropped with the trace. The extra argument selects the file-local
    // overload.
    RouteTrace trace;
    GeoToGB(lon, lat, datum, outEast, outNorth, zone, trace);
}

void GeoToUTM(double lon, double lat, int datum, double* outEast, double* outNorth, int zone, int outDatum)
{
    RouteTrace trace;
    GeoToUTM(lon, lat, datum, outEast, outNorth, zone, outDatum, trace);
}

void GeoToGeo(double lon, double lat, int datum, double* outLon, double* outLat, int outDatum)
{
    RouteTrace trace;
    GeoToGeo(lon, lat, datum, outLon, outLat, outDatum, trace);
}

void GBToGB(double east, double north, int zone, double* outEast, double* outNorth, int outZone)
{
    // Both sides are ROMA40, so no area test or correction is involved, only a possible change of
    // zone.
    Step(Gb(zone), Gb(outZone), east, north);
    *outEast = east;
    *outNorth = north;
}

void GBToUTM(double east, double north, int zone, double* outEast, double* outNorth, int outZone, int outDatum)
{
    // The chain runs without a prior inside test and does not read refuseOutside: an outside point
    // yields the marker even under this default trace, whatever outDatum is.
    RouteTrace trace;
    GBToUTMChain(east, north, zone, outEast, outNorth, outZone, outDatum, trace);
}

void GBToGeo(double east, double north, int zone, double* outLon, double* outLat, int outDatum)
{
    RouteTrace trace;
    GBToGeo(east, north, zone, outLon, outLat, outDatum, trace);
}

void UTMToGB(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone)
{
    // As in GBToUTM, outside points yield the marker. A ROMA40 input is not exempt: it is shifted
    // to ED50 and corrected like the others.
    RouteTrace trace;
    UTMToGBChain(east, north, zone, datum, outEast, outNorth, outZone, trace);
}

void UTMToGeo(double east, double north, int zone, int datum, double* outLon, double* outLat, int outDatum)
{
    RouteTrace trace;
    UTMToGeo(east, north, zone, datum, outLon, outLat, outDatum, trace);
}

void UTMToUTM(double east, double north, int zone, int datum, double* outEast, double* outNorth, int outZone,
              int outDatum)
{
    RouteTrace trace;
    UTMToUTM(east, north, zone, datum, outEast, outNorth, outZone, outDatum, trace);
}

void detail::ConvertRecord(const CPunto& point, int system, int zone, int datum, double* x, double* y, bool round,
                           RouteTrace& trace)
{
    // Checked before anything is written, so a record of another system leaves x and y as they
    // were.
    const int from = point.GetSystem();
    if (from != kGeographic && from != kUtm && from != kGaussBoaga)
        return;
    // The whole record is read before the first output is written, so x and y may point at the
    // record's own m_dX and m_dY.
    const double px = point.m_dX, py = point.m_dY;
    const int pZone = point.GetZone(), pDatum = point.GetDatum();
    std::uint8_t decimals = 0;
    switch (system) {
        case kGaussBoaga:
            if (from == kGeographic)
                GeoToGB(px, py, pDatum, x, y, zone, trace);
            else if (from == kUtm)
                UTMToGBChain(px, py, pZone, pDatum, x, y, zone, trace);
            else
                GBToGB(px, py, pZone, x, y, zone);
            // Centimetres are kept only where no datum or zone change costs accuracy: Gauss-Boaga
            // within one zone, or a ROMA40 source. Otherwise 1500123.456 becomes 1500123.
            decimals = (from == kGaussBoaga ? pZone == zone : pDatum == kRoma40) ? 2 : 0;
            break;
        case kUtm:
            if (from == kGeographic)
                GeoToUTM(px, py, pDatum, x, y, zone, datum, trace);
            else if (from == kUtm)
                UTMToUTM(px, py, pZone, pDatum, x, y, zone, datum, trace);
            else
                GBToUTMChain(px, py, pZone, x, y, zone, datum, trace);
            // Here the datum alone counts: UTM zone 32 to zone 33 on one datum still keeps
            // centimetres.
            decimals = (from == kGaussBoaga ? datum == kRoma40 : datum == pDatum) ? 2 : 0;
            break;
        case kGeographic:
            if (from == kGeographic)
                GeoToGeo(px, py, pDatum, x, y, datum, trace);
            else if (from == kUtm)
                UTMToGeo(px, py, pZone, pDatum, x, y, datum, trace);
            else
                GBToGeo(px, py, pZone, x, y, datum, trace);
            // The latitude is limited after rounding, and only when rounding is asked for; without
            // round the caller gets the route's value as it is.
            if (round) {
                RoundPair(x, y, datum == pDatum ? 8 : 6);
                *y = CPunto::ClampLatitude(*y);
            }
            // Must not fall through to the grid rounding: decimals is still 0 and would cut the
            // angles to whole degrees.
            return;
        default:
            return;
    }
    // The marker and NaN both survive: -1 with 2 decimals gives floor(-99.5) / 100 = -1.
    if (round)
        RoundPair(x, y, decimals);
}

void CPunto::ToGaussBoaga(double* east, double* north, int zone, bool round) const
{
    // The default trace lets the routes that test the area use the engine's shift outside it. The
    // kRoma40 argument only completes the call, as the Gauss-Boaga case does not read the datum.
    RouteTrace trace;
    detail::ConvertRecord(*this, kGaussBoaga, zone, kRoma40, east, north, round, trace);
}

void CPunto::ToUTM(double* east, double* north, int zone, int datum, bool round) const
{
    RouteTrace trace;
    detail::ConvertRecord(*this, kUtm, zone, datum, east, north, round, trace);
}

void CPunto::ToGeographic(double* longitude, double* latitude, int datum, bool round) const
{
    // The zone is passed as 0 because the geographic case does not read it.
    RouteTrace trace;
    detail::ConvertRecord(*this, kGeographic, 0, datum, longitude, latitude, round, trace);
}

}  // namespace orvalis::convert
