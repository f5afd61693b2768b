#pragma once

#include <vector>

#include "app/controls.h"

namespace orvalis::app {

// A group of controls shown and hidden together. Each member belongs to one
// tab of the dialog's tab control, or to every tab; showing the group shows
// the members of the current tab and hides the others.
class CCtrlMask {
public:
    static constexpr int kEveryTab = -1;

    explicit CCtrlMask(const TabCtrl& tabCtrl) : m_pTabCtrl(&tabCtrl) {}
    virtual ~CCtrlMask() = default;

    void AddLabel(Control control, int tab) { Add(m_aLabels, control, tab); }
    void AddEdit(Control control, int tab) { Add(m_aEdits, control, tab); }
    void AddCombo(Control control, int tab) { Add(m_aCombos, control, tab); }
    void AddButton(Control control, int tab) { Add(m_aButtons, control, tab); }
    void AddOther(Control control, int tab) { Add(m_aOthers, control, tab); }

    struct MaskEntry {
        int tab;  // kEveryTab, or a tab index
        const TabCtrl* tabCtrl;
        Control control;
    };

    bool IsOnCurrentTab(const MaskEntry& entry) const;
    // Labels, edits, drop-downs, buttons, others, each in the order added.
    void Show();
    void Hide();

private:
    void Add(std::vector<MaskEntry>& list, Control control, int tab) { list.push_back({tab, m_pTabCtrl, control}); }
    template <class Action>
    void ForEach(Action action);

    const TabCtrl* m_pTabCtrl;
    std::vector<MaskEntry> m_aLabels;
    std::vector<MaskEntry> m_aEdits;
    std::vector<MaskEntry> m_aCombos;
    std::vector<MaskEntry> m_aButtons;
    std::vector<MaskEntry> m_aOthers;
};

}  // namespace orvalis::app
