/*
 * Turns a zone number and datum code into a ready projection. Set-up finds the zone's position in
 * a compiled table, reads the record at that position in the datum's file, decodes it byte by byte
 * and hands its values to one of four member projections. Forward and inverse then pass straight
 * through to that projection, so a set-up must have succeeded before either is called. The active
 * pointer and the remembered zone and datum change only on success.
 */
#include "engine/state_plane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace orvalis::engine {
namespace {

// Record order of the NAD 27 parameter file.
constexpr std::array<int, 134> kNad27Zones = {
    101,  102,  5010, 5300, 201,  202,  203,  301,  302,  401,  402,  403,  404,  405,  406,  407,  501,
    502,  503,  600,  700,  901,  902,  903,  1001, 1002, 5101, 5102, 5103, 5104, 5105, 1101, 1102, 1103,
    1201, 1202, 1301, 1302, 1401, 1402, 1501, 1502, 1601, 1602, 1701, 1702, 1703, 1801, 1802, 1900, 2001,
    2002, 2101, 2102, 2103, 2111, 2112, 2113, 2201, 2202, 2203, 2301, 2302, 2401, 2402, 2403, 2501, 2502,
    2503, 2601, 2602, 2701, 2702, 2703, 2800, 2900, 3001, 3002, 3003, 3101, 3102, 3103, 3104, 3200, 3301,
    3302, 3401, 3402, 3501, 3502, 3601, 3602, 3701, 3702, 3800, 3901, 3902, 4001, 4002, 4100, 4201, 4202,
    4203, 4204, 4205, 4301, 4302, 4303, 4400, 4501, 4502, 4601, 4602, 4701, 4702, 4801, 4802, 4803, 4901,
    4902, 4903, 4904, 5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5201, 5202, 5400,
};

// Record order of the NAD 83 parameter file: the NAD 27 order with the zones
// that NAD 83 merged or renumbered changed; a 0 entry never matches.
constexpr std::array<int, 134> kNad83Zones = [] {
    std::array<int, 134> zones = kNad27Zones;
    // Positions count from zero and also locate records in the file, so entries are blanked and
    // never removed. For example, 66 to 68 hold 2501, 2502 and 2503 and become 2500, 0 and 0,
    // which leaves the later zones in place.
    constexpr std::pair<int, int> kChanges[] = {{15, 0}, {66, 2500}, {67, 0}, {68, 0},     {69, 2600},
                                                {70, 0}, {95, 3900}, {96, 0}, {131, 5200}, {132, 0}};
    for (auto [position, zone] : kChanges)
        zones[position] = zone;
    return zones;
}();

constexpr std::size_t kRecordSize = 432;
// Zone name (32 bytes), projection id (int32) and nine doubles; the rest of a
// record is never read.
constexpr std::size_t kNameSize = 32;
// 32 + 4 + 72 = 108 bytes.
constexpr std::size_t kUsedSize = kNameSize + 4 + 9 * 8;

// unique_ptr skips its deleter for a null pointer, so fclose is not called after a failed open.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Works from the last byte down, so the result does not depend on the host's byte order: bytes 10
// 27 (hex) give 0x2710. At most 8 bytes fit.
std::uint64_t little_endian(const unsigned char* bytes, int count)
{
    std::uint64_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = (v << 8) | bytes[i];
    return v;
}

// Two-digit packed angle sign * (D*10000 + M*100 + S) to the three-digit
// packed form that paksz reads.
double repack(double v)
{
    const double t = std::fabs(v);
    // 413015 gives 41 degrees, then 3015 gives 30 minutes and 15 seconds, packed as 41030015. The
    // 0.001 keeps a quotient that rounding left just under a whole number from losing a degree or
    // minute.
    const double degrees = std::trunc(t / 10000.0 + 0.001);
    const double r = t - degrees * 10000.0;
    const double minutes = std::trunc(r / 100.0 + 0.001);
    const double packed = degrees * 1000000.0 + minutes * 1000.0 + (r - minutes * 100.0);
    return v < 0 ? -packed : packed;
}

// Record of a zone in the file of its datum, or -1.
long record_index(int zone, int datum)
{
    // Refusing zone 0 here is what keeps the blanked NAD 83 entries from matching.
    if (zone <= 0 || (datum != 0 && datum != 8))
        return -1;
    const std::array<int, 134>& zones = datum == 0 ? kNad27Zones : kNad83Zones;
    const auto found = std::find(zones.begin(), zones.end(), zone);
    return found == zones.end() ? -1 : found - zones.begin();
}

std::string illegal_zone(int zone, int datum)
{
    char text[64];
    std::snprintf(text, sizeof text, "Illegal zone #%4d  for spheroid #%4d", zone, datum);
    return text;
}

}  // namespace

