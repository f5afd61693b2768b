/*
 * Runs the read, convert and write loop for commands that work on pairs. The pairs come from the
 * command line, or from standard input in blocks; a callback fills one result for each pair, and
 * the results are written in input order, lines to standard output, messages and notes to standard
 * error. A result's outcome says whether the run goes on. In the exit status a failed write
 * outranks a message, and a message outranks completion.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "text/messages.h"

namespace orvalis::cli {
namespace {

// Standard output through the C library's buffer, which the engine's screen
// reports share, so that both keep their order.
class StandardOutput {
public:
    // After a first failure nothing more is written. An empty text passes the length check (0 of 0
    // written) and gives a bare newline.
    void Line(std::string_view text)
    {
        if (error_ == 0 &&
            (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fputc('\n', stdout) == EOF))
            error_ = errno;
    }

    // kCompleted, or kFileFailed after a message when a write failed.
    int Finish()
    {
        // The flush runs even after an earlier error. Buffered text may meet a full disk only
        // here, so the result is not known before it.
        if (std::fflush(stdout) != 0 && error_ == 0)
            error_ = errno;
        if (error_ == 0)
            return kCompleted;
        Error(std::string("standard output: write failed: ") + std::strerror(error_));
        return kFileFailed;
    }

private:
    // The errno of the first failure, 0 while there is none; later ones do not replace it.
    int error_ = 0;
};

// True for an empty line too. The caller must have taken off a carriage return, which does not
// count as blank here.
bool IsBlankLine(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

void Error(std::string_view text)
{
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(stderr, "orvalis-cli: %.*s\n", static_cast<int>(text.size()), text.data());
}

// The callback gets results of the same length as pairs, all default, and must fill them in order
// up to the first Stop; those after it are never read. A count of positional arguments that fits
// neither form throws UsageError.
int ForEachPair(const std::vector<std::string>& positional, std::size_t block, const PairsConverter& convert,
                bool heights)
{
    StandardOutput out;
    std::vector<PairInput> pairs;
    std::vector<PairResult> results;
    bool flagged = false;
    // Writes the results in order; false at the one that stops the run.
    const auto write = [&](const PairResult& result) {
        if (!result.message.empty())
            Error(result.message);
        if (!result.note.empty())
            std::cerr << result.note << '\n';
        // Tested after the message and before the line: a result that stops the run is explained,
        // but its line is not written.
        if (result.outcome == PairOutcome::Stop)
            return false;
        flagged = flagged || result.outcome == PairOutcome::Flagged;
        out.Line(result.line);
        return true;
    };
    const auto stopped = [&] {
        const int status = out.Finish();
        return status != kCompleted ? status : kStopped;
    };

    if (positional.size() == 2 || (heights && positional.size() == 3)) {
        pairs.push_back({NumberArgument(positional[0], "X"), NumberArgument(positional[1], "Y"), ""});
        if (positional.size() == 3)
            pairs.back().h = NumberArgument(positional[2], "H");
        results.resize(1);
        convert(pairs, results);
        if (!write(results[0]))
            return stopped();
        const int status = out.Finish();
        return status != kCompleted ? status : flagged ? kStopped : kCompleted;
    }
    if (!positional.empty())
        throw UsageError(heights ? text::kGiveXYAndH : text::kGiveXAndY);

    // Done before the first read. With a buffer of its own std::cin can tell through in_avail what
    // has arrived; tied to stdio it may report nothing, and a block would then be a single line.
    std::ios::sync_with_stdio(false);
    // The lines of a block in order: the index of its pair, or none for a blank line.
    std::vector<std::optional<std::size_t>> lines;
    std::string input;
    long number = 0;
    bool input_left = true;
    while (input_left) {
        pairs.clear();
        lines.clear();
        std::string not_a_pair;
        // What has arrived, so that a line typed or piped in turn is answered at once.
        while (pairs.size() < block && (lines.empty() || std::cin.rdbuf()->in_avail() > 0)) {
            if (!std::getline(std::cin, input)) {
                input_left = false;
                break;
            }
            ++number;
            if (!input.empty() && input.back() == '\r')
                input.pop_back();
            if (IsBlankLine(input)) {
                lines.emplace_back();
                continue;
            }
            const std::string where = "line " + std::to_string(number) + ": ";
            const auto pair = ParsePairLine(input, heights);
            if (!pair) {
                // Only kept for now: the pairs read before this line are converted and written
                // first.
                not_a_pair = where + (heights ? "expected two or three numbers, X Y [H] or X,Y[,H]: '"
                                              : "expected two numbers, X Y or X,Y: '") +
                             input + "'";
                input_left = false;
                break;
            }
            // The index is taken before the pair is added. The lines "10 52", "", "11 53" give 0,
            // none, 1 for two pairs, and are written back as three lines.
            lines.push_back(pairs.size());
            pairs.push_back({pair->x, pair->y, where, pair->h});
        }
        results.assign(pairs.size(), {});
        if (!pairs.empty())
            convert(pairs, results);
        for (const std::optional<std::size_t>& line : lines) {
            if (!line)
                out.Line("");
            else if (!write(results[*line]))
                return stopped();
        }
        // The output is flushed before the message, so that the lines before the bad one come
        // first. A Stop among those lines has already returned, and this message is then not
        // shown.
        if (!not_a_pair.empty()) {
            const int status = out.Finish();
            Error(not_a_pair);
            return status != kCompleted ? status : kStopped;
        }
    }
    const int status = out.Finish();
    return status != kCompleted ? status : flagged ? kStopped : kCompleted;
}

}  // namespace orvalis::cli
