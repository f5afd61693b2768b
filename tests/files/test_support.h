#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/conversion_frame.h"
#include "support/temp_files.h"

namespace orvalis::files::test {

using test_files::ReadFile;
using test_files::TempDir;
using test_files::WriteFile;

// Remembers what a converter told its front end.
class RecordingFrontEnd : public ConversionFrontEnd {
public:
    void ShowMessage(int id) override { messages.push_back(id); }
    bool AskOverwrite(const std::filesystem::path&) override
    {
        ++questions;
        return answer;
    }
    void ShowFileError(std::string_view text) override { file_errors.emplace_back(text); }
    void SetProgressRange(int upper) override { ranges.push_back(upper); }
    void SetProgressPosition(int position) override { positions.push_back(position); }

    bool answer = true;
    int questions = 0;
    std::vector<int> messages;
    std::vector<std::string> file_errors;
    std::vector<int> ranges;
    std::vector<int> positions;
};

// Panels as the window's lists select them.
inline PanelSelection GeoPanel(int datum)
{
    PanelSelection p;
    p.system = 1;
    p.datum = datum;
    return p;
}
inline PanelSelection UtmPanel(int zone, int datum)
{
    PanelSelection p;
    p.system = 2;
    p.utm_zone = zone - 1;
    p.datum = datum;
    return p;
}
inline PanelSelection GbPanel(int zone)
{
    PanelSelection p;
    p.system = 0;
    p.gb_zone = zone - 32;
    p.datum = 1;
    return p;
}

// Datum list entries.
inline constexpr int kEd50 = 0;
inline constexpr int kRoma40 = 1;
inline constexpr int kWgs84 = 2;

}  // namespace orvalis::files::test
