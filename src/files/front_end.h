#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace orvalis::files {

// What a file conversion tells the person who runs it. The window and the
// command line each implement it.
class ConversionFrontEnd {
public:
    virtual ~ConversionFrontEnd() = default;
    // A text of the string table by its base ID (text/messages.h); the front
    // end adds the offset of its language.
    virtual void ShowMessage(int id) = 0;
    // The same for a text with places %1, %2, ... filled in by `values`
    // (text::FillText), such as a layer's name and a feature's ID.
    virtual void ShowMessageWith(int id, std::span<const std::string> values) = 0;
    // The question text::kAskOverwrite before an existing output file is
    // replaced: true to replace.
    virtual bool AskOverwrite(const std::filesystem::path& output) = 0;
    // A file error that ended the conversion: the text names the failure and the file.
    virtual void ShowFileError(std::string_view text) = 0;
    // Progress over the input: range 0 .. upper, then positions in it.
    virtual void SetProgressRange(int upper) = 0;
    virtual void SetProgressPosition(int position) = 0;
    // Asked after every line or record: true ends the conversion as cancelled
    // (the window's Cancel, a signal to the command line). Called on the
    // converting thread; a front end that runs the conversion elsewhere
    // answers from an atomic flag.
    virtual bool StopRequested() const { return false; }
};

// Raised by Progress when the front end asks to stop; ConvertFile catches it.
// Raised between lines or records, so every file the converter holds is
// released by unwinding.
struct ConversionCancelled {};

// Progress as a converter reports it: the range is the input's length and the
// position the input's read position, both in units of 65,535 bytes; or, for
// a file of features, the count of features and those done, in steps of at
// most 1,000 to the whole. Each update is also where a conversion stops when
// the front end asks it to.
class Progress {
public:
    Progress(ConversionFrontEnd& front_end, std::uint64_t input_length);
    static Progress OverFeatures(ConversionFrontEnd& front_end, std::uint64_t features);
    // The input's read position, or the features done.
    void Update(std::uint64_t done);

private:
    Progress(ConversionFrontEnd& front_end, std::uint64_t total, std::uint64_t unit);

    ConversionFrontEnd& front_end_;
    std::uint64_t unit_;
};

}  // namespace orvalis::files
