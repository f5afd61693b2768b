#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/controls.h"
#include "app/language.h"
#include "app/window.h"
#include "convert/conversion.h"
#include "grids/geoid.h"

namespace orvalis::app {

// The Points tab's results: what the output fields show was converted from
// and into, and they go back to 0 when the panels or options no longer match;
// the method line; the decimals of the results (points and files alike, kept
// between sessions); and the clipboard, through the never-visible copy relay.
class PointsPresenter {
public:
    static constexpr std::string_view kDecimalsKey = "decimals";  // "auto" or a number of decimals

    // What the output fields' numbers were converted from and are expressed
    // in: system, zone and datum codes of each side, the decimals they were
    // rounded to, the geoid and the box that decided their height.
    struct Frame {
        int inSystem;
        int inZone;
        int inDatum;
        int system;
        int zone;
        int datum;
        std::optional<std::uint8_t> decimals;
        const grids::Geoid* geoid;
        bool keepHeights;
        bool operator==(const Frame&) const = default;
    };
    // The dialog's output values by their fields, and the output height.
    using OutputValues = std::array<std::pair<int, double*>, 8>;

    // `currentFrame` gives the frame of the panels and options as they are
    // now; its decimals are filled in here.
    PointsPresenter(Window& window, const Language& language, OutputValues values, std::optional<double>& height,
                    std::function<Frame()> currentFrame);

    // The decimals list: by the method, then 0 to 12; the choice kept.
    void FillDecimals();
    void LoadStoredDecimals();
    void OnSelchangeDecimals();
    // The decimals chosen; none for the rounding of the method.
    std::optional<std::uint8_t> Decimals() const;
    // The texts that follow the language.
    void ApplyLanguage();

    // The output fields now show a result of the current frame, converted by `method`.
    void Shown(const convert::PointMethod& method);
    // The input took the output: a result shown stands under the new frame.
    void KeepShown();
    // The decimals the result shown was rounded to; none without a result or rounding.
    std::optional<int> ShownDecimals() const;
    // Results never stand under another system, zone, datum or options than
    // their own: the output goes back to 0 when the frame no longer matches.
    void ClearStale();
    // The output fields back to 0, the height empty, the method line empty.
    void Clear();

    // The two fields' texts joined by "," on the clipboard; false when it did not take them.
    bool CopyPair(int fieldA, int fieldB);
    // The first line of the clipboard as a pair into the two fields; none when
    // pasted, else the message that says why not. Angles in degrees, minutes
    // and seconds only where `angles`.
    std::optional<int> PastePair(int fieldA, int fieldB, bool angles);

private:
    void ShowMethod();

    Window& m_window;
    const Language& m_language;
    OutputValues m_values;
    std::optional<double>& m_height;
    std::function<Frame()> m_currentFrame;
    ComboBox m_cmbDecimals;
    Edit m_editCopyRelay;
    std::optional<Frame> m_shown;  // of the result in the output fields; none without one
    // How the last point was converted, with its accuracy, in Italian and in
    // English; empty for no line.
    std::array<std::string, 2> m_aMethod;
};

}  // namespace orvalis::app
