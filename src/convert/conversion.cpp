#include "convert/conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "convert/frame.h"
#include "convert/grid_route.h"
#include "convert/local_transformation.h"
#include "convert/route_trace.h"
#include "convert/zona.h"
#include "text/messages.h"

namespace orvalis::convert {
namespace {

using detail::kNaN;
using detail::kOutside;

// Below this many points a thread costs more to start than it saves.
constexpr std::size_t kMinPointsPerThread = 4096;

using Parameters = std::array<double, 15>;
constexpr Parameters kNoParameters{};
// Scale, central meridian (packed degrees), false easting.
constexpr Parameters kItalyZoneParameters{0, 0, 0.9985, 0, 12000000.0, 0, 7000000.0};

// The datum on which the routes carry a side's points.
int RouteDatum(int datum)
{
    const systems::DatumDescriptor* row = systems::DatumOfCode(datum);
    return row != nullptr ? row->route_datum : datum;
}

// Whether the routes take a side as it is.
bool RoutesTake(const System& side)
{
    return side.system != kItalyZone && RouteDatum(side.datum) == side.datum;
}

// The side the routes take in place of one they do not: UTM on GRS80 as UTM on
// WGS84, so that its points take the routes of UTM on WGS84; the others as
// geographic on their route datum.
System RouteSide(const System& side)
{
    if (RoutesTake(side))
        return side;
    if (side.system == kUtm)
        return {kUtm, side.zone, kWgs84};
    return {kGeographic, 0, RouteDatum(side.datum)};
}

// The datum a side stands on for the grids; none for a system they cannot serve.
std::optional<grids::GridDatum> GridDatumOf(const System& side)
{
    if (side.system != kGeographic && side.system != kUtm && side.system != kGaussBoaga && side.system != kItalyZone)
        return std::nullopt;
    if (side.system == kGaussBoaga)
        return grids::GridDatum::Roma40;
    const systems::DatumDescriptor* row = systems::DatumOfCode(side.datum);
    return row != nullptr ? std::optional(row->grid) : std::nullopt;
}

std::shared_ptr<detail::GridRoute> GridRouteOf(const System& from, const System& to, const ConversionOptions& options)
{
    const std::optional<grids::GridDatum> fromDatum = GridDatumOf(from);
    const std::optional<grids::GridDatum> toDatum = GridDatumOf(to);
    if (options.grids.empty() || !fromDatum || !toDatum)
        return nullptr;
    return detail::GridRoute::Find(*fromDatum, *toDatum, options.grids);
}

// Between a projected side and geographic degrees on the same ellipsoid: a
// projection alone, no datum shift. NaN when the engine fails. The Italy zone
// and UTM on GRS80 are defined by the exact Transverse Mercator.
void ProjectionStep(const System& side, bool toSide, double& x, double& y)
{
    const systems::DatumDescriptor* datum = systems::DatumOfCode(side.datum);
    const int ellipsoid = side.system == kGaussBoaga ? kRoma40 : datum != nullptr ? datum->ellipsoid : side.datum;
    const Parameters& parameters = side.system == kItalyZone ? kItalyZoneParameters : kNoParameters;
    const bool onGrs80 = datum != nullptr && datum->ellipsoid == systems::kGrs80Ellipsoid;
    const engine::TransverseMercatorForm form = side.system == kItalyZone || onGrs80
                                                    ? engine::TransverseMercatorForm::Exact
                                                    : engine::TransverseMercatorForm::Specified;
    const engine::Frame geographic(kGeographic, 0, engine::kDegrees, ellipsoid);
    const engine::Frame grid(side.system, side.zone, engine::kMetres, ellipsoid, parameters, form);
    if (toSide)
        detail::Step(geographic, grid, x, y);
    else
        detail::Step(grid, geographic, x, y);
}

// From a side to the side the routes take in its place, through geographic
// coordinates: the same numbers on the route datum.
void ToRouteSide(const System& side, const System& routeSide, double& x, double& y)
{
    if (side.system != kGeographic)
        ProjectionStep(side, false, x, y);
    if (routeSide.system != kGeographic)
        ProjectionStep(routeSide, true, x, y);
}

void FromRouteSide(const System& routeSide, const System& side, double& x, double& y)
{
    if (routeSide.system != kGeographic)
        ProjectionStep(routeSide, false, x, y);
    if (side.system != kGeographic)
        ProjectionStep(side, true, x, y);
}

// Rounding of a result the routes did not round, by the rule of theirs: a
// datum kept gives centimetres or 8 decimals of a degree, a datum changed
// whole metres or 6 decimals. `fine`: the finer digits whatever the datums.
void RoundResult(const System& from, const System& to, double& x, double& y, bool fine = false)
{
    const int fromDatum = from.system == kGaussBoaga ? kRoma40 : RouteDatum(from.datum);
    const bool sameDatum = fine || fromDatum == RouteDatum(to.datum);
    if (to.system == kGeographic) {
        x = RoundTo(x, sameDatum ? 8 : 6);
        y = CPunto::ClampLatitude(RoundTo(y, sameDatum ? 8 : 6));
    } else {
        x = RoundTo(x, sameDatum ? 2 : 0);
        y = RoundTo(y, sameDatum ? 2 : 0);
    }
}

// Where a projected side's zone is centred.
struct ZoneCentre {
    double centralMeridian;  // degrees
    double falseEasting;     // metres
};

std::optional<ZoneCentre> ZoneCentreOf(const System& side)
{
    switch (side.system) {
        case kGaussBoaga:
            if (side.zone == kGaussBoagaWest)
                return ZoneCentre{9.0, 1500000.0};
            if (side.zone == kGaussBoagaEast)
                return ZoneCentre{15.0, 2520000.0};
            return std::nullopt;
        case kUtm:
            return ZoneCentre{6.0 * side.zone - 183.0, 500000.0};
        case kItalyZone:
            return ZoneCentre{12.0, 7000000.0};
        default:
            return std::nullopt;
    }
}

// A Gauss-Boaga easting lies within this of its zone's false easting: West
// 1,000,000..2,000,000 m, East 2,020,000..3,020,000 m. The two never overlap,
// so an easting of the other zone tells which zone was meant.
constexpr double kGaussBoagaHalfWidth = 500000.0;
// A projected input beyond this many degrees of longitude from its zone's
// central meridian belongs to another zone or system. UTM 32 stretched over
// all of Italy (to 18.5°E, 9.5° from 9°E) stays within.
constexpr double kMaxDegreesFromCentralMeridian = 10.0;
// Points this close to the false easting and this close to the equator lie
// well within 10°: 10° of longitude span over 350 km up to latitude 71°.
// Only the others need the engine's longitude.
constexpr double kSurelyNearEasting = 250000.0;
constexpr double kSurelyNearNorthing = 7900000.0;

// Inside the overall area of validity, in plain degrees of any datum (its
// bounds are ED50; for telling exchanged coordinates, a few hundred metres
// are nothing).
bool InValidityArea(double lon, double lat)
{
    return g_ValidityArea.m_dMinX <= lon && lon <= g_ValidityArea.m_dMaxX && g_ValidityArea.m_dMinY <= lat &&
           lat <= g_ValidityArea.m_dMaxY;
}

// Systems defined for Italy alone: a point far from it cannot be meant.
bool ItalyOnly(const System& side)
{
    return side.system == kGaussBoaga || side.system == kItalyZone || side.datum == kRoma40;
}

void CheckLengths(std::span<double> x, std::span<double> y, std::span<double> h, std::span<PointStatus> status,
                  std::span<PointMethod> methods)
{
    if (y.size() != x.size() || (!h.empty() && h.size() != x.size()) || status.size() != x.size() ||
        (!methods.empty() && methods.size() != x.size()))
        throw std::invalid_argument("the x, y, height, status and method arrays of a conversion differ in length");
}

// The same method for a tally: which region or sector does not count.
bool SameTallyMethod(const PointMethod& a, const PointMethod& b)
{
    return a.kind == b.kind && a.fromDatum == b.fromDatum && a.toDatum == b.toDatum && a.first == b.first &&
           a.second == b.second && a.fallback == b.fallback && a.local == b.local && a.geoid == b.geoid;
}

// The kind of a side's heights; none for a datum the conversions do not know.
std::optional<systems::HeightKind> HeightKindOf(const System& side)
{
    if (side.system == kGaussBoaga)
        return systems::HeightKind::AboveSeaLevel;
    const systems::DatumDescriptor* row = systems::DatumOfCode(side.datum);
    return row != nullptr ? std::optional(row->height) : std::nullopt;
}

// +1 from above sea level to ellipsoidal (h = H + N), -1 the other way, 0
// between systems of one kind.
int UndulationSign(const System& from, const System& to)
{
    const std::optional<systems::HeightKind> fromKind = HeightKindOf(from);
    const std::optional<systems::HeightKind> toKind = HeightKindOf(to);
    if (!fromKind || !toKind || *fromKind == *toKind)
        return 0;
    return *toKind == systems::HeightKind::Ellipsoidal ? 1 : -1;
}

}  // namespace

namespace detail {
struct SharedTally {
    std::mutex mutex;
    MethodTally tally;
};
}  // namespace detail

void MethodTally::Add(const PointMethod& method, std::uint64_t count)
{
    // Most conversions have one method: the last entry is looked at first.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (SameTallyMethod(it->method, method)) {
            it->count += count;
            return;
        }
    }
    PointMethod counted = method;
    counted.correction = 0;
    m_entries.push_back({counted, count});
}

