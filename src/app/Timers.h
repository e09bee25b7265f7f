// The application's two timers. Both are one-shot QTimers that the program arms only through Set;
// Watch_Timer re-arms itself from its own action with the period that action chose.
#pragma once

#include <QString>
#include <QTime>
#include <QTimer>
#include <functional>

// The foot controller page's display clock fields (hours, minutes, seconds). The page sets these
// when it is built; while any of them is unset the watch action writes nothing and keeps 1000 ms.
struct Watch_Clock_Fields {
    std::function<QString()> Seconds_Text;           // current text of the seconds field
    std::function<void(const QString&)> Set_Hours;    // each takes two digits, "00".."59"
    std::function<void(const QString&)> Set_Minutes;
    std::function<void(const QString&)> Set_Seconds;

    bool Is_Set() const { return Seconds_Text && Set_Hours && Set_Minutes && Set_Seconds; }
};
Watch_Clock_Fields& Watch_Clock_Hook();

// Copies the computer clock into the display clock fields while App.Flag_use_Computer_Time is set,
// writing once per change of the second: after a write it sleeps until the next second is due, then
// polls every millisecond until the second changes.
class Watch_Timer : public QTimer {
    Q_OBJECT
public:
    explicit Watch_Timer(QObject* parent = nullptr);

    void Event_Action();                 // reads the clock once and runs the action with it
    void Event_Action(const QTime& now);  // the action for a given reading of the clock
    void Set(qint64 period);              // the argument is ignored: always 1000 ms
    void Cancel();
};

// Restores the list sort columns one run after a page change.
class TabPanel_Changed_Timer : public QTimer {
    Q_OBJECT
public:
    explicit TabPanel_Changed_Timer(QObject* parent = nullptr);

    void Event_Action();
    void Set(qint64 period);
    void Cancel();
};
