// The page and numbering choices of the three paged pages of the Advanced Settings window (Loops,
// Tap Relay, MIDI Mapping). Each page has a numbering choice ("0-127", "1-128") and two page choices,
// one per numbering, of which only that of the numbering chosen is shown. Callers hold the window's
// loading flag, so the choices' own handlers store nothing.
#pragma once

#include "platform/Controls.h"

namespace Preset_Paging {

constexpr int Last_Page = 12;  // presets 120-127, eight rows

// The page the choice of the numbering chosen offers; -1 without that choice.
inline int Chosen(const Platform::Popup_Menu* numbering, const Platform::Popup_Menu* page_a,
                  const Platform::Popup_Menu* page_b)
{
    const bool from_one = numbering && numbering->List_Index() == 1;
    const Platform::Popup_Menu* shown = from_one ? page_b : page_a;
    return shown ? shown->List_Index() : -1;
}

// Both page choices to one page, so that whichever is shown offers the page shown.
inline void Choose(Platform::Popup_Menu* page_a, Platform::Popup_Menu* page_b, int page)
{
    for (Platform::Popup_Menu* choice : {page_a, page_b})
        if (choice)
            choice->Set_List_Index(page);
}

// The numbering from the stored bit, with the page choice of that numbering shown.
inline void Show_Numbering(Platform::Popup_Menu* numbering, Platform::Popup_Menu* page_a, Platform::Popup_Menu* page_b,
                           bool from_one)
{
    if (numbering)
        numbering->Set_List_Index(from_one ? 1 : 0);
    if (page_a)
        page_a->setVisible(!from_one);
    if (page_b)
        page_b->setVisible(from_one);
}

}  // namespace Preset_Paging
