#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion.h"
#include "files/csv_layout.h"
#include "files/file_message.h"
#include "files/panel.h"

// The options of a conversion as the user gives them to a front end, read in
// one place for the command line and Python. A new option (a geoid, ...) is a
// field of OptionTexts and of OptionNames, read in OpenConversionOptions.
namespace orvalis::options {

struct OptionTexts {
    std::vector<std::string> grids;  // FILE or FILE:FROM:TO each (files/grid_file.h), in the order to try them
    bool grid_fallback = false;
    std::string local;  // a local-transformation file (fit/local_file.h); "" for none
    std::string geoid = {};  // a geoid grid (grids/geoid.h); "" for none
    bool keep_heights = false;
};

// How the front end spells the options, for its messages: "--grid" on the
// command line, "grid" in Python.
struct OptionNames {
    std::string_view grid;
    std::string_view grid_fallback;
    std::string_view local;
    std::string_view geoid;
    std::string_view keep_heights;
};

// The option whose file cannot be used: the front ends raise each kind as
// its own error.
enum class RefusedOption { Grid, Local, Geoid };

// The conversion options, each file they name opened once; or the message
// refusing the first file that cannot be used.
struct OpenedOptions {
    convert::ConversionOptions options;
    std::optional<files::FileMessage> refusal;
    RefusedOption refused = RefusedOption::Grid;
};

// The options for a conversion from `from` to `to` (a local transformation
// must have been fitted for them). Throws text::TextError, naming the options
// as `names` spells them, for options given wrongly or that do not go
// together, before any file is opened.
OpenedOptions OpenConversionOptions(const OptionTexts& texts, const OptionNames& names,
                                    const files::PanelSelection& from, const files::PanelSelection& to);

// Throws text::TextError naming the geoid's option and the one that keeps
// heights when heights given to `conversion` would change kind without a
// geoid (convert::Conversion::HeightsNeedGeoid). A front end calls it before
// converting any height.
void CheckHeights(const convert::Conversion& conversion, const OptionNames& names);
// The same for files, when any of `inputs` has heights (files::InputCarriesHeights).
void CheckFileHeights(const convert::Conversion& conversion, const OptionNames& names,
                      std::span<const std::filesystem::path> inputs, const files::CsvLayout& layout);

}  // namespace orvalis::options
