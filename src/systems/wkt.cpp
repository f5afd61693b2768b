#include "systems/wkt.h"

#include <cmath>
#include <system_error>
#include <vector>

#include "decimal/decimal_text.h"
#include "systems/esri_wkt.h"

namespace orvalis::systems {
namespace {

// One element of WKT 1 or 2: KEYWORD[value, ..., ELEMENT[...], ...], its
// plain values (quoted texts without their quotes, numbers and bare words, in
// order) apart from its elements.
struct Element {
    std::string keyword;
    std::vector<std::string> values;
    std::vector<Element> children;

    const Element* Child(std::string_view name) const
    {
        for (const Element& child : children)
            if (child.keyword == name)
                return &child;
        return nullptr;
    }
    std::string_view Value(std::size_t index) const
    {
        return index < values.size() ? std::string_view(values[index]) : std::string_view{};
    }
};

// ASCII upper-case letters and digits of a name, whatever the locale:
// "Monte_Mario" and "Monte Mario" are one name.
std::string Reduced(std::string_view name)
{
    std::string reduced;
    for (const char c : name) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            reduced += c;
        else if (c >= 'a' && c <= 'z')
            reduced += static_cast<char>(c - 'a' + 'A');
    }
    return reduced;
}

// A recursive-descent reader of WKT, with brackets or parentheses. A .prj is
// a few hundred bytes; nesting deeper than any system's is refused rather
// than followed.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<Element> Whole()
    {
        std::optional<Element> root = ElementAt(0);
        SkipBlanks();
        if (at_ != text_.size())
            return std::nullopt;
        return root;
    }

private:
    static constexpr int kDeepest = 16;

