#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "convert/punto.h"
#include "grids/geoid.h"
#include "grids/grid.h"
#include "systems/descriptors.h"

namespace orvalis::convert {

class LocalTransformation;

// The datums after the engine's own codes: RDN2008 (ETRF2000) and ETRS89, on
// the GRS80 ellipsoid and taken equal to WGS84 without a grid; and the Italy
// zone, on the ellipsoid of its side's datum (systems/descriptors.h).
inline constexpr int kRdn2008 = systems::CodeOf(systems::PanelDatum::Rdn2008);
inline constexpr int kEtrs89 = systems::CodeOf(systems::PanelDatum::Etrs89);
inline constexpr int kItalyZone = systems::CodeOf(systems::PanelSystem::ItalyZone);

// One side of a conversion: the projection system (kGeographic, kUtm,
// kGaussBoaga or kItalyZone), its zone (UTM 1..60, Gauss-Boaga 32 or 33;
// the others ignore it) and datum (kEd50, kWgs84, kRoma40, kRdn2008,
// kEtrs89). Gauss-Boaga is on ROMA40 whatever datum the side names.
struct System {
    int system;
    int zone;
    int datum;
};

// What became of one point.
enum class PointStatus : std::uint8_t {
    Converted = 0,
    OutsideArea = 1,     // outside the area of validity of a correction its route needs
    NotConvertible = 2,  // the engine cannot convert it, or it held no number
    OutsideGrids = 3,    // the loaded grids serve the conversion, but none covers the point
    // Refused before conversion as input its system cannot hold:
    OtherGaussBoagaZone = 4,  // a Gauss-Boaga easting of the other zone
    FarFromZone = 5,          // a projected point too far from its zone's central meridian
    // A geographic point that would be in the area with the two exchanged,
    // where as given it cannot be meant: to or from a system of Italy alone,
    // or over 10 degrees from the output zone's central meridian.
    LonLatSwapped = 6,
    // Farther from a local transformation's control points than it applies;
    // its message (kOutsideLocal) takes the name and radius (files::OutsideLocalValues).
    OutsideLocal = 7,
    // Converted between height kinds, but the geoid grid does not cover it;
    // its message (kOutsideGeoid) takes the geoid's name.
    OutsideGeoid = 8,
};

// The message (a base ID of text/messages.h) that refuses a point of `from`
// with this status; 0 for a converted point. The same text in every front end.
int RefusalMessage(PointStatus status, const System& from);

// How a conversion works beyond its two systems, fixed when it is set up.
struct ConversionOptions {
    // Results rounded as the window shows them: to centimetres or whole metres,
    // to 8 or 6 decimals of a degree, by the systems involved.
    bool round = false;
    // NTv2 grids, in the order to try them. A conversion between ROMA40 or
    // ED50 and WGS84, RDN2008 or ETRS89 (all one datum for the grids) goes
    // through a grid of that pair, in either direction, instead of the local
    // corrections; ROMA40 <-> ED50 through one of that pair, or else through
    // two, ROMA40 <-> RDN2008 <-> ED50. Conversions no grid serves take the
    // routes as without grids.
    std::vector<std::shared_ptr<const grids::Grid>> grids = {};
    // A point no grid covers on a conversion the grids serve: converted by
    // the routes (true) or refused as OutsideGrids (false).
    bool gridFallback = false;
    // Results rounded to this many decimals (halves up), in place of `round`;
    // a front end prints them with exactly that many.
    std::optional<std::uint8_t> decimals = std::nullopt;
    // A local transformation fitted on control points, applied to every
    // converted point; one for other systems than the conversion's is
    // refused (std::invalid_argument). It was fitted on the conversion
    // without grids, and so replaces them. A point it does not cover is
    // refused as OutsideLocal. Rounded results keep centimetres or 8
    // decimals of a degree, the accuracy it gives.
    std::shared_ptr<const LocalTransformation> local = nullptr;
    // Heights: ellipsoidal on WGS84, RDN2008 and ETRS89, above sea level on
    // ROMA40 and ED50 (systems::HeightKind). Between the two kinds a height
    // takes the geoid undulation N at the point, h = H + N, sampled on the
    // ellipsoidal side; between systems of one kind it passes unchanged.
    std::shared_ptr<const grids::Geoid> geoid = nullptr;
    // Heights pass unchanged between kinds too, without a geoid.
    bool keepHeights = false;
};

// How a point was converted.
enum class MethodKind : std::uint8_t {
    None,              // not converted
    Projection,        // one datum: projections alone
    TakenEqual,        // WGS84, RDN2008 and ETRS89 taken as one datum
    DatumShift,        // the engine's three-parameter shift between ED50 and WGS84
    LocalCorrections,  // the local corrections between ROMA40 and ED50, then the shift to WGS84 where asked
    Grid,              // one NTv2 grid, or two in a row
    Local,             // then a local transformation fitted on control points (`local`)
};

// How a converted point was converted.
struct PointMethod {
    MethodKind kind = MethodKind::None;
    // The datums a shift or an identification joins (DatumShift, TakenEqual).
    int fromDatum = -1;
    int toDatum = -1;
    // The grids that shifted it, in order; none: the routes converted it (the
    // engine, and the local corrections where they apply).
    const grids::Grid* first = nullptr;
    const grids::Grid* second = nullptr;
    // Converted by the routes because no grid covers it, on a conversion the
    // grids serve.
    bool fallback = false;
    // The local correction the routes applied: a region 1..8 or a sector
    // 101..103 (sector + 100); 0 when none was.
    std::uint8_t correction = 0;
    // The local transformation applied after the conversion; none when none was.
    const LocalTransformation* local = nullptr;
    // The geoid whose undulation changed the height's kind; none when the
    // height passed unchanged, or none was given.
    const grids::Geoid* geoid = nullptr;
};

// Converted points counted per method, for a summary: the regions and
// sectors of the local corrections count as one method.
class MethodTally {
public:
    struct Entry {
        PointMethod method;
        std::uint64_t count = 0;
    };