void MethodTally::Merge(const MethodTally& other)
{
    for (const Entry& entry : other.m_entries)
        Add(entry.method, entry.count);
}

int RefusalMessage(PointStatus status, const System& from)
{
    switch (status) {
        case PointStatus::Converted:
            return 0;
        case PointStatus::OutsideArea:
            return text::kOutsideArea;
        case PointStatus::NotConvertible:
            return text::kPointNotConvertible;
        case PointStatus::OutsideGrids:
            return text::kOutsideGrids;
        case PointStatus::OtherGaussBoagaZone:
            return from.zone == kGaussBoagaWest ? text::kEastingOfEastZone : text::kEastingOfWestZone;
        case PointStatus::FarFromZone:
            return text::kFarFromZone;
        case PointStatus::LonLatSwapped:
            return text::kLonLatSwapped;
        case PointStatus::OutsideLocal:
            return text::kOutsideLocal;
        case PointStatus::OutsideGeoid:
            return text::kOutsideGeoid;
    }
    return text::kPointNotConvertible;
}

Conversion::Conversion(const System& from, const System& to, const ConversionOptions& options)
    : m_from(from),
      m_to(to),
      m_options(options),
      m_routeFrom(RouteSide(from)),
      m_routeTo(RouteSide(to)),
      m_bMarkerMeansOutside(from.datum == kRoma40 || to.datum == kRoma40 || from.system == kGaussBoaga ||
                            to.system == kGaussBoaga),
      m_bRoundSteps(options.round && !options.local && !options.decimals),
      m_pGridRoute(options.local ? nullptr : GridRouteOf(from, to, options)),
      m_pTally(std::make_shared<detail::SharedTally>()),
      m_nUndulationSign(options.keepHeights ? 0 : UndulationSign(from, to))
{
    if (options.local && !options.local->Serves(from, to))
        throw std::invalid_argument("the local transformation " + options.local->Name() +
                                    " was fitted for other systems than the conversion's");
    if (m_options.decimals)
        m_options.round = false;
}