int StatePlane::setup(const SetupContext& ctx)
{
    const int zone = ctx.zone, datum = ctx.datum;
    // A repeated request costs no file access and leaves the projection as it is.
    if (active_ && zone == last_zone_ && datum == last_datum_)
        return 0;

    const long index = record_index(zone, datum);
    if (index < 0) {
        ctx.report.rpterr(illegal_zone(zone, datum), "state-init");
        return 21;
    }

    // Opened for reading only; the caller names the file.
    const std::string path(datum == 0 ? ctx.nad27_file : ctx.nad83_file);
    const char* tag = ctx.forward() ? "state-for" : "state-inv";
    // An empty path is treated like a file that cannot be opened, and gives 22.
    std::unique_ptr<std::FILE, FileCloser> file(path.empty() ? nullptr : std::fopen(path.c_str(), "rb"));
    if (!file) {
        ctx.report.rpterr("Error opening State Plane parameter file", tag);
        return 22;
    }
    unsigned char record[kUsedSize];
    // Zone 5010 has index 2 in the NAD 27 table, so its record starts at byte 864. A short read is
    // an error, so no partly filled record is decoded.
    if (std::fseek(file.get(), index * static_cast<long>(kRecordSize), SEEK_SET) != 0 ||
        std::fread(record, 1, kUsedSize, file.get()) != kUsedSize) {
        ctx.report.rpterr("Error reading State Plane parameter file", tag);
        return 22;
    }
    file.reset();

    const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(little_endian(record + kNameSize, 4)));
    double p[9];
    for (int i = 0; i < 9; ++i) {
        const std::uint64_t bits = little_endian(record + kNameSize + 4 + 8 * i, 8);
        // Copying the bits reinterprets them as a double without breaking the aliasing rules.
        std::memcpy(&p[i], &bits, sizeof bits);
    }
    // Ids 1 to 4 name the zone's projection; anything else is a bad record.
    if (id < 1 || id > 4) {
        ctx.report.rpterr(illegal_zone(zone, datum), "state-init");
        return 21;
    }

    ctx.report.title("STATE PLANE");
    ctx.report.integer("Zone:     ", zone);
    // The datum can only be 0 or 8 by now, since record_index refused the others.
    ctx.report.integer("Datum:     NAD", datum == 0 ? 27 : 83);

    const int err = init_projection(ctx, id, p);
    // Storing the key only on success makes a failed zone run the full set-up again when next
    // requested.
    if (err == 0) {
        last_zone_ = zone;
        last_datum_ = datum;
    }
    return err;
}

// The meaning of a slot depends on the id, so each branch picks its own; only slots 0 and 1, the
// axis and the eccentricity, are common.
int StatePlane::init_projection(const SetupContext& ctx, int id, const double (&p)[9])
{
    const Report& report = ctx.report;
    const double a = p[0];
    const double b = a * std::sqrt(1.0 - p[1]);  // p1 is the eccentricity squared

    // The record's angles, by value index, to radians; 0 or the paksz code.
    auto angles = [&](std::initializer_list<std::pair<int, double*>> wanted) {
        for (auto [i, radians] : wanted) {
            int err = 0;
            *radians = paksz(report, repack(p[i]), err) * kSetupDegreesToRadians;
            // Stops at the first bad angle, and the callers return before using the unset ones.
            if (err)
                return err;
        }
        return 0;
    };

    // Will point at a member of this object, so active_ owns nothing and must not outlive it.
    Projection* projection = nullptr;
    int err = 0;
    if (id == 1) {
        double lon0, lat0;
        if ((err = angles({{2, &lon0}, {6, &lat0}})) != 0)
            return err;
        projection = &tm_;
        err = ctx.forward() ? tm_.tmforint(report, a, b, p[3], lon0, lat0, p[7], p[8])
                            : tm_.tminvint(report, a, b, p[3], lon0, lat0, p[7], p[8]);
    } else if (id == 2) {
        double lat1, lat2, lon0, lat0;
        // Slot 5 supplies the first parallel and slot 4 the second.
        if ((err = angles({{5, &lat1}, {4, &lat2}, {2, &lon0}, {6, &lat0}})) != 0)
            return err;
        projection = &lcc_;
        err = lcc_.init(report, ctx.direction, a, b, lat1, lat2, lon0, lat0, p[7], p[8]);
    } else if (id == 3) {
        double lon0, lat0;
        // Here slot 3 is the origin latitude, an angle, while the other branches pass it on
        // unconverted.
        if ((err = angles({{2, &lon0}, {3, &lat0}})) != 0)
            return err;
        projection = &polyconic_;
        err = polyconic_.init(report, a, b, lon0, lat0, p[4], p[5]);
    } else {
        double azimuth, lon_origin, lat_origin;
        if ((err = angles({{5, &azimuth}, {2, &lon_origin}, {6, &lat_origin}})) != 0)
            return err;
        projection = &oblique_;
        err = oblique_.init_azimuth(report, a, b, p[3], azimuth, lon_origin, lat_origin, p[7], p[8]);
    }
    // A failed set-up stores nothing, so the last good zone stays usable.
    if (err == 0)
        active_ = projection;
    return err;
}

int StatePlane::forward(double lon, double lat, double& x, double& y) const
{
    // The projection's own code comes back unchanged, such as 93 from transverse Mercator on a
    // sphere for a point at infinity.
    return active_->forward(lon, lat, x, y);
}

int StatePlane::inverse(double x, double y, double& lon, double& lat) const
{
    return active_->inverse(x, y, lon, lat);
}

}  // namespace orvalis::engine
