#include "app/files_presenter.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <utility>

#include "app/background_front_end.h"
#include "app/file_filter.h"
#include "app/resource.h"
#include "files/file_error.h"
#include "files/file_type.h"
#include "files/several_files.h"
#include "text/captions.h"
#include "text/messages.h"
#include "text/string_table.h"
#include "text/text_error.h"

namespace orvalis::app {
namespace {

namespace caption = text::caption;

// The file choosers: the input offers every type; the output the input's,
// and for a GIS input every other GIS format too. The formats converted
// through GDAL follow the four classic entries, which keep their texts.
constexpr std::string_view kClassicInputFilter =
    "ArcView Shapefile (*.shp)|*.shp|ERMapper Vector File (*.erv)|*.erv|Autocad DXF (*.dxf)|*.dxf|"
    "Ascii-delimited (*.csv)|*.csv|";

// "*.a;*.b" for the extensions of a type.
std::string PatternsOf(files::FileType type)
{
    std::string patterns;
    for (std::string_view extension : files::ExtensionsOf(type))
        patterns += (patterns.empty() ? "*." : ";*.") + std::string(extension);
    return patterns;
}

std::string InputFilter()
{
    std::string patterns;
    for (const files::VectorFormat& format : files::VectorFormats())
        if (format.type != files::FileType::Dxf && format.type != files::FileType::Shapefile)
            patterns += (patterns.empty() ? "" : ";") + PatternsOf(format.type);
    return std::string(kClassicInputFilter) + "GIS vector files (" + patterns + ")|" + patterns + "||";
}

struct OutputType {
    std::string filter;
    std::string_view extension;
};

// A type's entry in a chooser; the four classic types keep their texts.
std::string FilterEntry(files::FileType type)
{
    switch (type) {
        case files::FileType::Shapefile:
            return "ArcView Shapefile (*.shp)|*.shp|";
        case files::FileType::ErMapper:
            return "ERMapper Vector File (*.erv)|*.erv|";
        case files::FileType::Dxf:
            return "Autocad DXF (*.dxf)|*.dxf|";
        case files::FileType::Csv:
            return "Ascii-delimited (*.csv)|*.csv|";
        default:  // the other formats GDAL writes
            break;
    }
    const std::string patterns = PatternsOf(type);
    return std::string(files::VectorFormatOf(type)->name) + " (" + patterns + ")|" + patterns + "|";
}

// The output chooser of an input type: its own type first, then, for a GIS
// input, every other format GDAL writes; none for an unknown type.
std::optional<OutputType> OutputTypeOf(files::FileType type)
{
    if (type == files::FileType::Unknown)
        return std::nullopt;
    std::string filter = FilterEntry(type);
    if (files::VectorFormatOf(type) != nullptr)
        for (const files::VectorFormat& format : files::VectorFormats())
            if (format.type != type)
                filter += FilterEntry(format.type);
    return OutputType{filter + "|", files::ExtensionsOf(type).front()};
}

// Progress steps of each file among several.
constexpr int kFileSteps = 1000;

// One file of several converted in the background: its messages are kept,
// in the language of the window, for the one message at the end (what
// stopped it; the stop itself is said by the list of files not converted);
// its progress is its share of the whole run, all of it once it has ended. The question before
// replacing was asked for all files before the run.
class OneOfSeveralFiles final : public files::ConversionFrontEnd {
public:
    OneOfSeveralFiles(files::ConversionFrontEnd& progress, int index, std::vector<std::string>& messages,
                      Language language)
        : m_progress(progress), m_nIndex(index), m_messages(messages), m_language(language)
    {
    }

    void ShowMessage(int id) override
    {
        End();
        if (id != text::kConversionStopped && id != text::kConversionCancelled)
            m_messages.emplace_back(m_language.Text(id));
    }
    bool AskOverwrite(std::span<const std::filesystem::path>) override { return true; }
    void ShowFileMessage(const files::FileMessage& message) override
    {
        End();
        m_messages.push_back(message.Text(m_language));
    }
    void ShowCompleted(const files::ConversionSummary&) override { End(); }
    void SetProgressRange(int upper) override { m_nUpper = upper; }
    void SetProgressPosition(int position) override
    {
        // The converter's own reset after its final message is not the run's.
        if (!m_bEnded && m_nUpper > 0)
            m_progress.SetProgressPosition(m_nIndex * kFileSteps +
                                           static_cast<int>(static_cast<long long>(position) * kFileSteps / m_nUpper));
    }
    bool StopRequested() const override { return m_progress.StopRequested(); }

private:
    // A file that has ended has had its share, however it ended.
    void End()
    {
        if (!std::exchange(m_bEnded, true))
            m_progress.SetProgressPosition((m_nIndex + 1) * kFileSteps);
    }