    void Add(const PointMethod& method, std::uint64_t count = 1);
    void Merge(const MethodTally& other);
    // In the order first counted.
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

namespace detail {
class GridRoute;
struct SharedTally;
}

// Converts points from one system into another: set up once, then used for
// any number of points, on any number of threads at once (each thread
// converts on its own engine). Every front end converts points through it.
class Conversion {
public:
    Conversion(const System& from, const System& to, const ConversionOptions& options = {});

    // Converts (x, y) in place; a geographic input latitude is held within
    // +-89.999 first. Input its system cannot hold is refused first (see
    // PointStatus). Where the routes apply the local corrections, a point
    // outside the area of validity is refused as OutsideArea: they are
    // defined nowhere else. A point not converted is left NaN, NaN. With a
    // system other than the four above on either side no point is
    // convertible.
    PointStatus Convert(double& x, double& y) const;
    // The same, telling how a converted point was converted.
    PointStatus Convert(double& x, double& y, PointMethod& method) const;
    // The same with the point's height, converted in place by the heights'
    // rule (ConversionOptions::geoid); NaN when the point is not converted. A
    // NaN height stands for none: it stays NaN and the geoid is not asked.
    // A point the geoid grid does not cover is refused as OutsideGeoid.
    // Throws std::logic_error when the rule needs a geoid no one gave
    // (HeightsNeedGeoid): a front end refuses that before any point.
    PointStatus Convert(double& x, double& y, double& h, PointMethod& method) const;
    // Converts arrays in place, point by point, with a status per point and,
    // when `methods` is not empty, a method per point. The converted points
    // are counted per method (Methods), once per call. Throws
    // std::invalid_argument when the lengths differ.
    void Convert(std::span<double> x, std::span<double> y, std::span<PointStatus> status,
                 std::span<PointMethod> methods = {}) const;
    // The same with heights (none: a 2D conversion); throws as above.
    void Convert(std::span<double> x, std::span<double> y, std::span<double> h, std::span<PointStatus> status,
                 std::span<PointMethod> methods = {}) const;

