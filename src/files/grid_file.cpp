/*
 * Opens grid and geoid files and turns the GridError they raise into a refusal message, so a
 * caller gets either an opened object or the reason there is none. A front end's argument is first
 * split into a path and an optional datum pair, then opened with that pair or with the one the
 * header gives. A pair that names one datum twice is not a refusal but leaves as a TextError.
 */
#include "files/grid_file.h"

#include <string>

#include "systems/names.h"
#include "text/messages.h"
#include "text/text_error.h"

namespace orvalis::files {
namespace {

int MessageOf(grids::GridFault fault)
{
    // RefusedByProj breaks out to the general message below, as would a value outside the
    // enumeration.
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
        case grids::GridFault::ProjNotLoaded:
            return text::kProjNotLoaded;
        case grids::GridFault::RefusedByProj:
            break;
    }
    return text::kGridRefused;
}

// A datum by its key, as the grids see it; none for another name.
std::optional<grids::GridDatum> GridDatumNamed(std::string_view key)
{
    const std::optional<systems::PanelDatum> datum = systems::DatumNamed(key);
    return datum ? std::optional(systems::Describe(*datum)->grid) : std::nullopt;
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
    // The file was read, but without a pair nothing says which datums it links; the message quotes
    // both header names so that the user can state the pair.
    if (!grid->pair())
        return {nullptr, FileMessage{.path = path, .what = text::kGridPairUnknown,
                                     .values = {grid->system_from(), grid->system_to()}}};
    return {grid, std::nullopt};
}

GeoidFile OpenGeoidFile(const std::filesystem::path& path)
{
    try {
        return {std::make_shared<const grids::Geoid>(path), std::nullopt};
    } catch (const grids::GridError& error) {
        return {nullptr, GridErrorMessage(error)};
    }
}

GridArgument ParseGridArgument(std::string_view text, std::string_view option)
{
    // Split from the right, so colons in the path survive: "C:\a.gsb:ed50:roma40" gives the path
    // "C:\a.gsb". A colon at index 0 is excluded because second - 1 would wrap round and search
    // the whole text again.
    const std::size_t second = text.rfind(':');
    if (second != std::string_view::npos && second > 0) {
        const std::size_t first = text.rfind(':', second - 1);
        if (first != std::string_view::npos && first > 0) {
            const std::optional<grids::GridDatum> from = GridDatumNamed(text.substr(first + 1, second - first - 1));
            const std::optional<grids::GridDatum> to = GridDatumNamed(text.substr(second + 1));
            if (from && to) {
                // Compares the datums as the grids see them, not the keys, so two keys with the
                // same grid datum are refused too.
                if (*from == *to)
                    throw text::TextError(text::kSameDatumTwice, {std::string(option), std::string(text)});
                return {std::string(text.substr(0, first)), grids::DatumPair{*from, *to}};
            }
        }
    }
    // Also reached when only one key is known: the text then stays a path, colons included.
    return {std::string(text), std::nullopt};
}

GridFiles OpenGridArguments(std::span<const std::string> arguments, std::string_view option)
{
    GridFiles files;
    for (const std::string& text : arguments) {
        const GridArgument argument = ParseGridArgument(text, option);
        GridFile file = OpenGridFile(argument.path, argument.pair);
        // Grids already opened are dropped, so a result with a refusal holds no grids.
        if (file.refusal)
            return {{}, std::move(file.refusal)};
        files.grids.push_back(std::move(file.grid));
    }
    return files;
}

}  // namespace orvalis::files
