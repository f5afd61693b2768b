/*
 * Puts into words how a point was converted and how accurate the result should be. KindName gives
 * the basic phrase for a PointMethod, MethodName wraps it with notes on a fallback and a geoid,
 * and AccuracyText turns the figure from ExpectedAccuracy into text; the descriptions, the table
 * and the tally lines are built from these. Phrases come from the string table under caption id
 * plus language, so a language is an offset and each caption needs its entry at that offset.
 */
#include "convert/method.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "convert/grid_route.h"
#include "convert/local_transformation.h"
#include "convert/zona.h"
#include "decimal/decimal_text.h"
#include "systems/descriptors.h"
#include "text/captions.h"
#include "text/string_table.h"
#include "text/summary.h"

namespace orvalis::convert {
namespace {

namespace caption = text::caption;

// Expected accuracies in metres; README, "Accuracy", gives the sources.
// The local corrections: ROMA40/Gauss-Boaga <-> WGS84 through them differ
// from the IGM grids' results by 2-5 m at published reference points.
constexpr double kLocalCorrectionsAccuracy = 5.0;
// The engine's ED50 -> WGS84 shift (-87, -98, -121 m) is EPSG:1133, "ED50 to
// WGS 84 (1)", whose accuracy EPSG gives as 10 m.
constexpr double kDatumShiftAccuracy = 10.0;
// WGS84 (ITRF) and ETRS89/RDN2008 (tied to Europe) drift apart by about
// 2.5 cm a year since 1989: under a metre in Italy today.
constexpr double kTakenEqualAccuracy = 1.0;
// Projections on one datum: the engine against PROJ within a millimetre.
constexpr double kProjectionAccuracy = 0.001;

std::string_view DatumName(int datum)
{
    const systems::DatumDescriptor* row = systems::DatumOfCode(datum);
    return row != nullptr ? row->name : "?";
}

// Metres as a person reads them: up to three decimals, the language's decimal mark.
std::string Metres(double metres, int language)
{
    // Rounding to whole millimetres comes first, so that the shortest text has at most three
    // decimals: 0.12345 becomes 123.45, then 123, then 0.123, shown as "0,123" in Italian.
    std::string text = decimal::ShortestFixed(std::round(metres * 1000.0) / 1000.0);
    if (language == text::kItalian)
        for (char& c : text)
            if (c == '.')
                c = ',';
    return text;
}

// Each kind reads its own fields, which must be filled before the call: both datum codes for
// TakenEqual and DatumShift, the first grid for Grid, and the local transformation, which is
// dereferenced, for Local.
std::string KindName(const PointMethod& method, int language)
{
    const auto load = [language](int id) { return text::LoadString(id + language); };
    switch (method.kind) {
        case MethodKind::None:
            return {};
        case MethodKind::Projection:
            return std::string(load(caption::kMethodProjection));
        case MethodKind::TakenEqual:
        case MethodKind::DatumShift: {
            const std::string values[] = {std::string(DatumName(method.fromDatum)),
                                          std::string(DatumName(method.toDatum))};
            return text::Format(
                load(method.kind == MethodKind::TakenEqual ? caption::kMethodTakenEqual : caption::kMethodDatumShift),
                values);
        }
        case MethodKind::LocalCorrections: {
            // One number carries three cases: 0 names no area and gets the general phrase, a value
            // above kSectorCodeBase is a sector, and the rest are regions. So 5 reads as region 5,
            // and kSectorCodeBase + 3 as sector 3.
            if (method.correction == 0)
                return std::string(load(caption::kMethodCorrections));
            const bool sector = method.correction > kSectorCodeBase;
            const std::string values[] = {
                std::to_string(sector ? method.correction - kSectorCodeBase : method.correction)};
            return text::Format(load(sector ? caption::kMethodSector : caption::kMethodRegion), values);
        }
        case MethodKind::Grid: {
            const std::string values[] = {detail::GridNames(method)};
            return text::Format(load(caption::kMethodGrid), values);
        }
        case MethodKind::Local: {
            const std::string values[] = {method.local->Name()};
            return text::Format(load(caption::kMethodLocal), values);
        }
    }
    // Reached only by a kind that has no case above, since each case returns.
    return {};
}

}  // namespace

// The figure depends on the kind alone, or on the grids or local transformation behind it. The
// fallback flag and the geoid do not change it, so a point that fell back gets the figure of the
// method that did convert it.
std::optional<double> ExpectedAccuracy(const PointMethod& method)
{
    switch (method.kind) {
        case MethodKind::None:
            return std::nullopt;
        case MethodKind::Projection:
            return kProjectionAccuracy;
        case MethodKind::TakenEqual:
            return kTakenEqualAccuracy;
        case MethodKind::DatumShift:
            return kDatumShiftAccuracy;
        case MethodKind::LocalCorrections:
            return kLocalCorrectionsAccuracy;
        case MethodKind::Grid:
            return detail::GridAccuracy(method);
        case MethodKind::Local:
            // Its control points' RMS: how well it meets them.
            return method.local->Rms();
    }
    return std::nullopt;
}

std::string MethodName(const PointMethod& method, int language)
{
    std::string name = KindName(method, language);
    // The order of the two wraps shows in the text: the fallback note goes around the basic
    // phrase, and the geoid note then goes around both.
    if (method.fallback) {
        const std::string values[] = {std::move(name)};
        name = text::Format(text::LoadString(caption::kMethodOutsideGrids + language), values);
    }
    if (method.geoid != nullptr) {
        const std::string values[] = {std::move(name), detail::GeoidName(*method.geoid)};
        name = text::Format(text::LoadString(caption::kMethodGeoid + language), values);
    }
    return name;
}

std::string AccuracyText(const PointMethod& method, int language)
{
    // Projections get a phrase instead of a number, so their figure in metres reaches only direct
    // callers of ExpectedAccuracy.
    if (method.kind == MethodKind::Projection)
        return std::string(text::LoadString(caption::kAccuracyExact + language));
    const std::optional<double> accuracy = ExpectedAccuracy(method);
    if (!accuracy)
        return std::string(text::LoadString(caption::kAccuracyUnknown + language));
    return "±" + Metres(*accuracy, language) + " m";
}

std::string DescribeMethod(const PointMethod& method, int language)
{
    // Without this test a method of no point would come out as an empty name followed by the text
    // for an unknown accuracy.
    if (method.kind == MethodKind::None)
        return {};
    return MethodName(method, language) + ": " + AccuracyText(method, language);
}

std::vector<AccuracyRow> AccuracyTable(int language, bool grids)
{
    // Sample methods send the table through the same wording as real points. The datum codes stay
    // -1 for kinds whose text does not read them.
    const auto example = [](MethodKind kind, int from = -1, int to = -1) {
        PointMethod method;
        method.kind = kind;
        method.fromDatum = from;
        method.toDatum = to;
        return method;
    };
    std::vector<AccuracyRow> rows;
    for (const PointMethod& method : {example(MethodKind::Projection), example(MethodKind::TakenEqual, kRdn2008, kWgs84),
                                      example(MethodKind::DatumShift, kEd50, kWgs84)})
        rows.push_back({MethodName(method, language), AccuracyText(method, language)});
    // This row has a caption of its own as its name, because it stands for the corrections as a
    // whole; only its accuracy comes from the sample.
    rows.push_back({std::string(text::LoadString(caption::kAccuracyCorrections + language)),
                    AccuracyText(example(MethodKind::LocalCorrections), language)});
    // Grids have no common figure, as each file records its own or none, so this row holds fixed
    // text in both columns.
    if (grids)
        rows.push_back({std::string(text::LoadString(caption::kAccuracyGrids + language)),
                        std::string(text::LoadString(caption::kAccuracyOfGrids + language))});
    return rows;
}

std::vector<TallyLine> TallyLines(const MethodTally& tally, int language)
{
    std::vector<TallyLine> lines;
    for (const MethodTally::Entry& entry : tally.Entries())
        lines.push_back({entry.method.kind, entry.count, MethodName(entry.method, language),
                         AccuracyText(entry.method, language)});
    // Threads merge their counts in any order: the order must not depend on it.
    std::sort(lines.begin(), lines.end(), [](const TallyLine& a, const TallyLine& b) {
        if (a.count != b.count)
            return a.count > b.count;
        // Accuracy settles the last ties. Grids are named by file name without folder, so two
        // different files can give the same method text and differ only here. The names compared
        // are in the chosen language, so tied lines may come in another order in another language.
        return a.method != b.method ? a.method < b.method : a.accuracy < b.accuracy;
    });
    return lines;
}

std::string TallyText(const MethodTally& tally, int language)
{
    std::string text;
    for (const TallyLine& line : TallyLines(tally, language)) {
        // The singular caption serves a count of exactly 1. The line break goes before each line
        // but the first, so the text does not end with one.
        const std::string values[] = {text::GroupedCount(line.count, language)};
        const int points = line.count == 1 ? caption::kPointCount : caption::kPointsCount;
        text += (text.empty() ? "" : "\n") + line.method + ": " +
                text::Format(text::LoadString(points + language), values) + ", " + line.accuracy;
    }
    return text;
}

}  // namespace orvalis::convert