    // Whether heights between these systems change kind, and so need a
    // geoid that was not given (nor keepHeights).
    bool HeightsNeedGeoid() const;

    const System& From() const { return m_from; }
    const ConversionOptions& Options() const { return m_options; }
    const System& To() const { return m_to; }
    // The local transformation applied after the conversion; none without one.
    const LocalTransformation* Local() const { return m_options.local.get(); }
    // Whether the grids serve this conversion.
    bool UsesGrids() const { return m_pGridRoute != nullptr; }
    // How many points so far were converted by the routes because no grid
    // covers them (with gridFallback), counted on every thread and shared by
    // copies of this conversion.
    std::size_t FallbackCount() const;
    // The points converted so far by the array calls, and those counted in
    // by CountMethods, per method; shared by copies of this conversion.
    MethodTally Methods() const;
    // Adds what a caller converting point by point has counted.
    void CountMethods(const MethodTally& tally) const;

private:
    // The conversion and its local transformation, without the rounding to `decimals`.
    PointStatus ConvertUnrounded(double& x, double& y, PointMethod& method) const;
    // The conversion before a local transformation.
    PointStatus ConvertBySteps(double& x, double& y, PointMethod& method) const;
    PointStatus Implausible(double x, double y) const;
    bool ServesAsGiven(double lon) const;
    // The kind of a point the routes converted, and its datums.
    void SetRouteMethod(PointMethod& method) const;
    PointStatus ConvertByRoutes(double& x, double& y, PointMethod& method) const;
    PointStatus ConvertByGrids(double& x, double& y, PointMethod& method) const;
    // The point with or without its height (null).
    PointStatus ConvertPoint(double& x, double& y, double* h, PointMethod& method) const;
    // The height of a converted point between kinds: `input` is the point as
    // given, (x, y) as converted.
    PointStatus ConvertHeight(double inputX, double inputY, double x, double y, double& h,
                              PointMethod& method) const;

    System m_from;
    System m_to;
    ConversionOptions m_options;
    // The sides as the routes take them: UTM on RDN2008 or ETRS89 reaches
    // them as UTM on WGS84, geographic RDN2008 or ETRS89 as geographic WGS84,
    // the Italy zone as geographic on its datum (WGS84 for those two).
    System m_routeFrom;
    System m_routeTo;
    // Only a side on ROMA40 makes the routes return the outside-area marker;
    // without one, (-1, -1) is a converted point like any other.
    bool m_bMarkerMeansOutside;
    // The conversion's own steps round only without a local transformation,
    // which must see unrounded results.
    bool m_bRoundSteps;
    // The grids that serve this conversion, with each thread's shifters; none
    // when no grid does.
    std::shared_ptr<detail::GridRoute> m_pGridRoute;
    std::shared_ptr<detail::SharedTally> m_pTally;
    // What a height undergoes: +1 h = H + N, -1 H = h - N, 0 unchanged.
    int m_nUndulationSign;
};

// Conversion::Convert over arrays, in contiguous parts on `threads` threads (0:
// one per hardware thread), the calling thread among them. The results are
// those of one thread. Arrays too small to be worth a thread stay on fewer.
void ConvertOnThreads(const Conversion& conversion, std::span<double> x, std::span<double> y,
                      std::span<PointStatus> status, unsigned threads, std::span<PointMethod> methods = {});
// The same with heights (none: a 2D conversion).
void ConvertOnThreads(const Conversion& conversion, std::span<double> x, std::span<double> y, std::span<double> h,
                      std::span<PointStatus> status, unsigned threads, std::span<PointMethod> methods = {});

// The record converted into the system `to` by the route of its system and
// `to`'s, rounded when asked, with the routes' own results: the outside-area
// marker and NaN as they come. Only for the systems the routes take
// (geographic, UTM, Gauss-Boaga on ED50, ROMA40, WGS84): with any other on
// either side the outputs keep their values.
void ConvertRecord(const CPunto& point, const System& to, double* x, double* y, bool round);

}  // namespace orvalis::convert
