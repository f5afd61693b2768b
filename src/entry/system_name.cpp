/*
 * Translates between the text names of coordinate systems and the panel selections they stand for.
 * ParseSystem lowers the name, tells the family by its prefix and fills in a selection, leaving
 * datum names to DatumNamed and EPSG codes to the table behind files::SelectionOfEpsg. A name it
 * cannot resolve ends in std::invalid_argument with a message that lists what is accepted.
 * SystemName goes the other way and gives one spelling for each selection, so aliases such as
 * gb:west come back as gb:32 and an EPSG name comes back in a gb, utm, geo or italy form.
 */
#include "entry/system_name.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>

#include "files/epsg.h"

namespace orvalis::entry {
namespace {

// Changes only A to Z, so the result does not depend on the locale and other bytes pass through
// untouched.
std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Compares exactly, so the caller must pass lower case; an empty name throws like any unknown one.
files::PanelDatum DatumNamed(std::string_view name)
{
    if (name == "ed50")
        return files::PanelDatum::Ed50;
    if (name == "roma40")
        return files::PanelDatum::Roma40;
    if (name == "wgs84")
        return files::PanelDatum::Wgs84;
    if (name == "rdn2008")
        return files::PanelDatum::Rdn2008;
    if (name == "etrs89")
        return files::PanelDatum::Etrs89;
    throw std::invalid_argument("unknown datum '" + std::string(name) + "' (ed50, roma40, wgs84, rdn2008 or etrs89)");
}

// The inverse of DatumNamed, whose spellings it must match for a name to read back. None gives an
// empty text, which DatumNamed refuses.
std::string_view NameOf(files::PanelDatum datum)
{
    switch (datum) {
        case files::PanelDatum::Ed50:
            return "ed50";
        case files::PanelDatum::Roma40:
            return "roma40";
        case files::PanelDatum::Wgs84:
            return "wgs84";
        case files::PanelDatum::Rdn2008:
            return "rdn2008";
        case files::PanelDatum::Etrs89:
            return "etrs89";
        case files::PanelDatum::None:
            break;
    }
    return "";
}

// A whole text as a number; none otherwise.
std::optional<int> WholeNumber(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // "33x"; a leading plus, a blank or a number too large for int fails as well.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

}  // namespace

std::string EpsgNames()
{
    std::string names;
    // An entry with first 10 and last 12 reads "EPSG:10..12", one with equal ends just the number.
    // ParseSystem quotes this list in its error, so the message follows the table.
    for (const files::EpsgCodes& codes : files::kEpsgCodes) {
        names += names.empty() ? "EPSG:" : ", EPSG:";
        names += std::to_string(codes.first);
        if (codes.last != codes.first)
            names += ".." + std::to_string(codes.last);
    }
    return names;
}

std::string SystemName(const files::PanelSelection& panel)
{
    const std::string datum(NameOf(panel.datum));
    switch (panel.system) {
        case files::PanelSystem::GaussBoaga:
            // The datum is left out because ParseSystem sets ROMA40 for this family; any zone
            // other than East is written as 32.
            return panel.gb_zone == files::GbZone::East ? "gb:33" : "gb:32";
        case files::PanelSystem::Utm:
            return "utm:" + std::to_string(panel.utm_zone) + ":" + datum;
        case files::PanelSystem::Geographic:
            return "geo:" + datum;
        case files::PanelSystem::ItalyZone:
            return "italy:" + datum;
        case files::PanelSystem::None:
            break;
    }
    return "";
}

files::PanelSelection ParseSystem(std::string_view name)
{
    const std::string lower = AsciiLower(name);
    // A view into lower, which must stay alive as long as sys and the pieces cut from it are in
    // use.
    const std::string_view sys = lower;
    files::PanelSelection panel;
    if (sys == "gb:32" || sys == "gb:west" || sys == "gb:33" || sys == "gb:east") {
        // Gauss-Boaga fixes its datum list on ROMA40.
        panel.system = files::PanelSystem::GaussBoaga;
        panel.gb_zone = sys == "gb:33" || sys == "gb:east" ? files::GbZone::East : files::GbZone::West;
        panel.datum = files::PanelDatum::Roma40;
        return panel;
    }
    if (sys.starts_with("geo:")) {
        panel.system = files::PanelSystem::Geographic;
        panel.datum = DatumNamed(sys.substr(4));
        return panel;
    }
    if (sys.starts_with("italy:")) {
        panel.system = files::PanelSystem::ItalyZone;
        panel.datum = DatumNamed(sys.substr(6));
        return panel;
    }
    if (sys.starts_with("epsg:")) {
        const std::optional<int> code = WholeNumber(sys.substr(5));
        // This inner panel hides the outer one: the table supplies the complete selection, and a
        // malformed number ends in the same error as an unlisted code.
        const std::optional<files::PanelSelection> panel = code ? files::SelectionOfEpsg(*code) : std::nullopt;
        if (!panel)
            throw std::invalid_argument("'" + std::string(name) + "' is not a system handled here (" + EpsgNames() +
                                        ")");
        return *panel;
    }
    if (sys.starts_with("utm:")) {
        const std::string_view rest = sys.substr(4);
        const std::size_t colon = rest.find(':');
        // For utm:32:ed50 rest is "32:ed50", the colon is at 2, the zone text is "32" and the
        // datum "ed50". Without a colon substr takes the whole rest, and the check below refuses
        // it.
        const std::string_view zone_text = rest.substr(0, colon);
        int zone = 0;
        const auto [end, error] = std::from_chars(zone_text.data(), zone_text.data() + zone_text.size(), zone);
        if (colon == std::string_view::npos || error != std::errc{} || end != zone_text.data() + zone_text.size() ||
            zone < 1 || zone > 60)
            throw std::invalid_argument("'" + std::string(name) + "' is not utm:ZONE:DATUM with ZONE 1..60");
        panel.system = files::PanelSystem::Utm;
        panel.utm_zone = zone;
        // Relies on the colon check above: with npos, colon + 1 would wrap to 0 and the zone would
        // be read as a datum.
        panel.datum = DatumNamed(rest.substr(colon + 1));
        return panel;
    }
    throw std::invalid_argument("unknown system '" + std::string(name) +
                                "' (gb:32, gb:33, gb:west, gb:east, utm:ZONE:DATUM, geo:DATUM, italy:DATUM or EPSG:CODE)");
}

}  // namespace orvalis::entry
