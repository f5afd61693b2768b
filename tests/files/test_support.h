/*
 * Shared helpers for conversion tests: a front end that answers a converter from preset fields and
 * logs each call, and builders for panel selections. A test sets answer and stop_after before the
 * run and reads the logs afterwards. Logs are only appended to, apart from asked_about, so a
 * recorder used twice holds both runs.
 */
#pragma once

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "files/conversion_frame.h"
#include "files/front_end.h"
#include "support/temp_files.h"
#include "text/string_table.h"

namespace orvalis::files::test {

using test_files::ReadFile;
using test_files::TempDir;
using test_files::WriteFile;

// Remembers what a converter told its front end.
class RecordingFrontEnd : public ConversionFrontEnd {
public:
    void ShowMessage(int id) override { messages.push_back(id); }
    bool AskOverwrite(std::span<const std::filesystem::path> existing) override
    {
        ++questions;
        // Copies the paths, since the span only borrows them; a second question replaces the first
        // list.
        asked_about.assign(existing.begin(), existing.end());
        return answer;
    }
    void ShowFileMessage(const FileMessage& message) override
    {
        file_messages.push_back(message);
        // Filled together with file_messages, so equal indices belong together.
        file_errors.push_back(message.Text(text::kEnglish));
    }
    void SetProgressRange(int upper) override { ranges.push_back(upper); }
    void SetProgressPosition(int position) override { positions.push_back(position); }
    // With stop_after at 2 the first two calls give false and the third gives true; at 0 the first
    // call already stops.
    bool StopRequested() const override { return ++stop_questions > stop_after; }

    // Asks to stop once the converter has asked this many times.
    int stop_after = std::numeric_limits<int>::max();
    mutable int stop_questions = 0;

    bool answer = true;
    int questions = 0;
    std::vector<std::filesystem::path> asked_about;
    std::vector<int> messages;
    std::vector<FileMessage> file_messages;
    std::vector<std::string> file_errors;  // their English texts
    std::vector<int> ranges;
    std::vector<int> positions;
};

// Panels as the window's lists select them.
inline constexpr PanelDatum kEd50 = PanelDatum::Ed50;
inline constexpr PanelDatum kRoma40 = PanelDatum::Roma40;
inline constexpr PanelDatum kWgs84 = PanelDatum::Wgs84;

inline PanelSelection GeoPanel(PanelDatum datum)
{
    return {.system = PanelSystem::Geographic, .datum = datum};
}
inline PanelSelection UtmPanel(int zone, PanelDatum datum)
{
    return {.system = PanelSystem::Utm, .utm_zone = zone, .datum = datum};
}
inline PanelSelection GbPanel(int zone)
{
    // Zone 33 gives East, any other number West.
    return {.system = PanelSystem::GaussBoaga, .gb_zone = zone == 33 ? GbZone::East : GbZone::West, .datum = kRoma40};
}

}  // namespace orvalis::files::test
