#include "files/front_end.h"

#include "text/messages.h"

namespace orvalis::files {
namespace {

// Progress counts the input in units of 65,535 bytes (not 65,536).
constexpr std::uint64_t kProgressUnit = 65535;

}  // namespace

Progress::Progress(ConversionFrontEnd& front_end, std::uint64_t input_length) : front_end_(front_end)
{
    front_end_.SetProgressRange(static_cast<int>(input_length / kProgressUnit));
    front_end_.SetProgressPosition(0);
}

void ConversionFrontEnd::ShowCompleted(const ConversionSummary&)
{
    ShowMessage(text::kConversionCompleted);
}

void Progress::Update(std::uint64_t read_position)
{
    if (front_end_.StopRequested())
        throw ConversionCancelled{};
    ++front_end_.converted_;
    front_end_.SetProgressPosition(static_cast<int>(read_position / kProgressUnit));
}

}  // namespace orvalis::files