    files::ConversionFrontEnd& m_progress;
    int m_nIndex;
    std::vector<std::string>& m_messages;
    Language m_language;
    int m_nUpper = 0;
    bool m_bEnded = false;
};

}  // namespace

FilesPresenter::FilesPresenter(Window& window, const Language& language, FileTabHost& host, std::string& inFile,
                               std::string& outFile)
    : m_window(window),
      m_language(language),
      m_host(host),
      m_strInFile(inFile),
      m_strOutFile(outFile),
      m_progress(window, id::kProgress)
{
}

// What a file conversion tells the user, through the dialog's window: one
// message per outcome. What stopped a conversion (where, and what to check)
// and the stop itself are one message; Flush shows what is left at the end.
class FilesPresenter::ConversionWindow final : public files::ConversionFrontEnd {
public:
    ConversionWindow(Window& window, const Language& language, ProgressBar& progress)
        : m_window(window), m_language(language), m_progress(progress)
    {
    }

    void ShowMessage(int id) override
    {
        if (id == text::kConversionStopped)
            id = text::kStoppedNotWritten;
        Add(m_language.Text(id));
        if (id == text::kStoppedNotWritten)
            Flush();
    }
    void ShowCompleted(const files::ConversionSummary& summary) override
    {
        Add(files::CompletedText(summary, m_language));
        Flush();
    }
    // The question, then the files it covers, one a line.
    bool AskOverwrite(std::span<const std::filesystem::path> existing) override
    {
        std::string text(m_language.Text(text::kAskOverwrite));
        for (const std::filesystem::path& file : existing)
            text += "\n" + file.string();
        return m_window.MessageBox(text, MessageBoxStyle::YesNoExclamation) == DialogResult::Yes;
    }
    void ShowFileMessage(const files::FileMessage& message) override { Add(message.Text(m_language)); }
    void SetProgressRange(int upper) override { m_progress.SetRange(0, upper); }
    void SetProgressPosition(int position) override { m_progress.SetPosition(position); }

    void Flush()
    {
        if (!m_strPending.empty())
            m_window.MessageBox(std::exchange(m_strPending, {}), MessageBoxStyle::Ok);
    }

private:
    void Add(std::string_view text) { m_strPending += (m_strPending.empty() ? "" : "\n\n") + std::string(text); }

