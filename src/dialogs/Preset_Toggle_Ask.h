// Asks for the preset to exchange with the current one ("Toggle Preset ..."). A plain stand-in for the
// preset toggle dialog with the same contract: the window titled "Preset Number" shows the current
// preset's number as the pages show it and takes up to three digits from offset (0 or 1) to
// 127 + offset. The answer is the typed text (empty counts as the first number) or "Cancel" when the
// user cancelled or closed the window.
#pragma once

#include <QString>

#include <functional>

class QWidget;

QString Preset_Toggle_Ask(int shown_number, int offset, QWidget* parent = nullptr);

// Tests: while set, answers in place of the window (given the shown number and the offset).
std::function<QString(int shown_number, int offset)>& Preset_Toggle_Seam();
