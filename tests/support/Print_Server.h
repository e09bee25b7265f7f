// A print server of a test's own: the system's cupsd in the foreground, with its configuration,
// spool and queues in a temporary folder, reached through CUPS_SERVER. Queues write each job into a
// file. The server ends with the object, and with the test process should that end first.
#pragma once

#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class Print_Server {
public:
    // Starts the server and points CUPS_SERVER at it; must come before the process first asks for
    // printers, as the print system keeps the server it found first. Why_Not() says what failed.
    Print_Server();
    ~Print_Server();
    Print_Server(const Print_Server&) = delete;
    Print_Server& operator=(const Print_Server&) = delete;

    bool Running() const { return m_why_not.isEmpty(); }
    QString Why_Not() const { return m_why_not; }

    struct Queue {
        QString name;
        QList<QPageSize> papers;  // the first is its default
        double border = 0;        // points on every side that it cannot print on
        bool custom_sizes = false;
        bool accepting = true;    // false: it rejects every job
        // Per paper (in the order of papers) the border on the upright sheet's left, top, right and
        // bottom edges, in place of border; empty: border on every paper.
        QList<QMarginsF> borders = {};
        QString last_filter{};    // a program that the queue's jobs go through last (a fault to plant)
        // Which way the printer turns a landscape page onto the sheet, as its description says it
        // (empty: the description does not say).
        QString landscape = QStringLiteral("Plus90");
    };
    // Adds the queue; its jobs come out (as PostScript) in Output(name).
    bool Add_Queue(const Queue& queue);
    void Set_Default(const QString& name);
    // From now on the queue rejects every job.
    bool Reject(const QString& name) { return Run(QStringLiteral("cupsreject"), {name}); }
    // Takes the queue off the server.
    bool Remove(const QString& name) { return Run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}); }
    QString Output(const QString& name) const;
    // Waits until no job is pending on the queue. False at once when the server gives a job up
    // (stopped, aborted or cancelled: a filter that fails or is missing) or stops the queue, and
    // after the time-out; Trouble() then says why, in the server's words.
    //   QVERIFY2(server->Wait_Idle("Border"), qPrintable(server->Trouble()));
    bool Wait_Idle(const QString& name, int timeout_ms = 30000) const;
    QString Trouble() const { return m_trouble; }
    // Every request the server has answered so far, oldest first, as its access log gives them
    // (without the client and the time):
    //   "POST /printers/Edge HTTP/1.1" 200 151 Get-Printer-Attributes successful-ok
    //   "GET /printers/Edge.ppd HTTP/1.1" 304 0 - -
    // The server logs a request once it has answered it: this asks one of its own (left out of the
    // list) and waits until the log has it. Empty, and Trouble() says why, when it never does.
    QStringList Requests_Logged() const;

private:
    bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // The text of a failure, with the last lines of the server's error log (those of the job, given one).
    QString With_Log(const QString& what, int job = 0) const;

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_cupsd;
    QString m_why_not;
    mutable QString m_trouble;
    mutable QSet<int> m_ended;  // jobs already seen ended, whose end a later wait does not tell again
    mutable int m_marks = 0;    // requests of its own in the access log
};
