/*
 * Checks what a PanelSelection turns into: the window's numeric codes for system, zone and datum,
 * and the EPSG code where there is one. Small helpers build the selections, setting just the
 * fields their system uses. The EPSG table is run in both directions, from selection to code with
 * EpsgOf and back with SelectionOfEpsg.
 */
#include "systems/selection.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvalis::systems {
namespace {

constexpr PanelDatum kEd50 = PanelDatum::Ed50;
constexpr PanelDatum kRoma40 = PanelDatum::Roma40;
constexpr PanelDatum kWgs84 = PanelDatum::Wgs84;

PanelSelection GeoPanel(PanelDatum datum)
{
    return {.system = PanelSystem::Geographic, .datum = datum};
}
PanelSelection UtmPanel(int zone, PanelDatum datum)
{
    return {.system = PanelSystem::Utm, .utm_zone = zone, .datum = datum};
}
// Zone 33 gives East and any other number West, so callers should pass 32 or 33. The datum is
// fixed because Gauss-Boaga exists on Roma40.
PanelSelection GbPanel(int zone)
{
    return {.system = PanelSystem::GaussBoaga, .gb_zone = zone == 33 ? GbZone::East : GbZone::West, .datum = kRoma40};
}

TEST(Panel, SelectionsGiveTheWindowsCodes)
{
    EXPECT_EQ(GetZone(GbPanel(32)), 32);
    EXPECT_EQ(GetZone(GbPanel(33)), 33);
    EXPECT_EQ(GetZone(UtmPanel(60, kWgs84)), 60);
    EXPECT_EQ(GetZone(GeoPanel(kEd50)), 0);
    EXPECT_EQ(GetSystemCode(GbPanel(32)), 31);
    EXPECT_EQ(GetSystemCode(GeoPanel(kEd50)), 0);
    EXPECT_EQ(GetSystemCode(UtmPanel(33, kEd50)), 1);
    EXPECT_EQ(GetDatumCode(GbPanel(33)), 20);
    EXPECT_EQ(GetDatumCode(GeoPanel(kWgs84)), 12);
    // Nothing chosen is -1 and not 0, since 0 is already the code of the geographic system.
    EXPECT_EQ(GetDatumCode(PanelSelection{}), -1);
    // The conversion layer's kItalyZone, kRdn2008 and kEtrs89.
    EXPECT_EQ(GetSystemCode({.system = PanelSystem::ItalyZone, .datum = PanelDatum::Rdn2008}), 9);
    EXPECT_EQ(GetDatumCode(GeoPanel(PanelDatum::Rdn2008)), 21);
    EXPECT_EQ(GetDatumCode(GeoPanel(PanelDatum::Etrs89)), 22);
    EXPECT_EQ(GetSystemCode(PanelSelection{}), -1);
}

// Codes and names from the EPSG registry (e.g. 23033 "ED50 / UTM zone 33N",
// 4265 "Monte Mario"); a selection the registry has no code for has none.
TEST(Epsg, CodesOfTheSelections)
{
    struct Case {
        PanelSelection panel;
        std::optional<int> code;
    };
    // Empty braces mean no code. Zones just outside a range are tried on purpose: ED50 has codes
    // for 28 to 38, so 27 and 39 give none, and RDN2008 stops at 34.
    const Case cases[] = {
        {GbPanel(32), 3003},           {GbPanel(33), 3004},           {UtmPanel(32, kEd50), 23032},
        {UtmPanel(33, kEd50), 23033},  {UtmPanel(28, kEd50), 23028},  {UtmPanel(38, kEd50), 23038},
        {UtmPanel(27, kEd50), {}},     {UtmPanel(39, kEd50), {}},     {UtmPanel(1, kWgs84), 32601},
        {UtmPanel(33, kWgs84), 32633}, {UtmPanel(60, kWgs84), 32660}, {UtmPanel(33, kRoma40), {}},
        {GeoPanel(kEd50), 4230},       {GeoPanel(kRoma40), 4265},     {GeoPanel(kWgs84), 4326},
        {UtmPanel(32, PanelDatum::Rdn2008), 7791},
        {UtmPanel(34, PanelDatum::Rdn2008), 7793},
        {UtmPanel(35, PanelDatum::Rdn2008), {}},
        {GeoPanel(PanelDatum::Rdn2008), 6706},
        {{.system = PanelSystem::ItalyZone, .datum = PanelDatum::Rdn2008}, 7794},
        {{.system = PanelSystem::ItalyZone, .datum = PanelDatum::Etrs89}, {}},
        {UtmPanel(33, PanelDatum::Etrs89), 25833},
        {GeoPanel(PanelDatum::Etrs89), 4258},
        {PanelSelection{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EpsgOf(c.panel), c.code) << EntryOf(c.panel.system) << " " << GetZone(c.panel);
        // The way back is tried where a code exists; a selection without one has nothing to look
        // up.
        if (c.code) {
            const std::optional<PanelSelection> back = SelectionOfEpsg(*c.code);
            // ASSERT ends the test here on an empty result, which the lines below would otherwise
            // dereference.
            ASSERT_TRUE(back) << *c.code;
            EXPECT_EQ(back->system, c.panel.system) << *c.code;
            EXPECT_EQ(GetZone(*back), GetZone(c.panel)) << *c.code;
            EXPECT_EQ(back->datum, c.panel.datum) << *c.code;
        }
    }
}

}  // namespace
}  // namespace orvalis::systems
