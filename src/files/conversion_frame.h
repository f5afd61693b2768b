#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "convert/punto.h"

namespace orvalis::files {

// One parameter panel as the window's lists hold it: selected entries, -1 for
// no selection. The zone list that counts is the one of the selected system.
struct PanelSelection {
    int system = -1;    // 0 Gauss-Boaga, 1 geographic, 2 UTM
    int gb_zone = 0;    // 0 West (zone 32), 1 East (zone 33)
    int utm_zone = 32;  // zone - 1
    int datum = -1;     // 0 ED50, 1 ROMA40, 2 WGS84
};

// Projection and datum codes per list entry (m_aSystemCode, m_aDatumCode).
inline constexpr std::array<int, 3> kSystemCode = {31, 0, 1};
inline constexpr std::array<int, 3> kDatumCode = {4, 20, 12};

// The zone a panel gives: Gauss-Boaga entry + 32, UTM entry + 1, else 0.
int GetZone(const PanelSelection& panel);
// Projection and datum code of a panel's selections; -1 for no selection.
int GetSystemCode(const PanelSelection& panel);
int GetDatumCode(const PanelSelection& panel);

// Converts a point to the system of the output panel with its zone and datum
// (Gauss-Boaga output is always ROMA40), writing the result into x and y. With
// no output system selected, x and y keep what they hold.
void ConvertToOutputSystem(const convert::CPunto& point, const PanelSelection& output, double& x, double& y,
                           bool round);

// How a coordinate pair is converted: from the input panel's system, zone and
// datum to the output panel's. Files are converted without rounding; the
// Points tab rounds as its fields show.
class ConversionFrame {
public:
    ConversionFrame(const PanelSelection& input, const PanelSelection& output);

    // Converts (x, y) in place. A geographic input latitude is held within
    // +-89.999 first. False when the pair could not be converted (the engine
    // failed on it, or it held no numbers to begin with): x and y are then not
    // finite numbers.
    bool Convert(double& x, double& y, bool round = false) const;
    // True when the pair is the outside-area marker and a side is on ROMA40:
    // the point lies outside the area of validity. With neither side on ROMA40
    // the marker is not looked for.
    bool IsOutside(double x, double y) const;

private:
    PanelSelection output_;
    int system_;
    int zone_;
    int datum_;
    bool roma40_;
};

// What a file conversion tells the person who runs it. The window and the
// command line each implement it.
class ConversionFrontEnd {
public:
    virtual ~ConversionFrontEnd() = default;
    // A text of the string table by its base ID; the front end adds the
    // offset of its language.
    virtual void ShowMessage(int id) = 0;
    // The question 531 before an existing output file is replaced: true to replace.
    virtual bool AskOverwrite(const std::filesystem::path& output) = 0;
    // A file error that ended the conversion: the text names the failure and the file.
    virtual void ShowFileError(std::string_view text) = 0;
    // Progress over the input: range 0 .. upper, then positions in it.
    virtual void SetProgressRange(int upper) = 0;
    virtual void SetProgressPosition(int position) = 0;
};

// Progress as a converter reports it: the range is the input's length and the
// position the input's read position, both in units of 65,535 bytes.
class Progress {
public:
    Progress(ConversionFrontEnd& front_end, std::uint64_t input_length);
    void Update(std::uint64_t read_position);

private:
    ConversionFrontEnd& front_end_;
};

// File type by the path's last four characters, in any letter case: 0 ".shp",
// 1 ".erv", 2 ".dxf", 3 ".csv", -1 none of them.
std::int8_t GetFileType(std::string_view path);

enum class ConversionResult {
    Declined,   // the overwrite question was answered no; nothing was shown
    Refused,    // a missing path or an unknown input type: its message was shown
    Completed,  // the converter reached the end of its input: "Conversione completata"
    Stopped,    // the converter stopped early: its message, then "Conversione interrotta"
    FileError,  // a file error ended the conversion; no final message
};

// The File tab's Convert command: checks the two paths, asks before replacing
// an existing output, types the input by its extension, runs its converter and
// shows the final message. Progress is set back to 0 after a final message.
ConversionResult ConvertFile(const std::filesystem::path& input, const std::filesystem::path& output,
                             const ConversionFrame& frame, ConversionFrontEnd& front_end);

}  // namespace orvalis::files
