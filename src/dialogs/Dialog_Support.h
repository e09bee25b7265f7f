// Small pieces the configuration and device dialogs share: reading the number a text starts with,
// and the one shared instance of a dialog that is discarded when it closes.
#pragma once

#include <QPointer>
#include <QString>

#include <cmath>

namespace Dialog_Support {

// The number a text starts with (leading blanks, a sign, digits, a fraction); 0 when it starts with
// none.
inline double Leading_Number(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    int digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0;
}

// The integer part of that number, cut toward zero and kept within 64 bits.
inline qint64 Leading_Integer(const QString& text)
{
    const double v = std::trunc(Leading_Number(text));
    if (v > 9e18)
        return qint64(9e18);
    if (v < -9e18)
        return qint64(-9e18);
    return qint64(v);
}

// The shared instance of a dialog class: the open one, or a new one once the last has closed (a
// closed instance is discarded, so each opening starts from the layout again).
template <class W>
W* Shared_Instance()
{
    static QPointer<W> instance;
    if (instance && !instance->Is_Open() && instance->Close_Count() > 0) {
        instance->deleteLater();
        instance = nullptr;
    }
    if (!instance)
        instance = new W();
    return instance;
}

}  // namespace Dialog_Support
