// Runs one outside command asynchronously. The program and its arguments are passed as they are,
// never through a command interpreter, so a path with blanks or quotes cannot change the command.
#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>

namespace Platform {

class Shell : public QObject {
    Q_OBJECT
public:
    explicit Shell(QObject* parent = nullptr);
    ~Shell() override;

    // Starts program with arguments; false when a command is still running or it cannot start.
    bool Execute(const QString& program, const QStringList& arguments = {});
    bool Is_Running() const;
    // Lets the event loop run until the command ends or max_milliseconds pass; true when it ended.
    bool Wait(int max_milliseconds);
    // Ends a running command.
    void Kill();

    int Exit_Code() const { return m_exit_code; }  // -1 while running, or when it crashed or never ran
    QString Result() const { return m_output; }    // standard output and error, as text
    QString Error_Text() const { return m_error; }

signals:
    void Completed(int exit_code);

private:
    QProcess* m_process;
    int m_exit_code = -1;
    QString m_output;
    QString m_error;
};

}  // namespace Platform
