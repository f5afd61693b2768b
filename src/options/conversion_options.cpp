#include "options/conversion_options.h"

#include "files/grid_file.h"
#include "fit/local_file.h"
#include "text/messages.h"
#include "text/text_error.h"

namespace orvalis::options {

OpenedOptions OpenConversionOptions(const OptionTexts& texts, const OptionNames& names,
                                    const files::PanelSelection& from, const files::PanelSelection& to)
{
    // A local transformation was fitted on the conversion without grids.
    if (!texts.local.empty() && !texts.grids.empty())
        throw text::TextError(text::kLocalWithGrid, {std::string(names.local), std::string(names.grid)});
    if (texts.grid_fallback && texts.grids.empty())
        throw text::TextError(text::kOptionNeedsOption, {std::string(names.grid_fallback), std::string(names.grid)});

    OpenedOptions opened{.options = {.gridFallback = texts.grid_fallback}, .refusal = std::nullopt};
    files::GridFiles grids = files::OpenGridArguments(texts.grids, names.grid);
    if (grids.refusal) {
        opened.refusal = std::move(grids.refusal);
        opened.refused = RefusedOption::Grid;
        return opened;
    }
    opened.options.grids = std::move(grids.grids);
    if (!texts.local.empty()) {
        fit::LocalFile local = fit::OpenLocalFileFor(texts.local, from, to);
        if (local.refusal) {
            opened.refusal = std::move(local.refusal);
            opened.refused = RefusedOption::Local;
            return opened;
        }
        opened.options.local = std::move(local.transformation);
    }
    return opened;
}

}  // namespace orvalis::options