PointStatus Conversion::Convert(double& x, double& y) const
{
    PointMethod method;
    return Convert(x, y, method);
}

PointStatus Conversion::ConvertUnrounded(double& x, double& y, PointMethod& method) const
{
    const PointStatus status = ConvertBySteps(x, y, method);
    if (status != PointStatus::Converted || !m_options.local)
        return status;
    if (!m_options.local->Apply(x, y)) {
        x = y = kNaN;
        method = {};
        return PointStatus::OutsideLocal;
    }
    if (m_options.round)
        RoundResult(m_from, m_to, x, y, true);
    if (detail::Failed(x, y)) {
        x = y = kNaN;
        method = {};
        return PointStatus::NotConvertible;
    }
    method.kind = MethodKind::Local;
    method.local = m_options.local.get();
    return PointStatus::Converted;
}

PointStatus Conversion::ConvertBySteps(double& x, double& y, PointMethod& method) const
{
    method = {};
    if (const PointStatus refusal = Implausible(x, y); refusal != PointStatus::Converted) {
        x = y = kNaN;
        return refusal;
    }
    if (m_pGridRoute) {
        double gridX = x, gridY = y;
        const PointStatus status = ConvertByGrids(gridX, gridY, method);
        if (status != PointStatus::OutsideGrids || !m_options.gridFallback) {
            x = gridX;
            y = gridY;
            return status;
        }
        m_pGridRoute->CountFallback();
        method.fallback = true;
    }
    const PointStatus status = ConvertByRoutes(x, y, method);
    if (status != PointStatus::Converted)
        method = {};
    return status;
}

