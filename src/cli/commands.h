#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvalis::cli {

// The subcommands; each returns the exit status. `arguments` follow the
// subcommand's name.
int RunPoint(std::span<const char* const> arguments);
int RunFile(std::span<const char* const> arguments);
int RunEngine(std::span<const char* const> arguments);
int RunGrid(std::span<const char* const> arguments);
int RunFit(std::span<const char* const> arguments);

// "orvalis-cli: <text>" on standard error.
void Error(std::string_view text);

enum class PairOutcome {
    Written,  // the output line is complete
    Flagged,  // written after its message: exit status 1 at the end
    Stop,     // refused with its message: nothing more is converted, exit status 1
};

// A pair to convert, with "" for the pair of the command line or "line N: "
// for a line of standard input, to start its messages with.
struct PairInput {
    double x;
    double y;
    std::string where;
    std::optional<double> h = std::nullopt;  // a height given after the pair
};

// What became of a pair: its output line (without line end) and the message
// shown before it, if any.
struct PairResult {
    PairOutcome outcome = PairOutcome::Written;
    std::string line;
    std::string message;
    // A line of its own on standard error after the message (--explain).
    std::string note = {};
};

// Converts pairs in order into one result each, up to the first that stops
// the run (the results after it are not used).
using PairsConverter = std::function<void(std::span<const PairInput> pairs, std::span<PairResult> results)>;

// Converts the pair of the command line (two positional values) or, with none
// given, one pair per line of standard input ("X Y" or "X,Y"), handing the
// converter up to `block` pairs at once: the lines read so far, without
// waiting for more input than has arrived. Blank lines give blank lines.
// Output goes to standard output, each message to standard error before its
// line. With `heights`, a third number (X Y H, a line's third column) is the
// point's height. Returns the exit status: a line that is not a pair stops
// with status 1, a failed write to standard output gives status 3.
int ForEachPair(const std::vector<std::string>& positional, std::size_t block, const PairsConverter& convert,
                bool heights = false);

}  // namespace orvalis::cli
