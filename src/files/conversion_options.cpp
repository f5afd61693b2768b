/*
 * Turns the option texts of a front end into conversion options, opening the grids first and
 * checking afterwards that the options go together.
 */
#include "files/conversion_options.h"

#include "files/grid_file.h"
#include "text/messages.h"
#include "text/text_error.h"

namespace orvalis::files {

OpenedOptions OpenConversionOptions(const OptionTexts& texts, const OptionNames& names)
{
    OpenedOptions opened{.options = {.gridFallback = texts.grid_fallback}, .refusal = std::nullopt};
    GridFiles grids = OpenGridArguments(texts.grids, names.grid);
    if (grids.refusal) {
        opened.refusal = std::move(grids.refusal);
        return opened;
    }
    opened.options.grids = std::move(grids.grids);
    // Tested after the refusal, so a grid that cannot be used is reported first.
    if (texts.grid_fallback && opened.options.grids.empty())
        throw text::TextError(text::kOptionNeedsOption, {std::string(names.grid_fallback), std::string(names.grid)});
    return opened;
}

}  // namespace orvalis::files