PointStatus Conversion::Convert(double& x, double& y, PointMethod& method) const
{
    return ConvertPoint(x, y, nullptr, method);
}

PointStatus Conversion::Convert(double& x, double& y, double& h, PointMethod& method) const
{
    if (HeightsNeedGeoid())
        throw std::logic_error("heights converted between kinds without a geoid");
    return ConvertPoint(x, y, &h, method);
}

bool Conversion::HeightsNeedGeoid() const
{
    return m_nUndulationSign != 0 && !m_options.geoid;
}

PointStatus Conversion::ConvertPoint(double& x, double& y, double* h, PointMethod& method) const
{
    const double inputX = x, inputY = y;
    PointStatus status = ConvertUnrounded(x, y, method);
    // A NaN height is none: a 2D point among 3D ones.
    if (h != nullptr && !std::isnan(*h) && status == PointStatus::Converted && m_nUndulationSign != 0) {
        status = ConvertHeight(inputX, inputY, x, y, *h, method);
        if (status != PointStatus::Converted)
            x = y = kNaN;
    }
    if (status != PointStatus::Converted) {
        if (h != nullptr)
            *h = kNaN;
        return status;
    }
    if (m_options.decimals) {
        x = RoundTo(x, *m_options.decimals);
        y = RoundTo(y, *m_options.decimals);
        if (h != nullptr)
            *h = RoundTo(*h, *m_options.decimals);
    }
    return status;
}

PointStatus Conversion::ConvertHeight(double inputX, double inputY, double x, double y, double& h,
                                      PointMethod& method) const
{
    // N is sampled where the point lies on the ellipsoidal side, the geoid
    // model's own: the input's place to sea level, the output's from it.
    const bool fromEllipsoid = m_nUndulationSign < 0;
    const System& side = fromEllipsoid ? m_from : m_to;
    grids::LonLat point = fromEllipsoid ? grids::LonLat{inputX, inputY} : grids::LonLat{x, y};
    if (side.system == kGeographic)
        point.lat = CPunto::ClampLatitude(point.lat);
    else
        ProjectionStep(side, false, point.lon, point.lat);
    double undulation = kNaN;
    const grids::ShiftStatus sampled = std::isfinite(point.lon) && std::isfinite(point.lat)
                                           ? detail::GeoidUndulation(*m_options.geoid, point, undulation)
                                           : grids::ShiftStatus::Failed;
    if (sampled != grids::ShiftStatus::Shifted) {
        method = {};
        return sampled == grids::ShiftStatus::OutsideGrid ? PointStatus::OutsideGeoid : PointStatus::NotConvertible;
    }
    h += m_nUndulationSign * undulation;
    // The window's rounding: centimetres, as the undulation's own digits go.
    if (m_options.round)
        h = RoundTo(h, 2);
    method.geoid = m_options.geoid.get();
    return PointStatus::Converted;
}

namespace {

// The datum of a side as the program names it: Gauss-Boaga is on ROMA40.
int SideDatum(const System& side)
{
    return side.system == kGaussBoaga ? kRoma40 : side.datum;
}

}  // namespace

void Conversion::SetRouteMethod(PointMethod& method) const
{
    method.fromDatum = SideDatum(m_from);
    method.toDatum = SideDatum(m_to);
    if (method.correction != 0)
        method.kind = MethodKind::LocalCorrections;
    else if (method.fromDatum == method.toDatum)
        method.kind = MethodKind::Projection;
    else if (RouteDatum(method.fromDatum) == RouteDatum(method.toDatum))
        method.kind = MethodKind::TakenEqual;
    else
        method.kind = MethodKind::DatumShift;
}

