/*
 * Turns names of coordinate systems and datums into panel selections and back, and builds the
 * texts that show them to users. Parsing lower-cases the name once, tries an EPSG code first, then
 * splits at colons and lets the system row's kind of zone decide what must follow. The descriptor
 * tables supply the keys and codes, and a row's position is also the enumerator handed back. No
 * state is kept between calls; a system name that can't be read ends in a TextError, while the
 * datum lookups return an empty optional.
 */
#include "systems/names.h"

#include <charconv>

#include "text/messages.h"
#include "text/string_table.h"
#include "text/text_error.h"

namespace orvalis::systems {
namespace {

// ASCII only, whatever the locale.
std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// A whole text as a number; none otherwise.
std::optional<int> WholeNumber(std::string_view text)
{
    // from_chars takes no leading blank or plus sign and ignores the locale, and a value too large
    // for int comes back as an error. The end check refuses trailing text, so "33" gives 33 but
    // "33n" gives none.
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

PanelDatum RequiredDatum(std::string_view key)
{
    if (const std::optional<PanelDatum> datum = DatumNamed(key))
        return *datum;
    // The last key is a message argument of its own, apart from the comma-separated others: here
    // "ed50, roma40, wgs84, rdn2008" and then "etrs89".
    std::string but_last;
    for (std::size_t i = 0; i + 1 < kDatums.size(); ++i)
        but_last += (i > 0 ? ", " : "") + std::string(kDatums[i].key);
    throw text::TextError(text::kUnknownDatum, {std::string(key), but_last, std::string(kDatums.back().key)});
}

// Compares exactly, so the caller must pass a lower-case key. The row's index becomes the
// enumerator, which ties the order of kSystems to PanelSystem.
std::optional<PanelSystem> SystemKeyed(std::string_view key)
{
    for (std::size_t i = 0; i < kSystems.size(); ++i)
        if (kSystems[i].key == key)
            return SystemAt(static_cast<int>(i));
    return std::nullopt;
}

std::optional<GbZone> GbZoneNamed(std::string_view zone)
{
    if (zone == "32" || zone == "west")
        return GbZone::West;
    if (zone == "33" || zone == "east")
        return GbZone::East;
    return std::nullopt;
}

}  // namespace

std::optional<PanelDatum> DatumNamed(std::string_view key)
{
    const std::string lower = AsciiLower(key);
    for (std::size_t i = 0; i < kDatums.size(); ++i)
        if (kDatums[i].key == lower)
            return DatumAt(static_cast<int>(i));
    return std::nullopt;
}

std::string DatumKeys()
{
    std::string keys;
    for (std::size_t i = 0; i < kDatums.size(); ++i) {
        // With five rows the separators before indexes 1 to 3 are commas and the one before index
        // 4 is " or ".
        if (i > 0)
            keys += i + 1 < kDatums.size() ? ", " : " or ";
        keys += kDatums[i].key;
    }
    return keys;
}

std::string EpsgNames()
{
    std::string names;
    for (const EpsgCodes& codes : kEpsgCodes) {
        names += names.empty() ? "EPSG:" : ", EPSG:";
        names += std::to_string(codes.first);
        if (codes.last != codes.first)
            names += ".." + std::to_string(codes.last);
    }
    return names;
}

PanelSelection ParseSystem(std::string_view name)
{
    // `text` is a view into `lower`, which must outlive it; the errors raised here quote `name` as
    // it was given.
    const std::string lower = AsciiLower(name);
    const std::string_view text = lower;
    // Handled before the table search because "epsg" is no key of kSystems. "EPSG:23033" falls in
    // the row 23028..23038, which starts at zone 28, so it selects UTM zone 28 + 5 = 33 on ED50.
    if (text.starts_with("epsg:")) {
        const std::optional<int> code = WholeNumber(text.substr(5));
        const std::optional<PanelSelection> panel = code ? SelectionOfEpsg(*code) : std::nullopt;
        if (!panel)
            throw text::TextError(text::kEpsgNotHandled, {std::string(name), EpsgNames()});
        return *panel;
    }
    const std::size_t colon = text.find(':');
    const std::optional<PanelSystem> system =
        colon == std::string_view::npos ? std::nullopt : SystemKeyed(text.substr(0, colon));
    if (system) {
        const SystemDescriptor& row = *Describe(*system);
        const std::string_view rest = text.substr(colon + 1);
        PanelSelection panel{.system = *system, .datum = row.datum};
        switch (row.zones) {
            case Zones::GaussBoaga:
                // The zone names the system; its datum list is fixed.
                if (const std::optional<GbZone> zone = GbZoneNamed(rest)) {
                    panel.gb_zone = *zone;
                    return panel;
                }
                // An unknown zone, as in "gb:34", leaves the switch for the unknown-system error
                // at the end.
                break;
            case Zones::Utm: {
                const std::size_t zone_end = rest.find(':');
                const std::optional<int> zone = WholeNumber(rest.substr(0, zone_end));
                // For "utm:33:ed50" the rest is "33:ed50" and zone_end is 2. Without a second
                // colon zone_end is npos, and zone_end + 1 would wrap to 0 and pass the zone off
                // as a datum key, so this check must come before the datum is read.
                if (zone_end == std::string_view::npos || !zone || *zone < 1 || *zone > 60)
                    throw text::TextError(text::kNotUtmName, {std::string(name)});
                panel.utm_zone = *zone;
                panel.datum = RequiredDatum(rest.substr(zone_end + 1));
                return panel;
            }
            case Zones::None:
                panel.datum = RequiredDatum(rest);
                return panel;
        }
    }
    throw text::TextError(text::kUnknownSystem, {std::string(name)});
}

std::string SystemName(const PanelSelection& panel)
{
    const SystemDescriptor* system = Describe(panel.system);
    if (system == nullptr)
        return "";
    const DatumDescriptor* datum = Describe(panel.datum);
    const std::string key(system->key);
    const std::string datum_key = datum ? std::string(datum->key) : "";
    switch (system->zones) {
        case Zones::GaussBoaga:
            // The datum is left out because ParseSystem takes it from the system's row.
            return key + (panel.gb_zone == GbZone::East ? ":33" : ":32");
        case Zones::Utm:
            return key + ":" + std::to_string(panel.utm_zone) + ":" + datum_key;
        case Zones::None:
            break;
    }
    return key + ":" + datum_key;
}

std::string SystemTitle(const PanelSelection& panel, int language)
{
    const SystemDescriptor* system = Describe(panel.system);
    if (system == nullptr)
        return "";
    // A system on a datum of its own is on it whatever the panel's datum list shows.
    PanelSelection effective = panel;
    // EpsgOf compares the datum as well as the system, so Gauss-Boaga with another datum in the
    // panel would lose its code without this.
    if (system->datum != PanelDatum::None)
        effective.datum = system->datum;
    const DatumDescriptor* datum = Describe(effective.datum);
    const std::string datum_name = datum != nullptr ? std::string(datum->name) : "";
    std::string title;
    switch (panel.system) {
        case PanelSystem::GaussBoaga:
            title = text::LoadString(
                (panel.gb_zone == GbZone::East ? text::kGaussBoagaEastTitle : text::kGaussBoagaWestTitle) + language);
            break;
        case PanelSystem::Utm: {
            const std::string values[] = {std::to_string(panel.utm_zone), datum_name};
            title = text::Format(text::LoadString(text::kUtmTitle + language), values);
            break;
        }
        case PanelSystem::Geographic:
        case PanelSystem::ItalyZone: {
            const std::string values[] = {datum_name};
            const int id = panel.system == PanelSystem::Geographic ? text::kGeographicTitle : text::kItalyZoneTitle;
            title = text::Format(text::LoadString(id + language), values);
            break;
        }
        case PanelSystem::None:
            break;
    }
    if (const std::optional<int> code = EpsgOf(effective))
        title += " (EPSG:" + std::to_string(*code) + ")";
    return title;
}

std::optional<GridDatum> DatumOfGridName(std::string_view name)
{
    std::string reduced;
    // ASCII only, whatever the locale.
    for (const char c : name) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            reduced += c;
        else if (c >= 'a' && c <= 'z')
            reduced += static_cast<char>(c - 'a' + 'A');
    }
    if (reduced.empty())
        return std::nullopt;
    for (const DatumDescriptor& datum : kDatums) {
        std::string_view names = datum.grid_names;
        while (!names.empty()) {
            const std::size_t blank = names.find(' ');
            // Whole names are compared, so "ROMA 40" matches as "ROMA40" but "ROMA" doesn't. For
            // the last name blank is npos, and substr then takes all that is left.
            if (names.substr(0, blank) == reduced)
                return datum.grid;
            names = blank == std::string_view::npos ? std::string_view{} : names.substr(blank + 1);
        }
    }
    return std::nullopt;
}

}  // namespace orvalis::systems
