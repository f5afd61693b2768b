#pragma once

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/conversion.h"
#include "files/panel.h"
#include "options/conversion_options.h"
#include "text/text_error.h"

namespace orvalis::cli {

// Exit statuses.
inline constexpr int kCompleted = 0;
inline constexpr int kStopped = 1;  // stopped by a message
inline constexpr int kUsage = 2;
inline constexpr int kFileFailed = 3;
inline constexpr int kInternalError = 4;  // a fault of the program itself

// A command line that cannot be run: a message of the string table and its
// values, said in the run's language (UsageLanguage); what() is English.
class UsageError : public std::runtime_error {
public:
    UsageError(int message, std::vector<std::string> values = {});
    // An error of the value of `option`: "OPTION: CAUSE".
    UsageError(std::string_view option, const text::TextError& cause);
    // An error already in the words of the string table.
    explicit UsageError(const text::TextError& cause);

    std::string Text(int language) const;

private:
    int message_;  // 0: the cause alone
    std::vector<std::string> values_;
    // Said after the values, in the same language.
    std::optional<text::TextError> cause_;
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

// The conversion options of the commands that convert, as the command line
// spells them (options::OpenConversionOptions reads them all), by kind.
inline constexpr options::OptionNames kConversionOptionNames{
    .grid = "--grid",
    .grid_fallback = "--grid-fallback",
    .local = "--local",
    .geoid = "--geoid",
    .keep_heights = "--keep-heights"};
inline constexpr std::array kConversionValues = {kConversionOptionNames.grid, kConversionOptionNames.local};
inline constexpr std::array kConversionFlags = {kConversionOptionNames.grid_fallback};

// A command's own options and the conversion options, as one list.
template <std::size_t own, std::size_t shared>
constexpr std::array<std::string_view, own + shared> WithConversionOptions(
    const std::array<std::string_view, own>& names, const std::array<std::string_view, shared>& conversion)
{
    std::array<std::string_view, own + shared> all{};
    for (std::size_t i = 0; i < own; ++i)
        all[i] = names[i];
    for (std::size_t i = 0; i < shared; ++i)
        all[own + i] = conversion[i];
    return all;
}

// The conversion options given for a conversion from `from` to `to`: --grid
// FILE or --grid FILE:FROM:TO (repeatable), each grid opened once,
// --grid-fallback, and --local FILE. A file that cannot be used ends the run:
// its message goes to standard error and the result is none.
std::optional<convert::ConversionOptions> ConversionOptionsOf(const Arguments& arguments,
                                                              const files::PanelSelection& from,
                                                              const files::PanelSelection& to, int language);
// The help text of the conversion options.
std::string_view ConversionOptionsHelp();
// The options of heights, for the commands that take them (the conversion
// options read them when given), and their help text with the convention.
inline constexpr std::array kHeightValues = {kConversionOptionNames.geoid};
inline constexpr std::array kHeightFlags = {kConversionOptionNames.keep_heights};
std::string_view HeightOptionsHelp();
// The summary of a run through grids with --grid-fallback: how many points
// the local corrections took, on standard error; nothing when none did.
void ReportFallbacks(const convert::Conversion& conversion, int language);

// A line of two numbers separated by blanks or by a comma (blanks around it
// allowed), and with `height` a third one optionally; none when it is not.
struct PairLine {
    double x;
    double y;
    std::optional<double> h;
};
std::optional<PairLine> ParsePairLine(std::string_view line, bool height = false);

// Offset of the language of the environment: LC_ALL, LC_MESSAGES or LANG,
// the first that is set, starting with "it" gives Italian, else English.
int LanguageFromEnvironment();
// --lang it|en, or the environment's language.
int LanguageOption(const Arguments& arguments);
// The language to say a usage error of `tokens` in, before they are read: a
// valid --lang among them, or the environment's.
int UsageLanguage(std::span<const char* const> tokens);

}  // namespace orvalis::cli