    void SkipBlanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' ||
                                      text_[at_] == '\n' || text_[at_] == '\f' || text_[at_] == '\v'))
            ++at_;
    }
    bool Take(char c)
    {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // A keyword, number or bare word (EAST, a UTF-8 BOM is no part of one).
    std::string Word()
    {
        SkipBlanks();
        const std::size_t start = at_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
                  c == '.' || c == '+' || c == '-'))
                break;
            ++at_;
        }
        return std::string(text_.substr(start, at_ - start));
    }
    // A quoted text, "" standing for a quote in it.
    std::optional<std::string> Quoted()
    {
        std::string quoted;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c != '"') {
                quoted += c;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == '"') {
                quoted += '"';
                ++at_;
                continue;
            }
            return quoted;
        }
        return std::nullopt;
    }

    std::optional<Element> ElementAt(int depth)
    {
        Element element;
        element.keyword = Reduced(Word());
        if (element.keyword.empty() || depth > kDeepest)
            return std::nullopt;
        char close = ']';
        if (Take('('))
            close = ')';
        else if (!Take('['))
            return std::nullopt;
        do {
            SkipBlanks();
            if (Take('"')) {
                std::optional<std::string> quoted = Quoted();
                if (!quoted)
                    return std::nullopt;
                element.values.push_back(std::move(*quoted));
                continue;
            }
            const std::size_t start = at_;
            std::string word = Word();
            if (word.empty())
                return std::nullopt;
            SkipBlanks();
            if (at_ < text_.size() && (text_[at_] == '[' || text_[at_] == '(')) {
                at_ = start;
                std::optional<Element> child = ElementAt(depth + 1);
                if (!child)
                    return std::nullopt;
                element.children.push_back(std::move(*child));
            } else {
                element.values.push_back(std::move(word));
            }
        } while (Take(','));
        if (!Take(close))
            return std::nullopt;
        return element;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::optional<double> Number(std::string_view text)
{
    double number = 0;
    const auto [end, error] = decimal::Read(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

// The EPSG code an element gives itself: AUTHORITY["EPSG","N"] (WKT 1) or
// ID["EPSG",N] (WKT 2).
std::optional<int> EpsgCodeOf(const Element& element)
{
    for (const Element& child : element.children) {
        if ((child.keyword != "AUTHORITY" && child.keyword != "ID") || Reduced(child.Value(0)) != "EPSG")
            continue;
        const std::optional<double> code = Number(child.Value(1));
        if (code && *code == std::floor(*code) && *code > 0 && *code < 1e9)
            return static_cast<int>(*code);
    }
    return std::nullopt;
}

bool Near(double value, double reference, double tolerance)
{
    return std::fabs(value - reference) <= tolerance;
}

// A geographic system's datum as ellipsoid axes, in metres and as the
// inverse flattening; the text's name for the datum.
struct GeographicFacts {
    std::string datum;
    double axis;
    double inverse_flattening;
};

// A geographic system (GEOGCS) in degrees from Greenwich.
std::optional<GeographicFacts> FactsOf(const Element& geographic)
{
    const Element* datum = geographic.Child("DATUM");
    const Element* spheroid = datum != nullptr ? datum->Child("SPHEROID") : nullptr;
    const Element* meridian = geographic.Child("PRIMEM");
    const Element* unit = geographic.Child("UNIT");
    if (spheroid == nullptr || meridian == nullptr || unit == nullptr)
        return std::nullopt;
    const std::optional<double> axis = Number(spheroid->Value(1));
    const std::optional<double> inverse_flattening = Number(spheroid->Value(2));
    const std::optional<double> longitude = Number(meridian->Value(1));
    const std::optional<double> radians = Number(unit->Value(1));
    // A degree in radians, as written to 15 significant digits.
    if (!axis || !inverse_flattening || !longitude || *longitude != 0 || !radians ||
        !Near(*radians, 0.0174532925199433, 1e-15))
        return std::nullopt;
    // ESRI's names start with D_; the other name forms do not.
    std::string_view name = datum->Value(0);
    if (name.size() > 2 && (name[0] == 'D' || name[0] == 'd') && name[1] == '_')
        name.remove_prefix(2);
    return GeographicFacts{Reduced(name), *axis, *inverse_flattening};
}

std::optional<GeographicFacts> ReferenceFacts(const PanelSelection& panel)
{
    std::optional<Element> root = Reader(EsriWkt(panel)).Whole();
    if (!root)
        return std::nullopt;
    const Element* geographic = root->keyword == "GEOGCS" ? &*root : root->Child("GEOGCS");
    return geographic != nullptr ? FactsOf(*geographic) : std::nullopt;
}

// Whether one of the names separated by blanks reduces to `reduced`.
bool AmongNames(std::string_view names, std::string_view reduced)
{
    while (!names.empty()) {
        const std::size_t blank = names.find(' ');
        if (Reduced(names.substr(0, blank)) == reduced)
            return true;
        names = blank == std::string_view::npos ? std::string_view{} : names.substr(blank + 1);
    }
    return false;
}

// Whether a datum row goes by a name: its ESRI or OGC names, or a name of the grids.
bool NamedAs(const DatumDescriptor& row, std::string_view reduced)
{
    std::string_view esri = row.esri.datum;
    esri.remove_prefix(2);  // "D_"
    return reduced == Reduced(esri) || AmongNames(row.ogc_datums, reduced) || AmongNames(row.grid_names, reduced);
}

// The datum of kDatums a geographic system is: named as one, on its ellipsoid.
std::optional<PanelDatum> DatumOf(const GeographicFacts& facts)
{
    for (std::size_t i = 0; i < kDatums.size(); ++i) {
        const PanelDatum datum = DatumAt(static_cast<int>(i));
        if (!NamedAs(kDatums[i], facts.datum))
            continue;
        const std::optional<GeographicFacts> reference =
            ReferenceFacts({.system = PanelSystem::Geographic, .datum = datum});
        if (reference && Near(facts.axis, reference->axis, 1e-3) &&
            Near(facts.inverse_flattening, reference->inverse_flattening, 1e-6))
            return datum;
    }
    return std::nullopt;
}

// A Transverse Mercator's parameters, in degrees and metres.
struct TransverseMercator {
    double central_meridian;
    double scale;
    double false_easting;
    double false_northing;
    double latitude_of_origin;

    bool Matches(const TransverseMercator& other) const
    {
        return Near(central_meridian, other.central_meridian, 1e-9) && Near(scale, other.scale, 1e-10) &&
               Near(false_easting, other.false_easting, 1e-3) &&
               Near(false_northing, other.false_northing, 1e-3) &&
               Near(latitude_of_origin, other.latitude_of_origin, 1e-9);
    }
};

// A projected system (PROJCS) that is a Transverse Mercator in metres. Absent
// false easting, northing and latitude of origin are 0.
std::optional<TransverseMercator> TransverseMercatorOf(const Element& projected)
{
    const Element* projection = projected.Child("PROJECTION");
    const Element* unit = projected.Child("UNIT");
    const std::optional<double> metres = unit != nullptr ? Number(unit->Value(1)) : std::nullopt;
    if (projection == nullptr || !metres || *metres != 1.0)
        return std::nullopt;
    const std::string method = Reduced(projection->Value(0));
    if (method != "TRANSVERSEMERCATOR" && method != "GAUSSKRUGER")
        return std::nullopt;
    std::optional<double> central_meridian;
    std::optional<double> scale;
    TransverseMercator tm{};
    for (const Element& child : projected.children) {
        if (child.keyword != "PARAMETER")
            continue;
        const std::optional<double> value = Number(child.Value(1));
        const std::string name = Reduced(child.Value(0));
        if (!value)
            return std::nullopt;
        if (name == "CENTRALMERIDIAN" || name == "LONGITUDEOFCENTER")
            central_meridian = value;
        else if (name == "SCALEFACTOR")
            scale = value;
        else if (name == "FALSEEASTING")
            tm.false_easting = *value;
        else if (name == "FALSENORTHING")
            tm.false_northing = *value;
        else if (name == "LATITUDEOFORIGIN")
            tm.latitude_of_origin = *value;
        else
            return std::nullopt;
    }
    if (!central_meridian || !scale)
        return std::nullopt;
    tm.central_meridian = *central_meridian;
    tm.scale = *scale;
    return tm;
}

// The projected systems the program has on a datum, Gauss-Boaga on its own
// datum only.
std::vector<PanelSelection> ProjectedOn(PanelDatum datum)
{
    std::vector<PanelSelection> panels;
    for (std::size_t i = 0; i < kSystems.size(); ++i) {
        const SystemDescriptor& row = kSystems[i];
        const PanelSystem system = SystemAt(static_cast<int>(i));
        if (system == PanelSystem::Geographic || (row.datum != PanelDatum::None && row.datum != datum))
            continue;
        switch (row.zones) {
            case Zones::GaussBoaga:
                for (const GbZone zone : {GbZone::West, GbZone::East})
                    panels.push_back({.system = system, .gb_zone = zone, .datum = datum});
                break;
            case Zones::Utm:
                for (int zone = 1; zone <= 60; ++zone)
                    panels.push_back({.system = system, .utm_zone = zone, .datum = datum});
                break;
            case Zones::None:
                panels.push_back({.system = system, .datum = datum});
                break;
        }
    }
    return panels;
}

// By parameters: each of the program's systems on the datum, as its ESRI WKT
// describes it, against the text's.
std::optional<PanelSelection> SystemOf(const Element& root)
{
    const bool geographic = root.keyword == "GEOGCS";
    const Element* geographic_part = geographic ? &root : root.Child("GEOGCS");
    if ((!geographic && root.keyword != "PROJCS") || geographic_part == nullptr)
        return std::nullopt;
    const std::optional<GeographicFacts> facts = FactsOf(*geographic_part);
    const std::optional<PanelDatum> datum = facts ? DatumOf(*facts) : std::nullopt;
    if (!datum)
        return std::nullopt;
    if (geographic)
        return PanelSelection{.system = PanelSystem::Geographic, .datum = *datum};
    const std::optional<TransverseMercator> tm = TransverseMercatorOf(root);
    if (!tm)
        return std::nullopt;
    for (const PanelSelection& panel : ProjectedOn(*datum)) {
        const std::optional<Element> reference = Reader(EsriWkt(panel)).Whole();
        const std::optional<TransverseMercator> its = reference ? TransverseMercatorOf(*reference) : std::nullopt;
        if (its && tm->Matches(*its))
            return panel;
    }
    return std::nullopt;
}

}  // namespace

WktSystem RecogniseWkt(std::string_view wkt)
{
    // A .prj saved by a Windows editor may start with a byte order mark.
    if (wkt.starts_with("\xEF\xBB\xBF"))
        wkt.remove_prefix(3);
    const std::optional<Element> root = Reader(wkt).Whole();
    if (!root)
        return {};
    WktSystem declared{.system = std::nullopt, .name = std::string(root->Value(0))};
    if (const std::optional<int> code = EpsgCodeOf(*root))
        declared.system = SelectionOfEpsg(*code);
    if (!declared.system)
        declared.system = SystemOf(*root);
    return declared;
}

}  // namespace orvalis::systems
