/*
 * Two tables of names drive ParseSystem. The first gives names it accepts, in mixed letter case,
 * and compares the system, zone and datum of the returned selection. The second gives names it
 * refuses and compares the exact text of the std::invalid_argument it throws.
 */
#include "entry/system_name.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvalis::entry {
namespace {

using files::GbZone;
using files::PanelDatum;
using files::PanelSystem;

TEST(SystemName, NamesSelectThePanelsEntries)
{
    struct Case {
        std::string_view name;
        PanelSystem system;
        int zone;  // the zone the panel gives: 32, 33, 1..60 or 0
        PanelDatum datum;
    };
    // No gb name carries a datum: Roma40 comes with the system. West stands for zone 32 and east
    // for 33, and 1 and 60 are the two ends of the UTM range.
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
    };
    for (const Case& c : cases) {
        const files::PanelSelection panel = ParseSystem(c.name);
        EXPECT_EQ(panel.system, c.system) << c.name;
        EXPECT_EQ(files::GetZone(panel), c.zone) << c.name;
        EXPECT_EQ(panel.datum, c.datum) << c.name;
    }
}

TEST(SystemName, OtherTextsSayWhatIsWrong)
{
    struct Case {
        std::string_view name;
        std::string_view message;
    };
    // The zone messages quote the name as typed ('UTM:0:ed50'), while the datum message quotes it
    // in lower case (ED51 gives 'ed51'). A missing datum is a wrong form for utm but an empty
    // datum for geo.
    const Case cases[] = {
        {"utm:61:ed50", "'utm:61:ed50' is not utm:ZONE:DATUM with ZONE 1..60"},
        {"UTM:0:ed50", "'UTM:0:ed50' is not utm:ZONE:DATUM with ZONE 1..60"},
        {"utm:33", "'utm:33' is not utm:ZONE:DATUM with ZONE 1..60"},
        {"utm:+33:ed50", "'utm:+33:ed50' is not utm:ZONE:DATUM with ZONE 1..60"},
        {"utm:33:nad27", "unknown datum 'nad27' (ed50, roma40 or wgs84)"},
        {"geo:ED51", "unknown datum 'ed51' (ed50, roma40 or wgs84)"},
        {"geo:", "unknown datum '' (ed50, roma40 or wgs84)"},
        {"gb:34", "unknown system 'gb:34' (gb:32, gb:33, gb:west, gb:east, utm:ZONE:DATUM or geo:DATUM)"},
        {"", "unknown system '' (gb:32, gb:33, gb:west, gb:east, utm:ZONE:DATUM or geo:DATUM)"},
    };
    for (const Case& c : cases) {
        try {
            ParseSystem(c.name);
            // Reached when nothing was thrown; the loop then goes on to the next name.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace orvalis::entry
