#include "convert/conversion.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

#include "convert/frame.h"

namespace orvalis::convert {
namespace {

using detail::kNaN;
using detail::kOutside;

// Below this many points a thread costs more to start than it saves.
constexpr std::size_t kMinPointsPerThread = 4096;

void CheckLengths(std::span<double> x, std::span<double> y, std::span<PointStatus> status)
{
    if (y.size() != x.size() || status.size() != x.size())
        throw std::invalid_argument("the x, y and status arrays of a conversion differ in length");
}

}  // namespace

Conversion::Conversion(const System& from, const System& to, const ConversionOptions& options)
    : m_from(from),
      m_to(to),
      m_options(options),
      m_bMarkerMeansOutside(from.datum == kRoma40 || to.datum == kRoma40 || from.system == kGaussBoaga ||
                            to.system == kGaussBoaga)
{
}

PointStatus Conversion::Convert(double& x, double& y) const
{
    const CPunto point(x, y, m_from.system, m_from.zone, m_from.datum);
    double outX = kNaN, outY = kNaN;
    ConvertRecord(point, m_to, &outX, &outY, m_options.round);
    PointStatus status = PointStatus::Converted;
    if (!std::isfinite(outX) || !std::isfinite(outY))
        status = PointStatus::NotConvertible;
    else if (m_bMarkerMeansOutside && outX == kOutside && outY == kOutside)
        status = PointStatus::OutsideArea;
    x = status == PointStatus::Converted ? outX : kNaN;
    y = status == PointStatus::Converted ? outY : kNaN;
    return status;
}

void Conversion::Convert(std::span<double> x, std::span<double> y, std::span<PointStatus> status) const
{
    CheckLengths(x, y, status);
    for (std::size_t i = 0; i < x.size(); ++i)
        status[i] = Convert(x[i], y[i]);
}

void ConvertOnThreads(const Conversion& conversion, std::span<double> x, std::span<double> y,
                      std::span<PointStatus> status, unsigned threads)
{
    CheckLengths(x, y, status);
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t parts = std::clamp<std::size_t>(x.size() / kMinPointsPerThread, 1, threads);
    const std::size_t partSize = (x.size() + parts - 1) / parts;
    // Each part is converted on a thread's own engine; points never depend
    // on one another, so how the array is cut changes no result.
    std::vector<std::jthread> workers;
    workers.reserve(parts - 1);
    for (std::size_t begin = partSize; begin < x.size(); begin += partSize) {
        const std::size_t count = std::min(partSize, x.size() - begin);
        workers.emplace_back([&conversion, x = x.subspan(begin, count), y = y.subspan(begin, count),
                              status = status.subspan(begin, count)] { conversion.Convert(x, y, status); });
    }
    const std::size_t first = std::min(partSize, x.size());
    conversion.Convert(x.first(first), y.first(first), status.first(first));
}

void ConvertRecord(const CPunto& point, const System& to, double* x, double* y, bool round)
{
    switch (to.system) {
        case kGaussBoaga:
            point.ToGaussBoaga(x, y, to.zone, round);
            break;
        case kGeographic:
            point.ToGeographic(x, y, to.datum, round);
            break;
        case kUtm:
            point.ToUTM(x, y, to.zone, to.datum, round);
            break;
        default:
            break;
    }
}

}  // namespace orvalis::convert
