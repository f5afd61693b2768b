/*
 * Formats error lines and projection parameters as text and sends them to standard output, to a
 * file, or to both. rptinit fills two independent destinations, one for errors and one for
 * parameters; until it runs, both are off and every line is dropped. The parameter methods build
 * their text first and then pass it to write, which alone touches the outputs.
 */
#include "engine/report.h"

#include "decimal/decimal_text.h"

#include <cstdio>
#include <memory>

namespace orvalis::engine {
namespace {

// Degrees per radian as the reports print them.
constexpr double kReportDegrees = 57.2957795131;

// unique_ptr skips its deleter for a null pointer, so fclose never sees the result of a failed
// fopen.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The label brings its own padding and the unit its leading blank and newline: "Radius of Sphere:
// ", 6370997 and " meters\n" give "   Radius of Sphere:     6370997.000000 meters\n".
std::string line(std::string_view label, double value, std::string_view unit)
{
    std::string s = "   ";
    s += label;
    s += fixed6(value);
    s += unit;
    return s;
}

}  // namespace

std::string fixed6(double value)
{
    return decimal::Fixed(value, 6);
}

int Report::apply(Destination& dest, int mode, std::string_view path, const Report& reporter)
{
    switch (mode) {
        case 0:
            dest.screen = true;
            dest.file = false;
            return 0;
        case 1:
            dest.screen = false;
            if (path.empty())
                return 6;
            break;
        case 2:
            dest.screen = true;
            // The file flag is cleared before reporting because dest may be the reporter's own
            // error destination; the message then reaches the screen alone. For the parameter
            // destination it follows the error settings instead.
            if (path.empty()) {
                dest.file = false;
                reporter.rpterr("Output file name not specified", "report-file");
                return 6;
            }
            break;
        default:
            dest.screen = false;
            dest.file = false;
            return 0;
    }
    dest.file = true;
    // Copies the name, so the caller's view need not outlive the call, and write gets a terminated
    // string for fopen.
    dest.path.assign(path);
    return 0;
}

int Report::rptinit(int err_mode, int parm_mode, std::string_view err_file, std::string_view parm_file)
{
    // Errors are set first, so a complaint about the parameter file already goes to the new error
    // destination. A failure here returns with the parameter settings untouched.
    if (int rc = apply(errors_, err_mode, err_file, *this); rc != 0)
        return rc;
    return apply(parameters_, parm_mode, parm_file, *this);
}

void Report::write(const Destination& dest, std::string_view screen_text, std::string_view file_text) const
{
    if (dest.screen)
        std::fwrite(screen_text.data(), 1, screen_text.size(), stdout);
    if (dest.file) {
        // A file that cannot be opened loses this line only.
        std::unique_ptr<std::FILE, FileCloser> f(std::fopen(dest.path.c_str(), "a"));
        if (f)
            std::fwrite(file_text.data(), 1, file_text.size(), f.get());
    }
}

void Report::rpterr(std::string_view text, std::string_view tag) const
{
    std::string s = "[";
    s += tag;
    s += "] ";
    s += text;
    s += '\n';
    write(errors_, s, s);
}

void Report::title(std::string_view projection) const
{
    std::string s = "\n";
    s += projection;
    s += " PROJECTION PARAMETERS:\n\n";
    parameter(s);
}

void Report::radius(double metres) const
{
    parameter(line("Radius of Sphere:     ", metres, " meters\n"));
}

void Report::axes(double major, double minor) const
{
    // Both lines are joined into one text, so the file is opened once for the pair.
    parameter(line("Semi-Major Axis of Ellipsoid:     ", major, " meters\n") +
              line("Semi-Minor Axis of Ellipsoid:     ", minor, " meters\n"));
}

void Report::center_longitude(double radians) const
{
    // The rounded factor is off by about 3 parts in 10^13, under 1e-10 degrees at 180, far below
    // the sixth decimal printed.
    parameter(line("Longitude of Center:     ", radians * kReportDegrees, " degrees\n"));
}

void Report::central_meridian(double radians) const
{
    parameter(line("Longitude of Central Meridian:     ", radians * kReportDegrees, " degrees\n"));
}

// The screen and the file copies of these two lines differ in their blanks.
void Report::center_latitude(double radians) const
{
    const double deg = radians * kReportDegrees;
    write(parameters_, line("Latitude  of Center:     ", deg, " degrees\n"),
          line("Latitude of Center:     ", deg, " degrees\n"));
}

void Report::origin_latitude(double radians) const
{
    // The doubled blank is in the file copy here, the reverse of center_latitude.
    const double deg = radians * kReportDegrees;
    write(parameters_, line("Latitude of Origin:     ", deg, " degrees\n"),
          line("Latitude  of Origin:     ", deg, " degrees\n"));
}

void Report::standard_parallels(double first, double second) const
{
    parameter(line("1st Standard Parallel:     ", first * kReportDegrees, " degrees\n") +
              line("2nd Standard Parallel:     ", second * kReportDegrees, " degrees\n"));
}

void Report::standard_parallel(double radians) const
{
    parameter(line("Standard Parallel:     ", radians * kReportDegrees, " degrees\n"));
}

void Report::false_origin(double easting, double northing) const
{
    // The labels are padded to 20 characters each, so both values start in the same column.
    parameter(line("False Easting:      ", easting, " meters \n") +
              line("False Northing:     ", northing, " meters \n"));
}

void Report::number(std::string_view label, double value) const
{
    std::string s = "   ";
    s += label;
    // Unlike line, this adds a blank after the label itself.
    s += ' ';
    s += fixed6(value);
    s += '\n';
    parameter(s);
}

void Report::integer(std::string_view label, int value) const
{
    std::string s = "   ";
    s += label;
    s += ' ';
    // Printed without decimals, so 17 appears as "17", not "17.000000".
    s += std::to_string(value);
    s += '\n';
    parameter(s);
}

void Report::angle(std::string_view label, double radians) const
{
    std::string s = "   ";
    s += label;
    s += ' ';
    s += fixed6(radians * kReportDegrees);
    s += " degrees\n";
    parameter(s);
}

void Report::blank() const
{
    parameter("\n");
}

}  // namespace orvalis::engine