    Window& m_window;
    const Language& m_language;
    ProgressBar& m_progress;
    std::string m_strPending;
};

void FilesPresenter::OnBrowseInput()
{
    TakeFiles(m_window.ChooseFiles({FileChooserRequest::Purpose::Open,
                                    std::string(m_language.Text(caption::kInputFile)), InputFilter(), ""}));
}

void FilesPresenter::TakeFiles(const std::vector<std::string>& paths)
{
    if (paths.size() > 1) {
        ConvertFiles(paths);
    } else if (!paths.empty()) {
        // Not read first: whatever was typed into the fields since the last read goes back to its stored value.
        m_strInFile = paths[0];
        m_host.WriteValues();
        m_host.InputFileChosen();
    }
}

void FilesPresenter::OnBrowseOutput()
{
    m_host.ReadValues();
    const std::optional<OutputType> output = OutputTypeOf(files::GetFileType(m_strInFile));
    if (!output) {
        m_window.MessageBox(m_language.Text(text::kInvalidInputFile), MessageBoxStyle::Ok);
        return;
    }
    const std::optional<std::string> path =
        m_window.ChooseFile({FileChooserRequest::Purpose::Save, std::string(m_language.Text(caption::kOutputFile)),
                             output->filter, std::string(output->extension)});
    if (!path)
        return;
    m_strOutFile = AddDefaultExtension(*path, output->extension);
    m_host.WriteValues();
}

std::optional<files::CsvLayout> FilesPresenter::TextLayout(bool textFile)
{
    files::CsvLayout layout;
    if (!textFile || m_strColumns.find_first_not_of(" \t") == std::string::npos)
        return layout;
    try {
        layout.columns = files::ParseColumns(m_strColumns, true);
    } catch (const text::TextError& error) {
        m_window.MessageBox(std::string(m_language.Text(caption::kColumns)) + " " + error.Text(m_language),
                            MessageBoxStyle::Ok);
        return std::nullopt;
    }
    return layout;
}

files::ConversionResult FilesPresenter::ConvertFile()
{
    ConversionWindow window(m_window, m_language, m_progress);
    const std::filesystem::path input = m_strInFile;
    const std::filesystem::path output = m_strOutFile;
    // The columns serve text files alone; they and the heights are checked before any question.
    const bool textFile = files::GetFileType(input.native()) == files::FileType::Csv;
    std::optional<files::CsvLayout> layout = TextLayout(textFile);
    if (!layout)
        return files::ConversionResult::Refused;
    // The conversion runs with the panels as they are now.
    const files::ConversionFrame frame = m_host.Frame();
    if (frame.HeightsNeedGeoid() && files::InputCarriesHeights(input, *layout) && !m_host.HeightsCanConvert(frame))
        return files::ConversionResult::Refused;
    if (const std::optional<files::ConversionResult> ended = files::CheckPaths(input, output, window)) {
        window.Flush();
        return *ended;
    }
    if (textFile && files::FirstLineLooksLikeHeader(input, layout->columns)) {
        if (m_window.MessageBox(m_language.Text(text::kAskHeader), MessageBoxStyle::YesNoExclamation) ==
            DialogResult::Yes)
            layout->header_lines = 1;
    }

    m_bStopRequested = false;
    files::ConversionResult result{};
    std::vector<std::function<void()>> ending;
    m_host.RunConversion([&](WindowThread& thread) {
        BackgroundFrontEnd frontEnd(window, thread, m_bStopRequested);
        result = files::ConvertCheckedPaths(input, output, frame, frontEnd, 0, *layout);
        ending = frontEnd.TakeEnding();
    });
    // The final message over a window that is no longer converting.
    for (const std::function<void()>& call : ending)
        call();
    window.Flush();
    return result;
}

void FilesPresenter::ConvertFiles(const std::vector<std::string>& paths)
{
    m_host.ReadValues();
    const std::optional<std::string> folder = m_window.ChooseFolder(m_language.Text(caption::kOutputFolder));
    if (!folder)
        return;
    const std::vector<std::filesystem::path> inputs(paths.begin(), paths.end());
    std::vector<files::FileToConvert> conversions;
    try {
        conversions = files::IntoFolder(inputs, *folder);
    } catch (const text::TextError& error) {
        m_window.MessageBox(error.Text(m_language), MessageBoxStyle::Ok);
        return;
    }
    const bool textFiles = std::ranges::any_of(
        inputs, [](const std::filesystem::path& input) { return files::GetFileType(input.native()) == files::FileType::Csv; });
    const std::optional<files::CsvLayout> layout = TextLayout(textFiles);
    if (!layout)
        return;
    const files::ConversionFrame frame = m_host.Frame();
    const auto carries_heights = [&](const std::filesystem::path& input) {
        return files::InputCarriesHeights(input, *layout);
    };
    if (frame.HeightsNeedGeoid() && std::ranges::any_of(inputs, carries_heights) && !m_host.HeightsCanConvert(frame))
        return;
    // One question for every file the run would replace.
    ConversionWindow window(m_window, m_language, m_progress);
    try {
        const std::vector<std::filesystem::path> existing = files::ExistingOutputs(conversions);
        if (!existing.empty() && !window.AskOverwrite(existing))
            return;
    } catch (const files::FileError& error) {
        m_window.MessageBox(error.message().Text(m_language), MessageBoxStyle::Ok);
        return;
    }

    m_bStopRequested = false;
    std::vector<files::ConversionResult> results;
    std::vector<std::string> messages;
    m_host.RunConversion([&](WindowThread& thread) {
        BackgroundFrontEnd progress(window, thread, m_bStopRequested);
        progress.SetProgressRange(kFileSteps * static_cast<int>(conversions.size()));
        results = files::ConvertFiles(
            conversions, frame,
            [&](const files::FileToConvert&, std::size_t i) {
                return std::make_unique<OneOfSeveralFiles>(progress, static_cast<int>(i), messages, m_language);
            },
            0, *layout);
        progress.TakeEnding();
    });
    if (results.back() == files::ConversionResult::Cancelled)
        messages.emplace_back(m_language.Text(text::kConversionCancelled));
    if (const std::optional<std::string> failed = files::NotConvertedText(conversions, results, m_language)) {
        messages.push_back(*failed);
    } else {
        const std::string values[] = {std::to_string(conversions.size()), *folder};
        messages.push_back(text::Format(m_language.Text(text::kFilesConverted), values));
    }
    std::string text;
    for (const std::string& message : messages)
        text += (text.empty() ? "" : "\n\n") + message;
    m_window.MessageBox(text, MessageBoxStyle::Ok);
    m_progress.SetPosition(0);
}

void FilesPresenter::OnKillfocusColumns()
{
    m_window.StoreList(kColumnsKey, {m_window.GetText(id::kColumns)});
}

void FilesPresenter::LoadStoredColumns()
{
    const std::vector<std::string> stored = m_window.StoredList(kColumnsKey);
    m_strColumns = stored.size() == 1 ? stored[0] : std::string();
    m_window.SetText(id::kColumns, m_strColumns);
}

}  // namespace orvalis::app
