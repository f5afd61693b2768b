#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/conversion.h"
#include "files/panel.h"

namespace orvalis::cli {

// Exit statuses.
inline constexpr int kCompleted = 0;
inline constexpr int kStopped = 1;  // stopped by a message
inline constexpr int kUsage = 2;
inline constexpr int kFileFailed = 3;

// A command line that cannot be run; the text says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A subcommand's arguments: options (with or without a value) and positional
// values. "--name=value" and "--name value" both work; a token that reads as a
// negative number ("-12.5") is a value, not an option; "--" ends the options.
class Arguments {
public:
    // `with_value` and `flags` are the option names the subcommand knows.
    Arguments(std::span<const char* const> tokens, std::span<const std::string_view> with_value,
              std::span<const std::string_view> flags);

    bool Help() const { return help_; }
    bool Flag(std::string_view name) const;
    std::optional<std::string> Value(std::string_view name) const;
    // Every value of an option that may be given more than once, in order.
    std::vector<std::string> Values(std::string_view name) const;
    std::string Required(std::string_view name) const;
    const std::vector<std::string>& Positional() const { return positional_; }

private:
    bool help_ = false;
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> flags_;
    std::vector<std::string> positional_;
};

// A whole token as a number, read as the window reads its fields; a
// UsageError naming the option otherwise.
double NumberArgument(std::string_view text, std::string_view what);
int IntegerArgument(std::string_view text, std::string_view what);

// --decimals N (0 to 12), when given; a UsageError otherwise.
std::optional<int> DecimalsOption(const Arguments& arguments);

// A system by its name (systems/names.h); a UsageError naming the option
// otherwise.
files::PanelSelection SystemArgument(std::string_view text, std::string_view what);

// The help text of --from and --to, with the EPSG codes known.
std::string SystemOptionsHelp();

// The grids of the options --grid FILE or --grid FILE:FROM:TO (repeatable),
// each opened once, and --grid-fallback, as conversion options. A grid file
// that cannot be used ends the run: its message goes to standard error and
// the result is none.
std::optional<convert::ConversionOptions> GridOptions(const Arguments& arguments, int language);
// The help text of --grid and --grid-fallback.
std::string_view GridOptionsHelp();
// --local FILE: the local transformation of the file, fitted for a conversion
// from `from` to `to`, added to `options` (GridOptions refuses it together
// with --grid: it was fitted on the conversion without grids). A file that cannot be used,
// or one for other systems, ends the run: its message goes to standard error
// and the result is false.
bool AddLocalOption(const Arguments& arguments, const files::PanelSelection& from, const files::PanelSelection& to,
                    int language, convert::ConversionOptions& options);
// The help text of --local.
std::string_view LocalOptionHelp();
// The summary of a run through grids with --grid-fallback: how many points
// the local corrections took, on standard error; nothing when none did.
void ReportFallbacks(const convert::Conversion& conversion, int language);

// A line of two numbers separated by blanks or by a comma (blanks around it
// allowed); none when it is not.
std::optional<std::pair<double, double>> ParsePairLine(std::string_view line);

// Offset of the language of the environment: LC_ALL, LC_MESSAGES or LANG,
// the first that is set, starting with "it" gives Italian, else English.
int LanguageFromEnvironment();
// --lang it|en, or the environment's language.
int LanguageOption(const Arguments& arguments);

}  // namespace orvalis::cli
