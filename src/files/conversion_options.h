#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion.h"
#include "files/file_message.h"

// The options of a conversion as the user gives them to a front end, read in
// one place for the command line and Python. A new option (a local
// transformation, a geoid) is a field of OptionTexts and of OptionNames, read
// in OpenConversionOptions.
namespace orvalis::files {

struct OptionTexts {
    std::vector<std::string> grids;  // FILE or FILE:FROM:TO each (grid_file.h), in the order to try them
    bool grid_fallback = false;
};

// How the front end spells the options, for its messages: "--grid" on the
// command line, "grid" in Python.
struct OptionNames {
    std::string_view grid;
    std::string_view grid_fallback;
};

// The conversion options, each file they name opened once; or the message
// refusing the first file that cannot be used (a grid).
struct OpenedOptions {
    convert::ConversionOptions options;
    std::optional<FileMessage> refusal;
};

// Throws text::TextError, naming the options as `names` spells them, for
// options given wrongly or that do not go together.
OpenedOptions OpenConversionOptions(const OptionTexts& texts, const OptionNames& names);

}  // namespace orvalis::files
