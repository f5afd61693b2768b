#include "app/points_presenter.h"

#include <cmath>
#include <vector>

#include "app/resource.h"
#include "convert/method.h"
#include "entry/number_text.h"
#include "entry/pasted_pair.h"
#include "text/captions.h"
#include "text/messages.h"
#include "text/string_table.h"

namespace orvalis::app {
namespace {

namespace caption = text::caption;

// The decimals list: by method, then 0 to this many.
constexpr int kMostDecimals = 12;

}  // namespace

PointsPresenter::PointsPresenter(Window& window, const Language& language, OutputValues values,
                                 std::optional<double>& height, std::function<Frame()> currentFrame)
    : m_window(window),
      m_language(language),
      m_values(values),
      m_height(height),
      m_currentFrame(std::move(currentFrame)),
      m_cmbDecimals(window, id::kDecimals),
      m_editCopyRelay(window, id::kCopyRelay)
{
}

// Decimals --------------------------------------------------------------------

void PointsPresenter::FillDecimals()
{
    // Entry 0, by method, takes its text with the language.
    m_cmbDecimals.AddItem("");
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals)
        m_cmbDecimals.AddItem(std::to_string(decimals));
}

// A stored choice that is no longer one of the list's falls back to the method's rounding.
void PointsPresenter::LoadStoredDecimals()
{
    const std::vector<std::string> stored = m_window.StoredList(kDecimalsKey);
    int entry = 0;
    if (stored.size() == 1)
        if (const std::optional<double> decimals = entry::ParseNumber(stored[0]))
            if (*decimals >= 0 && *decimals <= kMostDecimals && *decimals == std::floor(*decimals))
                entry = static_cast<int>(*decimals) + 1;
    m_cmbDecimals.Select(entry);
}

void PointsPresenter::OnSelchangeDecimals()
{
    const std::optional<std::uint8_t> decimals = Decimals();
    m_window.StoreList(kDecimalsKey, {decimals ? std::to_string(*decimals) : std::string("auto")});
    ClearStale();
}

std::optional<std::uint8_t> PointsPresenter::Decimals() const
{
    const int selected = m_cmbDecimals.Selection();
    if (selected <= 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(selected - 1);
}

void PointsPresenter::ApplyLanguage()
{
    const int selected = m_cmbDecimals.Selection();
    m_cmbDecimals.SetItemText(0, m_language.Text(caption::kDecimalsByMethod));
    m_cmbDecimals.Select(selected);
    ShowMethod();
}

// Results ---------------------------------------------------------------------

void PointsPresenter::Shown(const convert::PointMethod& method)
{
    m_aMethod = {convert::DescribeMethod(method, Language::Italian()),
                 convert::DescribeMethod(method, Language::English())};
    ShowMethod();
    Frame frame = m_currentFrame();
    frame.decimals = Decimals();
    m_shown = frame;
}

void PointsPresenter::KeepShown()
{
    if (m_shown) {
        Frame frame = m_currentFrame();
        frame.decimals = Decimals();
        m_shown = frame;
    }
}

std::optional<int> PointsPresenter::ShownDecimals() const
{
    return m_shown ? m_shown->decimals : std::nullopt;
}

void PointsPresenter::ClearStale()
{
    if (!m_shown)
        return;
    Frame frame = m_currentFrame();
    frame.decimals = Decimals();
    if (*m_shown != frame)
        Clear();
}

void PointsPresenter::Clear()
{
    if (!m_shown)
        return;
    m_shown.reset();
    for (auto [id, value] : m_values) {
        *value = 0;
        // Only these fields: what the user typed into the others has not been read yet.
        m_window.SetText(id, entry::FormatGeneral15(0));
    }
    m_height.reset();
    m_window.SetText(id::kOutHeight, "");
    m_aMethod = {};
    ShowMethod();
}

void PointsPresenter::ShowMethod()
{
    const std::string& method = m_aMethod[m_language.IsEnglish() ? 1 : 0];
    std::string line;
    if (!method.empty()) {
        const std::string values[] = {method};
        line = text::Format(m_language.Text(caption::kMethodLine), values);
    }
    m_window.SetText(id::kMethod, line);
}

// Clipboard -------------------------------------------------------------------

// The pair as the fields show it, joined by "," with no blank and no line end.
bool PointsPresenter::CopyPair(int fieldA, int fieldB)
{
    m_editCopyRelay.SelectAll();
    m_editCopyRelay.ReplaceSelection(m_window.GetText(fieldA) + "," + m_window.GetText(fieldB));
    m_editCopyRelay.SelectAll();
    return m_editCopyRelay.Copy();
}

// The first line of the clipboard text as a pair (entry::ReadPastedPair). The
// numbers are range-checked by the next field handler or conversion, not here.
std::optional<int> PointsPresenter::PastePair(int fieldA, int fieldB, bool angles)
{
    m_editCopyRelay.SelectAll();
    m_editCopyRelay.ReplaceSelection("");
    m_editCopyRelay.Paste();
    const std::optional<entry::PastedPair> pair = entry::ReadPastedPair(m_editCopyRelay.GetText());
    if (!pair)
        return text::kCannotPaste;
    if (pair->dms && !angles)
        return text::kCannotPasteAngles;
    for (const auto& [id, number] : {std::pair{fieldA, pair->x}, std::pair{fieldB, pair->y}}) {
        m_window.SelectAll(id);
        m_window.ReplaceSelection(id, entry::FormatGeneral15(number));
        m_window.MoveCaretToStart(id);
    }
    return std::nullopt;
}

}  // namespace orvalis::app
