/*
 * Turns a panel's selection into the numbers that stand for it: a zone, a system code and a datum
 * code. Both codes come from table lookups by entry.
 */
#include "files/panel.h"

namespace orvalis::files {
namespace {

constexpr int kFirstGbZone = 32;  // entry West

}  // namespace

int CodeAt(std::span<const std::int32_t> table, int entry)
{
    // An entry outside the table, negative or past its end, gives -1.
    return entry >= 0 && entry < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(entry)] : -1;
}

int GetZone(const PanelSelection& panel)
{
    switch (panel.system) {
        case PanelSystem::GaussBoaga:
            // Entry 0 gives zone 32, entry 1 gives 33.
            return EntryOf(panel.gb_zone) + kFirstGbZone;
        case PanelSystem::Utm:
            return panel.utm_zone;
        case PanelSystem::Geographic:
        case PanelSystem::ItalyZone:
        case PanelSystem::None:
            break;
    }
    return 0;
}

int GetSystemCode(const PanelSelection& panel)
{
    return CodeAt(kSystemCode, EntryOf(panel.system));
}

int GetDatumCode(const PanelSelection& panel)
{
    return CodeAt(kDatumCode, EntryOf(panel.datum));
}

}  // namespace orvalis::files
