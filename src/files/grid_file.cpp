#include "files/grid_file.h"

#include <string>

#include "text/messages.h"

namespace orvalis::files {
namespace {

int MessageOf(grids::GridFault fault)
{
    switch (fault) {
        case grids::GridFault::CannotOpen:
            return text::kGridCannotOpen;
        case grids::GridFault::NotNtv2:
            return text::kGridNotNtv2;
        case grids::GridFault::Truncated:
            return text::kGridTruncated;
        case grids::GridFault::Damaged:
            return text::kGridDamaged;
        case grids::GridFault::Unsupported:
            return text::kGridUnsupported;
        case grids::GridFault::RefusedByProj:
            break;
    }
    return text::kGridRefused;
}

}  // namespace

FileMessage GridErrorMessage(const grids::GridError& error)
{
    return FileMessage{.path = error.path(), .what = MessageOf(error.fault()), .values = {error.detail()}};
}

GridFile OpenGridFile(const std::filesystem::path& path, const std::optional<grids::DatumPair>& pair)
{
    std::shared_ptr<const grids::Grid> grid;
    try {
        grid = pair ? std::make_shared<const grids::Grid>(path, *pair) : std::make_shared<const grids::Grid>(path);
    } catch (const grids::GridError& error) {
        return {nullptr, GridErrorMessage(error)};
    }
    if (!grid->pair())
        return {nullptr, FileMessage{.path = path, .what = text::kGridPairUnknown,
                                     .values = {grid->system_from(), grid->system_to()}}};
    return {grid, std::nullopt};
}

std::optional<grids::GridDatum> GridDatumNamed(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower == "roma40")
        return grids::GridDatum::Roma40;
    if (lower == "ed50")
        return grids::GridDatum::Ed50;
    if (lower == "wgs84" || lower == "rdn2008" || lower == "etrs89")
        return grids::GridDatum::Etrs89;
    return std::nullopt;
}

}  // namespace orvalis::files
