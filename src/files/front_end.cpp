/*
 * Turns a converter's raw progress into bar positions and a count, and builds the texts that end
 * or decline a conversion. Constructing a Progress sets the front end's range and its zero
 * position; each Update then asks for a stop, counts and moves the bar. Range and positions are
 * divided by the same unit, so a finished input lands on the upper end.
 */
#include "files/front_end.h"

#include <algorithm>

#include "convert/method.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::files {
namespace {

// Progress counts the input in units of 65,535 bytes (not 65,536).
constexpr std::uint64_t kProgressUnit = 65535;
// A bar has no use for finer steps, and a front end redraws on every one.
constexpr std::uint64_t kMostFeatureSteps = 1000;

}  // namespace

std::string DeclinedOverwriteText(std::span<const std::filesystem::path> existing, int advice, int language)
{
    std::string text;
    for (const std::filesystem::path& file : existing)
        text += (text.empty() ? "" : ", ") + file.string();
    return text + ": " + std::string(text::LoadString(text::kAskOverwrite + language)) + " " +
           std::string(text::LoadString(advice + language));
}

Progress::Progress(ConversionFrontEnd& front_end, std::uint64_t input_length)
    : Progress(front_end, input_length, kProgressUnit)
{
}

Progress Progress::OverFeatures(ConversionFrontEnd& front_end, std::uint64_t features)
{
    // Rounding up keeps the range within the limit: 2,500 features give a unit of 3 and a range of
    // 833. Zero features would give a unit of 0 and a division by zero, hence the minimum of 1.
    return Progress(front_end, features,
                    std::max<std::uint64_t>(1, (features + kMostFeatureSteps - 1) / kMostFeatureSteps));
}

Progress::Progress(ConversionFrontEnd& front_end, std::uint64_t total, std::uint64_t unit)
    : front_end_(front_end), unit_(unit)
{
    front_end_.SetProgressRange(static_cast<int>(total / unit_));
    front_end_.SetProgressPosition(0);
}

std::string CompletedText(const ConversionSummary& summary, int language)
{
    std::string text = text::ConversionSummary(language, summary.count, summary.item, summary.seconds);
    if (const std::string methods = convert::TallyText(summary.methods, language); !methods.empty())
        text += "\n" + methods;
    return text;
}

void ConversionFrontEnd::ShowCompleted(const ConversionSummary&)
{
    ShowMessage(text::kConversionCompleted);
}

void Progress::CheckStop() const
{
    if (front_end_.StopRequested())
        throw ConversionCancelled{};
}

void Progress::Update(std::uint64_t done)
{
    // Checked before counting, so an update that stops the conversion neither counts nor moves the
    // bar.
    CheckStop();
    ++front_end_.converted_;
    front_end_.SetProgressPosition(static_cast<int>(done / unit_));
}

}  // namespace orvalis::files
