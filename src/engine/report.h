#pragma once

#include <string>
#include <string_view>

namespace orvalis::engine {

// Where the engine's error lines and projection-parameter reports go. convcoord
// replaces the settings at the start of every call; each file write opens the
// file for appending and closes it again, so nothing stays open between writes.
class Report {
public:
    // Applies the modes (0 screen, 1 file, 2 both, anything else none).
    // Returns 0, or 6 when a mode asks for a file and its name is empty.
    int rptinit(int err_mode, int parm_mode, std::string_view err_file, std::string_view parm_file);

    // One error line "[tag] text\n".
    void rpterr(std::string_view text, std::string_view tag) const;

    // Parameter report lines. Angles arrive in radians and print in degrees.
    void title(std::string_view projection) const;
    void radius(double metres) const;
    void axes(double major, double minor) const;
    void center_longitude(double radians) const;
    void central_meridian(double radians) const;
    void center_latitude(double radians) const;
    void origin_latitude(double radians) const;
    void standard_parallels(double first, double second) const;
    void standard_parallel(double radians) const;
    void false_origin(double easting, double northing) const;
    void number(std::string_view label, double value) const;
    // An angle under a label of its own, e.g. "Azimuth of Central Line:     ".
    void angle(std::string_view label, double radians) const;
    void integer(std::string_view label, int value) const;
    void blank() const;

private:
    struct Destination {
        bool screen = false;
        bool file = false;
        std::string path;
    };
    static int apply(Destination& dest, int mode, std::string_view path, const Report& reporter);
    void write(const Destination& dest, std::string_view screen_text, std::string_view file_text) const;
    void parameter(std::string_view text) const { write(parameters_, text, text); }

    Destination errors_;
    Destination parameters_;
};

// printf's "%lf": fixed notation with six decimals, independent of the locale.
std::string fixed6(double value);

}  // namespace orvalis::engine
