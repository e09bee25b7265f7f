// Small helpers shared by the MIDI Mapping page's files and the other pages that keep the
// window's Save and Update marks (MIDI switches, tap relay).
#pragma once

#include "app/App.h"

#include <QString>
#include <QWidget>

namespace Midi_Mapping {

constexpr int kAdvancedWindow = 0;
constexpr int kLastPage = 12;  // presets 120-127 in rows 0-7
inline const QString kSave = QStringLiteral("FileSave");
inline const QString kUpdate = QStringLiteral("FileUpdateZubrak");

inline void Mark_Save() { App().Set_Item_Flag(kAdvancedWindow, kSave, true); }
inline void Mark_Save_and_Update()
{
    App().Set_Item_Flag(kAdvancedWindow, kSave, true);
    App().Set_Item_Flag(kAdvancedWindow, kUpdate, true);
}

// Keeps the Save and Update marks across code that fills controls.
class Marks_Kept {
public:
    Marks_Kept()
        : m_save(App().Item_Flag(kAdvancedWindow, kSave)), m_update(App().Item_Flag(kAdvancedWindow, kUpdate))
    {
    }
    ~Marks_Kept()
    {
        App().Set_Item_Flag(kAdvancedWindow, kSave, m_save);
        App().Set_Item_Flag(kAdvancedWindow, kUpdate, m_update);
    }
    Marks_Kept(const Marks_Kept&) = delete;
    Marks_Kept& operator=(const Marks_Kept&) = delete;

private:
    bool m_save;
    bool m_update;
};

// The number a text begins with (sign and digits; a fraction is dropped), 0 when it begins with none.
inline qint64 Read_Number(const QString& text)
{
    int i = 0;
    const QString t = text.trimmed();
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    qint64 v = 0;
    for (; i < t.size() && t[i].isDigit() && v < 1000000; ++i)
        v = v * 10 + t[i].digitValue();
    return negative ? -v : v;
}

// Whether the whole text is a number (sign, digits, an optional fraction).
inline bool Is_Number(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    int digits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i)
        ++digits;
    if (i < t.size() && t[i] == QLatin1Char('.'))
        for (++i; i < t.size() && t[i].isDigit(); ++i)
            ;
    return digits > 0 && i == t.size();
}

// The preset of a grid row, nullptr for a row that stands for no preset (rows 8-9 of page 12).
inline Preset* Preset_At(int p)
{
    auto& presets = App().Presets_Array;
    return p >= 0 && p < presets.size() && p < 128 && presets[p] ? presets[p].get() : nullptr;
}

// Shown within its window: neither the control nor a container up to the window is hidden.
inline bool Shown(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden())
            return false;
    return w != nullptr;
}

}  // namespace Midi_Mapping
