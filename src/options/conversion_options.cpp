/*
 * Turns the option texts into the settings and opened files of a conversion, and stops conversions
 * whose heights would need a geoid. Options that exclude or need each other throw first, from the
 * texts alone; then grids, local transformation and geoid are opened in that order, and the first
 * refusal ends the work. The height checks come later, as they need the finished Conversion.
 */
#include "options/conversion_options.h"

#include "files/convert_file.h"
#include "files/grid_file.h"
#include "fit/local_file.h"
#include "systems/descriptors.h"
#include "text/messages.h"
#include "text/text_error.h"

namespace orvalis::options {

// Callers must look at `refusal` before using `options`, which on a refusal hold only what was
// opened so far. `refused` means something only when `refusal` is set, since it starts as Grid.
OpenedOptions OpenConversionOptions(const OptionTexts& texts, const OptionNames& names,
                                    const files::PanelSelection& from, const files::PanelSelection& to)
{
    // A local transformation was fitted on the conversion without grids.
    if (!texts.local.empty() && !texts.grids.empty())
        throw text::TextError(text::kLocalWithGrid, {std::string(names.local), std::string(names.grid)});
    // An empty text counts as an option not given, so an empty geoid beside keep_heights passes.
    if (!texts.geoid.empty() && texts.keep_heights)
        throw text::TextError(text::kOptionsExclude, {std::string(names.geoid), std::string(names.keep_heights)});
    if (texts.grid_fallback && texts.grids.empty())
        throw text::TextError(text::kOptionNeedsOption, {std::string(names.grid_fallback), std::string(names.grid)});

    OpenedOptions opened{.options = {.gridFallback = texts.grid_fallback, .keepHeights = texts.keep_heights},
                         .refusal = std::nullopt};
    files::GridFiles grids = files::OpenGridArguments(texts.grids, names.grid);
    if (grids.refusal) {
        opened.refusal = std::move(grids.refusal);
        opened.refused = RefusedOption::Grid;
        return opened;
    }
    opened.options.grids = std::move(grids.grids);
    if (!texts.local.empty()) {
        // Takes both sides because a local transformation holds only for the pair it was fitted
        // on; grids and geoid are opened without them.
        fit::LocalFile local = fit::OpenLocalFileFor(texts.local, from, to);
        if (local.refusal) {
            opened.refusal = std::move(local.refusal);
            opened.refused = RefusedOption::Local;
            return opened;
        }
        opened.options.local = std::move(local.transformation);
    }
    if (!texts.geoid.empty()) {
        files::GeoidFile geoid = files::OpenGeoidFile(texts.geoid);
        if (geoid.refusal) {
            opened.refusal = std::move(geoid.refusal);
            opened.refused = RefusedOption::Geoid;
            return opened;
        }
        opened.options.geoid = std::move(geoid.geoid);
    }
    return opened;
}

namespace {

std::string DatumName(const convert::System& side)
{
    // A Gauss-Boaga side is looked up as Roma40, whatever its datum field holds.
    const systems::DatumDescriptor* row =
        systems::DatumOfCode(side.system == convert::kGaussBoaga ? convert::kRoma40 : side.datum);
    // An unknown code still gives a usable message, with "?" for the name.
    return row != nullptr ? std::string(row->name) : "?";
}

}  // namespace

void CheckHeights(const convert::Conversion& conversion, const OptionNames& names)
{
    if (conversion.HeightsNeedGeoid())
        throw text::TextError(text::kHeightsNeedGeoid, {DatumName(conversion.From()), DatumName(conversion.To()),
                                                         std::string(names.geoid), std::string(names.keep_heights)});
}

void CheckFileHeights(const convert::Conversion& conversion, const OptionNames& names,
                      std::span<const std::filesystem::path> inputs, const files::CsvLayout& layout)
{
    // Only opened when heights would need a geoid.
    if (!conversion.HeightsNeedGeoid())
        return;
    // HeightsNeedGeoid is true from here on, so CheckHeights throws at the first input with
    // heights and later files are not looked at. With no inputs, nothing is thrown.
    for (const std::filesystem::path& input : inputs) {
        if (files::InputCarriesHeights(input, layout))
            CheckHeights(conversion, names);
    }
}

}  // namespace orvalis::options
