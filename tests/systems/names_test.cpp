/*
 * Checks the text names of systems and datums in both directions. Tables of names go through
 * ParseSystem and the resulting PanelSelection is compared by system, GetZone and datum; a refused
 * name has to throw, and its message is compared whole, in English and in Italian. SystemName is
 * then run on selections built from the rows of kSystems and kDatums, and its result is parsed
 * again. The last tests look up datums without a system, by grid header spelling with
 * DatumOfGridName and by key with DatumNamed, the stricter of the two.
 */
#include "systems/names.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/string_table.h"
#include "text/text_error.h"

namespace orvalis::systems {
namespace {

TEST(SystemName, NamesSelectThePanelsEntries)
{
    struct Case {
        std::string_view name;
        PanelSystem system;
        int zone;  // the zone the panel gives: 32, 33, 1..60 or 0
        PanelDatum datum;
    };
    // Several names can lead to one selection: EPSG:6707 and EPSG:7791 are both UTM 32 on RDN2008,
    // and gb:west is gb:32. A Gauss-Boaga name holds no datum and still has to give Roma40, while
    // geographic and Italy zone names give zone 0.
    const Case cases[] = {
        {"gb:32", PanelSystem::GaussBoaga, 32, PanelDatum::Roma40},
        {"gb:west", PanelSystem::GaussBoaga, 32, PanelDatum::Roma40},
        {"GB:33", PanelSystem::GaussBoaga, 33, PanelDatum::Roma40},
        {"gb:East", PanelSystem::GaussBoaga, 33, PanelDatum::Roma40},
        {"utm:33:ed50", PanelSystem::Utm, 33, PanelDatum::Ed50},
        {"UTM:1:WGS84", PanelSystem::Utm, 1, PanelDatum::Wgs84},
        {"utm:60:roma40", PanelSystem::Utm, 60, PanelDatum::Roma40},
        {"geo:ed50", PanelSystem::Geographic, 0, PanelDatum::Ed50},
        {"geo:Roma40", PanelSystem::Geographic, 0, PanelDatum::Roma40},
        {"geo:wgs84", PanelSystem::Geographic, 0, PanelDatum::Wgs84},
        // EPSG codes, from the EPSG registry's names (Monte Mario / Italy zone 1, ED50 / UTM zone 33N, ...).
        {"EPSG:3003", PanelSystem::GaussBoaga, 32, PanelDatum::Roma40},
        {"epsg:3004", PanelSystem::GaussBoaga, 33, PanelDatum::Roma40},
        {"EPSG:23032", PanelSystem::Utm, 32, PanelDatum::Ed50},
        {"Epsg:23033", PanelSystem::Utm, 33, PanelDatum::Ed50},
        {"EPSG:23028", PanelSystem::Utm, 28, PanelDatum::Ed50},
        {"EPSG:23038", PanelSystem::Utm, 38, PanelDatum::Ed50},
        {"EPSG:32632", PanelSystem::Utm, 32, PanelDatum::Wgs84},
        {"EPSG:32601", PanelSystem::Utm, 1, PanelDatum::Wgs84},
        {"EPSG:32660", PanelSystem::Utm, 60, PanelDatum::Wgs84},
        {"EPSG:4326", PanelSystem::Geographic, 0, PanelDatum::Wgs84},
        {"EPSG:4230", PanelSystem::Geographic, 0, PanelDatum::Ed50},
        {"EPSG:4265", PanelSystem::Geographic, 0, PanelDatum::Roma40},
        // RDN2008 and ETRS89, the Italy zone (RDN2008 / UTM zone 32N, 33N (N-E), Italy zone (E-N), ...).
        {"geo:rdn2008", PanelSystem::Geographic, 0, PanelDatum::Rdn2008},
        {"utm:33:RDN2008", PanelSystem::Utm, 33, PanelDatum::Rdn2008},
        {"italy:rdn2008", PanelSystem::ItalyZone, 0, PanelDatum::Rdn2008},
        {"Italy:ETRS89", PanelSystem::ItalyZone, 0, PanelDatum::Etrs89},
        {"geo:etrs89", PanelSystem::Geographic, 0, PanelDatum::Etrs89},
        {"utm:32:etrs89", PanelSystem::Utm, 32, PanelDatum::Etrs89},
        {"EPSG:6706", PanelSystem::Geographic, 0, PanelDatum::Rdn2008},
        {"EPSG:6707", PanelSystem::Utm, 32, PanelDatum::Rdn2008},
        {"EPSG:6708", PanelSystem::Utm, 33, PanelDatum::Rdn2008},
        {"EPSG:6709", PanelSystem::Utm, 34, PanelDatum::Rdn2008},
        {"EPSG:7791", PanelSystem::Utm, 32, PanelDatum::Rdn2008},
        {"EPSG:7793", PanelSystem::Utm, 34, PanelDatum::Rdn2008},
        {"EPSG:7794", PanelSystem::ItalyZone, 0, PanelDatum::Rdn2008},
        {"EPSG:6875", PanelSystem::ItalyZone, 0, PanelDatum::Rdn2008},
        {"EPSG:4258", PanelSystem::Geographic, 0, PanelDatum::Etrs89},
        {"EPSG:25832", PanelSystem::Utm, 32, PanelDatum::Etrs89},
        {"EPSG:25833", PanelSystem::Utm, 33, PanelDatum::Etrs89},
        {"EPSG:25828", PanelSystem::Utm, 28, PanelDatum::Etrs89},
        {"EPSG:25838", PanelSystem::Utm, 38, PanelDatum::Etrs89},
    };
    for (const Case& c : cases) {
        const PanelSelection panel = ParseSystem(c.name);
        EXPECT_EQ(panel.system, c.system) << c.name;
        // GetZone is compared and not a zone field, since Gauss-Boaga keeps its zone in gb_zone
        // and UTM in utm_zone: gb:east has to come out as 33 from GbZone::East.
        EXPECT_EQ(GetZone(panel), c.zone) << c.name;
        EXPECT_EQ(panel.datum, c.datum) << c.name;
    }
}

TEST(SystemName, OtherTextsSayWhatIsWrong)
{
    struct Case {
        std::string_view name;
        std::string message;
    };
    // Typed out here and not taken from EpsgNames(), so that a change to the handled codes or to
    // their order fails this test until the text is changed too.
    constexpr std::string_view kHandled =
        "EPSG:3003, EPSG:3004, EPSG:23028..23038, EPSG:32601..32660, EPSG:4230, EPSG:4265, EPSG:4326, "
        "EPSG:7791..7793, EPSG:6707..6709, EPSG:7794, EPSG:6875, EPSG:6706, EPSG:25828..25838, EPSG:4258";
    // The kind of mistake decides the message: utm:33 lacks its datum part and breaks the form,
    // while geo: has an empty datum and fails as an unknown one. A form error quotes the name as
    // typed ('UTM:0:ed50'), a datum error quotes the datum in lower case (ED51 gives 'ed51'). The
    // sign in utm:+33 and the x after EPSG:3003 are refused, so a number has to be plain digits up
    // to its end.
    const Case cases[] = {
        {"utm:61:ed50", "'utm:61:ed50' is not utm:ZONE:DATUM with ZONE 1..60"},
        {"UTM:0:ed50", "'UTM:0:ed50' is not utm:ZONE:DATUM with ZONE 1..60"},
        {"utm:33", "'utm:33' is not utm:ZONE:DATUM with ZONE 1..60"},
        {"utm:+33:ed50", "'utm:+33:ed50' is not utm:ZONE:DATUM with ZONE 1..60"},
        {"utm:33:nad27", "unknown datum 'nad27' (ed50, roma40, wgs84, rdn2008 or etrs89)"},
        {"geo:ED51", "unknown datum 'ed51' (ed50, roma40, wgs84, rdn2008 or etrs89)"},
        {"geo:", "unknown datum '' (ed50, roma40, wgs84, rdn2008 or etrs89)"},
        {"gb:34", "unknown system 'gb:34' (gb:32, gb:33, gb:west, gb:east, utm:ZONE:DATUM, geo:DATUM, italy:DATUM or EPSG:CODE)"},
        {"", "unknown system '' (gb:32, gb:33, gb:west, gb:east, utm:ZONE:DATUM, geo:DATUM, italy:DATUM or EPSG:CODE)"},
        // Codes not handled (southern UTM, ED50 zones without a code of their own) list those that are.
        {"EPSG:32733", "'EPSG:32733' is not a system handled here (" + std::string(kHandled) + ")"},
        {"EPSG:23027", "'EPSG:23027' is not a system handled here (" + std::string(kHandled) + ")"},
        {"EPSG:3003x", "'EPSG:3003x' is not a system handled here (" + std::string(kHandled) + ")"},
        {"EPSG:", "'EPSG:' is not a system handled here (" + std::string(kHandled) + ")"},
        {"italy:", "unknown datum '' (ed50, roma40, wgs84, rdn2008 or etrs89)"},
        {"EPSG:7795", "'EPSG:7795' is not a system handled here (" + std::string(kHandled) + ")"},
    };
    for (const Case& c : cases) {
        try {
            ParseSystem(c.name);
            // Without this a name that parses would pass unnoticed, because the message is
            // compared in the handler, which would not run.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}


// The same errors in Italian, as the front ends that speak it show them.
TEST(SystemName, ErrorsInItalian)
{
    struct Case {
        std::string_view name;
        std::string message;
    };
    // The placeholders are translated with the sentence (ZONE becomes FUSO, CODE becomes CODICE),
    // the prefixes and datum keys are not. The list of codes has no words in it, so EpsgNames()
    // goes in unchanged.
    const Case cases[] = {
        {"utm:61:ed50", "'utm:61:ed50' non è utm:FUSO:DATUM con FUSO da 1 a 60"},
        {"geo:ED51", "datum sconosciuto 'ed51' (ed50, roma40, wgs84, rdn2008 o etrs89)"},
        {"gb:34", "sistema sconosciuto 'gb:34' (gb:32, gb:33, gb:west, gb:east, utm:FUSO:DATUM, geo:DATUM, "
                  "italy:DATUM o EPSG:CODICE)"},
        {"EPSG:7795", "'EPSG:7795' non è un sistema trattato qui (" + EpsgNames() + ")"},
    };
    for (const Case& c : cases) {
        try {
            ParseSystem(c.name);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const text::TextError& error) {
            // Text gives the message in a chosen language. The English test catches the same error
            // as std::invalid_argument and reads it with what().
            EXPECT_EQ(error.Text(text::kItalian), c.message);
        }
    }
}

// Every selection the lists can make is named so that the name reads back as it.
TEST(SystemName, ReadsBackAsTheSameSelection)
{
    // No datum is set here and the name is still gb:33, as a Gauss-Boaga name has no datum part.
    EXPECT_EQ(SystemName({.system = PanelSystem::GaussBoaga, .gb_zone = GbZone::East}), "gb:33");
    EXPECT_EQ(SystemName({.system = PanelSystem::Utm, .utm_zone = 7, .datum = PanelDatum::Etrs89}), "utm:7:etrs89");
    EXPECT_EQ(SystemName({.system = PanelSystem::ItalyZone, .datum = PanelDatum::Rdn2008}), "italy:rdn2008");
    EXPECT_EQ(SystemName(PanelSelection{}), "");
    for (std::size_t system = 0; system < kSystems.size(); ++system) {
        for (std::size_t datum = 0; datum < kDatums.size(); ++datum) {
            // 1 and 60 are the ends of the UTM range, 32 and 33 the two Gauss-Boaga zones. For
            // Gauss-Boaga, 1, 32 and 60 all become West.
            for (const int zone : {1, 32, 33, 60}) {
                PanelSelection panel{.system = SystemAt(static_cast<int>(system)),
                                     .gb_zone = zone == 33 ? GbZone::East : GbZone::West,
                                     .utm_zone = zone,
                                     .datum = DatumAt(static_cast<int>(datum))};
                // A system with a datum of its own overrides the one from the loop. Gauss-Boaga
                // paired with ED50 would be named gb:32, which reads back as Roma40, and the datum
                // check below would fail.
                if (kSystems[system].datum != PanelDatum::None)
                    panel.datum = kSystems[system].datum;
                const PanelSelection back = ParseSystem(SystemName(panel));
                EXPECT_EQ(back.system, panel.system) << SystemName(panel);
                // A geographic panel built with utm_zone 60 loses that number in its name. GetZone
                // gives 0 on both sides, so a zone the system does not use is not held against it.
                EXPECT_EQ(GetZone(back), GetZone(panel)) << SystemName(panel);
                EXPECT_EQ(back.datum, panel.datum) << SystemName(panel);
            }
        }
    }
}

// The datum is nullopt where the name must not be recognised. GridDatum is coarser than
// PanelDatum: WGS84, RDN2008 and ETRS89 all land on Etrs89.
struct GridNameCase {
    std::string_view name;
    std::optional<GridDatum> datum;
};

// Spellings met in NTv2 headers (8 characters, padded or not) and names of
// systems that are none of ours.
constexpr GridNameCase kGridNames[] = {
    {"ROMA40", GridDatum::Roma40},
    {"ROMA 40", GridDatum::Roma40},
    {"Roma40", GridDatum::Roma40},
    {"ROMA40  ", GridDatum::Roma40},
    {"MONTEMAR", GridDatum::Roma40},
    {"M.MARIO", GridDatum::Roma40},
    {"ROMA1940", GridDatum::Roma40},
    {"ED50", GridDatum::Ed50},
    {"ED 50", GridDatum::Ed50},
    {"ED-50", GridDatum::Ed50},
    {"ed50", GridDatum::Ed50},
    {"ED1950", GridDatum::Ed50},
    {"RDN2008", GridDatum::Etrs89},
    {"RDN 2008", GridDatum::Etrs89},
    {"ETRF2000", GridDatum::Etrs89},
    {"ETRS89", GridDatum::Etrs89},
    {"ETRS 89", GridDatum::Etrs89},
    {"ETRF89", GridDatum::Etrs89},
    {"IGM95", GridDatum::Etrs89},
    {"WGS84", GridDatum::Etrs89},
    {"WGS 84", GridDatum::Etrs89},
    {"DHDN90", std::nullopt},
    {"NTF", std::nullopt},
    {"RGF93", std::nullopt},
    {"NAD27", std::nullopt},
    {"ROMA", std::nullopt},
    {"ED", std::nullopt},
    {"ROMA40X", std::nullopt},
    {"ROMA40 ED50", std::nullopt},
    {"", std::nullopt},
    {"        ", std::nullopt},
};

// A name has to match as a whole: ROMA and ED are too short, ROMA40X and ROMA40 ED50 have
// something left over. Case, padding and a blank before the number make no difference.
TEST(GridNames, HeaderSpellingsMapToTheirDatum)
{
    for (const GridNameCase& c : kGridNames)
        EXPECT_EQ(DatumOfGridName(c.name), c.datum) << '"' << c.name << '"';
}

// The keys of the grid arguments (FILE:FROM:TO) are those of the system names.
TEST(DatumNames, KeysInAnyCase)
{
    EXPECT_EQ(DatumNamed("ed50"), PanelDatum::Ed50);
    EXPECT_EQ(DatumNamed("ROMA40"), PanelDatum::Roma40);
    EXPECT_EQ(DatumNamed("Wgs84"), PanelDatum::Wgs84);
    EXPECT_EQ(DatumNamed("rdn2008"), PanelDatum::Rdn2008);
    EXPECT_EQ(DatumNamed("ETRS89"), PanelDatum::Etrs89);
    // Case is the one freedom a key has here. ED 50 and MONTEMAR are good grid header names but
    // not keys, and a trailing blank or colon is refused too.
    for (const std::string_view other : {"", "ed 50", "montemar", "ed50 ", "wgs84:"})
        EXPECT_EQ(DatumNamed(other), std::nullopt) << '"' << other << '"';
    // The unknown datum errors hold this same text in their parentheses.
    EXPECT_EQ(DatumKeys(), "ed50, roma40, wgs84, rdn2008 or etrs89");
}

// Every row is named by each of its names, whatever it is: a new datum is
// parsed as soon as it has its row.
TEST(DatumNames, EveryRowByEachOfItsNames)
{
    for (std::size_t i = 0; i < kDatums.size(); ++i) {
        const DatumDescriptor& row = kDatums[i];
        // DatumAt turns the row's index into its enumerator, so the lookups below are held to the
        // order of kDatums.
        const PanelDatum datum = DatumAt(static_cast<int>(i));
        EXPECT_EQ(DatumNamed(row.key), datum) << row.key;
        EXPECT_EQ(ParseSystem("geo:" + std::string(row.key)).datum, datum) << row.key;
        // The row's name stands where a key is expected, which works as long as the two differ in
        // case alone, like ROMA40 and roma40.
        EXPECT_EQ(ParseSystem("UTM:32:" + std::string(row.name)).datum, datum) << row.name;
        // grid_names is a list separated by blanks, and its first word is tried. With a single
        // word, find gives npos and substr takes the whole text.
        EXPECT_EQ(DatumOfGridName(row.grid_names.substr(0, row.grid_names.find(' '))), row.grid) << row.name;
    }
}

}  // namespace
}  // namespace orvalis::systems
