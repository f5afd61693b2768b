/*
 * Shows or hides a group of controls in one walk over its five lists.
 */
#include "app/convmask.h"

namespace orvalis::app {

bool CCtrlMask::IsOnCurrentTab(const MaskEntry& entry) const
{
    // The selection is asked for on each call, so Show must run again after the tab changes.
    return entry.tab == kEveryTab || entry.tabCtrl->Selection() == entry.tab;
}

template <class Action>
void CCtrlMask::ForEach(Action action)
{
    for (std::vector<MaskEntry>* list : {&m_aLabels, &m_aEdits, &m_aCombos, &m_aButtons, &m_aOthers})
        for (MaskEntry& entry : *list)
            action(entry);
}

void CCtrlMask::Show()
{
    ForEach([this](MaskEntry& entry) { entry.control.Show(IsOnCurrentTab(entry)); });
}

void CCtrlMask::Hide()
{
    ForEach([](MaskEntry& entry) { entry.control.Show(false); });
}

}  // namespace orvalis::app
