#include "app/Timers.h"

#include "app/App.h"

#include <QDateTime>

namespace {

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The number a text begins with; 0 when it begins with no digit (as the field's own reading does).
int leadingNumber(const QString& text)
{
    int value = 0;
    int i = 0;
    const QString t = text.trimmed();
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    for (; i < t.size() && t[i].isDigit() && value < 100000; ++i)
        value = value * 10 + t[i].digitValue();
    return negative ? -value : value;
}

} // namespace

Watch_Clock_Fields& Watch_Clock_Hook()
{
    static Watch_Clock_Fields fields;
    return fields;
}

Watch_Timer::Watch_Timer(QObject* parent) : QTimer(parent)
{
    setSingleShot(true);
    // A coarse timer may move a wake-up by up to 5 %, which the clock fields would show as lag.
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, qOverload<>(&Watch_Timer::Event_Action));
}

void Watch_Timer::Event_Action() { Event_Action(QDateTime::currentDateTime().time()); }

void Watch_Timer::Event_Action(const QTime& now)
{
    int period = 1000;
    const Watch_Clock_Fields& fields = Watch_Clock_Hook();
    if (App().Flag_use_Computer_Time && fields.Is_Set()) {
        if (now.second() == leadingNumber(fields.Seconds_Text())) {
            period = 1;  // this second is already shown: look again shortly
        } else {
            fields.Set_Hours(twoDigits(now.hour()));
            fields.Set_Minutes(twoDigits(now.minute()));
            fields.Set_Seconds(twoDigits(now.second()));
            // Wake at the next change of the second rather than a whole second after this write,
            // which would fall later by the write's own lag every time and never reach the poll.
            period = 1000 - now.msec();
        }
    }
    start(period);
}

void Watch_Timer::Set(qint64) { start(1000); }

void Watch_Timer::Cancel() { stop(); }

TabPanel_Changed_Timer::TabPanel_Changed_Timer(QObject* parent) : QTimer(parent)
{
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &TabPanel_Changed_Timer::Event_Action);
}

void TabPanel_Changed_Timer::Event_Action() { App().Set_Sort_Coulmns(); }

void TabPanel_Changed_Timer::Set(qint64 period)
{
    start(int(std::clamp<qint64>(period, 0, std::numeric_limits<int>::max())));
}

void TabPanel_Changed_Timer::Cancel() { stop(); }
