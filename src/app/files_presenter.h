#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/data_exchange.h"
#include "app/language.h"
#include "app/resource.h"
#include "app/window.h"
#include "files/conversion_frame.h"
#include "files/convert_file.h"
#include "files/csv_layout.h"

namespace orvalis::app {

// What the File tab asks of its dialog.
class FileTabHost {
public:
    // The dialog's values from and into their fields.
    virtual bool ReadValues() = 0;
    virtual void WriteValues() = 0;
    // The conversion from the input panel's system to the output panel's,
    // with the Grids tab's options, as the panels are now.
    virtual files::ConversionFrame Frame() const = 0;
    // False after the message refusing heights between kinds with neither a
    // geoid nor heights kept.
    virtual bool HeightsCanConvert(const convert::Conversion& conversion) = 0;
    // The input path was chosen, dropped or typed: a file that declares one
    // of the program's systems sets the input panel to it.
    virtual void InputFileChosen() = 0;
    // Runs `work` in the background while the window shows a conversion
    // running; returns once it has ended.
    virtual void RunConversion(const std::function<void(WindowThread&)>& work) = 0;

protected:
    ~FileTabHost() = default;
};

// The File tab: the two paths and their choosers, the columns of a text
// file (kept between sessions), the conversion of one file with its questions,
// progress and final message, and of several files at once into a folder.
class FilesPresenter {
public:
    static constexpr std::string_view kColumnsKey = "columns";  // the text of the columns' field

    // The paths are the dialog's values of the two path fields.
    FilesPresenter(Window& window, const Language& language, FileTabHost& host, std::string& inFile,
                   std::string& outFile);

    // The columns' field with its value.
    void ExchangeColumns(DataExchange& exchange) { exchange.Text(id::kColumns, m_strColumns); }
    void LoadStoredColumns();
    void OnKillfocusColumns();

    void OnBrowseInput();
    void OnBrowseOutput();
    // The paths' file; how the command ended: after a file error the fields stay as they are.
    files::ConversionResult ConvertFile();
    // Files dropped: one fills the input path, several are converted into a folder.
    void TakeFiles(const std::vector<std::string>& paths);
    // Asks the conversion that runs to stop.
    void RequestStop() { m_bStopRequested = true; }

private:
    class ConversionWindow;

    // Several files at once: each converted into a folder the user chooses, under its own name.
    void ConvertFiles(const std::vector<std::string>& paths);
    // The columns for a text file: none after the message refusing them.
    std::optional<files::CsvLayout> TextLayout(bool textFile);

    Window& m_window;
    const Language& m_language;
    FileTabHost& m_host;
    std::string& m_strInFile;
    std::string& m_strOutFile;
    std::string m_strColumns;
    ProgressBar m_progress;
    std::atomic<bool> m_bStopRequested = false;
};

}  // namespace orvalis::app
