#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"

namespace orvalis::cli {
namespace {

// Standard output through the C library's buffer, which the engine's screen
// reports share, so that both keep their order.
class StandardOutput {
public:
    void Line(std::string_view text)
    {
        if (error_ == 0 &&
            (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fputc('\n', stdout) == EOF))
            error_ = errno;
    }

    // kCompleted, or kFileFailed after a message when a write failed.
    int Finish()
    {
        if (std::fflush(stdout) != 0 && error_ == 0)
            error_ = errno;
        if (error_ == 0)
            return kCompleted;
        Error(std::string("standard output: write failed: ") + std::strerror(error_));
        return kFileFailed;
    }

private:
    int error_ = 0;
};

bool IsBlankLine(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

void Error(std::string_view text)
{
    std::fprintf(stderr, "orvalis-cli: %.*s\n", static_cast<int>(text.size()), text.data());
}

int ForEachPair(const std::vector<std::string>& positional, const PairConverter& convert)
{
    StandardOutput out;
    std::string line;
    if (positional.size() == 2) {
        const double x = NumberArgument(positional[0], "X");
        const double y = NumberArgument(positional[1], "Y");
        const PairOutcome outcome = convert(x, y, "", line);
        if (outcome != PairOutcome::Stop)
            out.Line(line);
        const int status = out.Finish();
        return status != kCompleted ? status : outcome == PairOutcome::Written ? kCompleted : kStopped;
    }
    if (!positional.empty())
        throw UsageError("give X and Y, or no pair to read pairs from standard input");

    std::ios::sync_with_stdio(false);
    bool flagged = false;
    std::string input;
    for (long number = 1; std::getline(std::cin, input); ++number) {
        if (!input.empty() && input.back() == '\r')
            input.pop_back();
        const std::string where = "line " + std::to_string(number) + ": ";
        if (IsBlankLine(input)) {
            out.Line("");
            continue;
        }
        const auto pair = ParsePairLine(input);
        if (!pair) {
            const int status = out.Finish();
            Error(where + "expected two numbers, X Y or X,Y: '" + input + "'");
            return status != kCompleted ? status : kStopped;
        }
        line.clear();
        const PairOutcome outcome = convert(pair->first, pair->second, where, line);
        if (outcome == PairOutcome::Stop) {
            const int status = out.Finish();
            return status != kCompleted ? status : kStopped;
        }
        flagged = flagged || outcome == PairOutcome::Flagged;
        out.Line(line);
    }
    const int status = out.Finish();
    return status != kCompleted ? status : flagged ? kStopped : kCompleted;
}

}  // namespace orvalis::cli