PointStatus Conversion::Implausible(double x, double y) const
{
    // What holds no number is the conversion's to refuse, as not convertible.
    if (!std::isfinite(x) || !std::isfinite(y))
        return PointStatus::Converted;
    if (m_from.system == kGeographic)
        return !InValidityArea(x, y) && InValidityArea(y, x) && !ServesAsGiven(x) ? PointStatus::LonLatSwapped
                                                                                  : PointStatus::Converted;
    const std::optional<ZoneCentre> centre = ZoneCentreOf(m_from);
    if (!centre)
        return PointStatus::Converted;
    const double fromFalseEasting = std::abs(x - centre->falseEasting);
    if (m_from.system == kGaussBoaga && fromFalseEasting > kGaussBoagaHalfWidth) {
        const System other{kGaussBoaga, m_from.zone == kGaussBoagaWest ? kGaussBoagaEast : kGaussBoagaWest, kRoma40};
        return std::abs(x - ZoneCentreOf(other)->falseEasting) <= kGaussBoagaHalfWidth
                   ? PointStatus::OtherGaussBoagaZone
                   : PointStatus::FarFromZone;
    }
    if (fromFalseEasting <= kSurelyNearEasting && std::abs(y) <= kSurelyNearNorthing)
        return PointStatus::Converted;
    double lon = x, lat = y;
    ProjectionStep(m_from, false, lon, lat);
    // A point the engine cannot unproject is the conversion's to refuse.
    if (!std::isfinite(lon))
        return PointStatus::Converted;
    return std::abs(std::remainder(lon - centre->centralMeridian, 360.0)) > kMaxDegreesFromCentralMeridian
               ? PointStatus::FarFromZone
               : PointStatus::Converted;
}

// Whether a geographic point far from Italy is one this conversion serves as
// given (Addis Ababa to UTM 37 on WGS84): not on a system or route of Italy
// alone, and near the output zone's central meridian.
bool Conversion::ServesAsGiven(double lon) const
{
    if (ItalyOnly(m_from) || ItalyOnly(m_to))
        return false;
    const std::optional<ZoneCentre> centre = ZoneCentreOf(m_to);
    return !centre ||
           std::abs(std::remainder(lon - centre->centralMeridian, 360.0)) <= kMaxDegreesFromCentralMeridian;
}

std::size_t Conversion::FallbackCount() const
{
    return m_pGridRoute ? m_pGridRoute->Fallbacks() : 0;
}

MethodTally Conversion::Methods() const
{
    const std::scoped_lock lock(m_pTally->mutex);
    return m_pTally->tally;
}

void Conversion::CountMethods(const MethodTally& tally) const
{
    const std::scoped_lock lock(m_pTally->mutex);
    m_pTally->tally.Merge(tally);
}

// Unprojected on the input's own datum, shifted through the grids, projected
// on the output's.
PointStatus Conversion::ConvertByGrids(double& x, double& y, PointMethod& method) const
{
    grids::LonLat point{x, y};
    if (m_from.system == kGeographic)
        point.lat = CPunto::ClampLatitude(point.lat);
    else
        ProjectionStep(m_from, false, point.lon, point.lat);
    x = y = kNaN;
    if (!std::isfinite(point.lon) || !std::isfinite(point.lat))
        return PointStatus::NotConvertible;
    switch (m_pGridRoute->Shift(point, method)) {
        case detail::GridShiftResult::Shifted:
            method.kind = MethodKind::Grid;
            break;
        case detail::GridShiftResult::NotCovered:
            method = {};
            return PointStatus::OutsideGrids;
        case detail::GridShiftResult::Failed:
            method = {};
            return PointStatus::NotConvertible;
    }
    if (m_to.system != kGeographic)
        ProjectionStep(m_to, true, point.lon, point.lat);
    // A grid's centimetres are kept: millimetres and 8 decimals of a degree.
    if (m_bRoundSteps) {
        const std::uint8_t decimals = m_to.system == kGeographic ? 8 : 3;
        point.lon = RoundTo(point.lon, decimals);
        point.lat = RoundTo(point.lat, decimals);
        if (m_to.system == kGeographic)
            point.lat = CPunto::ClampLatitude(point.lat);
    }
    if (!std::isfinite(point.lon) || !std::isfinite(point.lat)) {
        method = {};
        return PointStatus::NotConvertible;
    }
    x = point.lon;
    y = point.lat;
    return PointStatus::Converted;
}

