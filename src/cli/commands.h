#pragma once

#include <functional>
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

// "orvalis-cli: <text>" on standard error.
void Error(std::string_view text);

enum class PairOutcome {
    Written,  // the output line is complete
    Flagged,  // written, and a message went to standard error: exit status 1 at the end
    Stop,     // refused with a message: nothing more is converted, exit status 1
};

// Turns one pair into one output line (without line end). `where` is "" for a
// pair of the command line and "line N: " for a line of standard input, to
// start messages with.
using PairConverter = std::function<PairOutcome(double x, double y, const std::string& where, std::string& line)>;

// Converts the pair of the command line (two positional values) or, with none
// given, one pair per line of standard input ("X Y" or "X,Y"); blank lines
// give blank lines. Output goes to standard output. Returns the exit status:
// a line that is not a pair stops with status 1, a failed write to standard
// output gives status 3.
int ForEachPair(const std::vector<std::string>& positional, const PairConverter& convert);

}  // namespace orvalis::cli