PointStatus Conversion::ConvertByRoutes(double& x, double& y, PointMethod& method) const
{
    double inX = x, inY = y;
    if (!RoutesTake(m_from))
        ToRouteSide(m_from, m_routeFrom, inX, inY);
    const CPunto point(inX, inY, m_routeFrom.system, m_routeFrom.zone, m_routeFrom.datum);
    const bool projectOutput = !RoutesTake(m_to);
    double outX = kNaN, outY = kNaN;
    detail::RouteTrace trace{.refuseOutside = true};
    detail::ConvertRecord(point, m_routeTo.system, m_routeTo.zone, m_routeTo.datum, &outX, &outY,
                          m_bRoundSteps && !projectOutput, trace);
    method.correction = trace.correction;
    SetRouteMethod(method);
    PointStatus status = PointStatus::Converted;
    if (!std::isfinite(outX) || !std::isfinite(outY))
        status = PointStatus::NotConvertible;
    else if (m_bMarkerMeansOutside && outX == kOutside && outY == kOutside)
        status = PointStatus::OutsideArea;
    if (status == PointStatus::Converted && projectOutput) {
        FromRouteSide(m_routeTo, m_to, outX, outY);
        if (m_bRoundSteps)
            RoundResult(m_from, m_to, outX, outY);
        if (!std::isfinite(outX) || !std::isfinite(outY))
            status = PointStatus::NotConvertible;
    }
    x = status == PointStatus::Converted ? outX : kNaN;
    y = status == PointStatus::Converted ? outY : kNaN;
    return status;
}

void Conversion::Convert(std::span<double> x, std::span<double> y, std::span<PointStatus> status,
                         std::span<PointMethod> methods) const
{
    Convert(x, y, {}, status, methods);
}

void Conversion::Convert(std::span<double> x, std::span<double> y, std::span<double> h,
                         std::span<PointStatus> status, std::span<PointMethod> methods) const
{
    CheckLengths(x, y, h, status, methods);
    if (!h.empty() && HeightsNeedGeoid())
        throw std::logic_error("heights converted between kinds without a geoid");
    MethodTally tally;
    PointMethod method;
    for (std::size_t i = 0; i < x.size(); ++i) {
        status[i] = ConvertPoint(x[i], y[i], h.empty() ? nullptr : &h[i], method);
        if (status[i] == PointStatus::Converted)
            tally.Add(method);
        if (!methods.empty())
            methods[i] = method;
    }
    CountMethods(tally);
}

void ConvertOnThreads(const Conversion& conversion, std::span<double> x, std::span<double> y,
                      std::span<PointStatus> status, unsigned threads, std::span<PointMethod> methods)
{
    ConvertOnThreads(conversion, x, y, {}, status, threads, methods);
}

void ConvertOnThreads(const Conversion& conversion, std::span<double> x, std::span<double> y, std::span<double> h,
                      std::span<PointStatus> status, unsigned threads, std::span<PointMethod> methods)
{
    CheckLengths(x, y, h, status, methods);
    if (!h.empty() && conversion.HeightsNeedGeoid())
        throw std::logic_error("heights converted between kinds without a geoid");
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t parts = std::clamp<std::size_t>(x.size() / kMinPointsPerThread, 1, threads);
    const std::size_t partSize = (x.size() + parts - 1) / parts;
    // Each part is converted on a thread's own engine; points never depend
    // on one another, so how the array is cut changes no result.
    std::vector<std::thread> workers;
    // Joined on every way out, an exception on this thread included.
    struct Joiner {
        std::vector<std::thread>& threads;
        ~Joiner()
        {
            for (std::thread& thread : threads)
                thread.join();
        }
    } joiner{workers};
    workers.reserve(parts - 1);
    for (std::size_t begin = partSize; begin < x.size(); begin += partSize) {
        const std::size_t count = std::min(partSize, x.size() - begin);
        workers.emplace_back([&conversion, x = x.subspan(begin, count), y = y.subspan(begin, count),
                              h = h.empty() ? h : h.subspan(begin, count), status = status.subspan(begin, count),
                              methods = methods.empty() ? methods : methods.subspan(begin, count)] {
            conversion.Convert(x, y, h, status, methods);
        });
    }
    const std::size_t first = std::min(partSize, x.size());
    conversion.Convert(x.first(first), y.first(first), h.empty() ? h : h.first(first), status.first(first),
                       methods.empty() ? methods : methods.first(first));
}

void ConvertRecord(const CPunto& point, const System& to, double* x, double* y, bool round)
{
    detail::RouteTrace trace;
    detail::ConvertRecord(point, to.system, to.zone, to.datum, x, y, round, trace);
}

}  // namespace orvalis::convert
