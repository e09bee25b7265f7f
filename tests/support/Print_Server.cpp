/*
 * Runs a private CUPS server out of a temporary folder and tells tests what became of their jobs.
 * The constructor writes the configuration, starts cupsd and points CUPS_SERVER at its socket, so
 * that the command-line tools and the client library reach this server; a start that fails leaves
 * its reason in m_why_not. Queues are then made from generated PPD files and print into files
 * under "out". Waiting polls the states of jobs and queue over IPP, and a wait that fails leaves
 * its reason in m_trouble, with lines from the server's error log where there are any.
 */
#include "Print_Server.h"

#include "Child_Process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QThread>

#ifdef KELMIRAN_HAVE_CUPS
#include <cups/cups.h>
#endif

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {
// An existing file is replaced. The count compared is of UTF-8 bytes, not of characters, so a text
// with non-ASCII letters still matches.
bool Write(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// Two decimals and a decimal point whatever the locale, as a PPD needs: 595 becomes "595.00".
QString Number(double v) { return QString::number(v, 'f', 2); }

#ifdef KELMIRAN_HAVE_CUPS
// The server's word on a job or a queue: its state, its reasons and its messages.
struct State {
    // Stays 0 for a printer, whose answer carries no job-id.
    int id = 0;
    // The IPP enum value; 0, which neither the job nor the printer states use, means that none was
    // read.
    int state = 0;
    QString text;  // "aborted (job-aborted-by-system): message; the printer: message"
};

// One attribute may hold several values, as the reasons do; they come out as one text, "first,
// second".
QString Joined(ipp_attribute_t* a)
{
    QStringList values;
    for (int i = 0; i < ippGetCount(a); ++i)
        values << QString::fromUtf8(ippGetString(a, i, nullptr));
    return values.join(QStringLiteral(", "));
}

// One state for each object of the answer's group (a job or a printer).
QList<State> States(ipp_t* answer, ipp_tag_t group, const char* kind)
{
    QList<State> states;
    State s;
    QString reasons, message, printer_message;
    // Closes the object gathered so far. One without a state is dropped, so a flush before the
    // first object, or two in a row, adds nothing.
    auto flush = [&] {
        if (s.state) {
            // The kind chooses the names, since the two enums share numbers: 5 reads "processing"
            // as a job-state but "stopped" as a printer-state.
            s.text = QString::fromUtf8(ippEnumString(kind, s.state));
            if (!reasons.isEmpty() && reasons != QLatin1String("none"))
                s.text += QStringLiteral(" (%1)").arg(reasons);
            if (!message.isEmpty())
                s.text += QStringLiteral(": ") + message;
            if (!printer_message.isEmpty())
                s.text += QStringLiteral("; the printer: ") + printer_message;
            states << s;
        }
        // Everything is emptied, or an object that lacks a message would show the one of the
        // object before it.
        s = State();
        reasons.clear();
        message.clear();
        printer_message.clear();
    };
    for (ipp_attribute_t* a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
        const char* name = ippGetName(a);
        // The answer is one flat list of attributes. Between two objects of the same group the
        // library gives an attribute without a name; that, or an attribute of another group, ends
        // the current object.
        if (ippGetGroupTag(a) != group || !name) {
            flush();
            continue;
        }
        const QByteArray n(name);
        if (n == "job-id")
            s.id = ippGetInteger(a, 0);
        else if (n == "job-state" || n == "printer-state")
            s.state = ippGetInteger(a, 0);
        else if (n == "job-state-reasons" || n == "printer-state-reasons")
            reasons = Joined(a);
        else if (n == "job-state-message" || n == "printer-state-message")
            message = Joined(a);
        else if (n == "job-printer-state-message")
            printer_message = Joined(a);
    }
    // No separator need follow the last object, so it is closed here.
    flush();
    return states;
}

// Asks the server about the queue (Get-Printer-Attributes) or its jobs of every state (Get-Jobs).
QList<State> Ask(const QString& queue, bool jobs, QString* error)
{
    // The URI only names the queue inside the request. The connection is CUPS_HTTP_DEFAULT, which
    // follows CUPS_SERVER, so "localhost" does not choose the server; port 0 leaves the port out
    // of the text.
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.toUtf8().constData());
    ipp_t* request = ippNewRequest(jobs ? IPP_OP_GET_JOBS : IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const job_attributes[] = {"job-id", "job-state", "job-state-reasons", "job-state-message",
                                                 "job-printer-state-message"};
    static const char* const printer_attributes[] = {"printer-state", "printer-state-reasons", "printer-state-message"};
    if (jobs) {
        // By default Get-Jobs lists only jobs that have not ended; a failed job would then vanish
        // from the answer and look like a finished one.
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        // The number passed must follow the length of the array: 5 here, 3 for the printer.
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr, job_attributes);
    } else {
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                      printer_attributes);
    }
    // cupsDoRequest frees the request itself, so only the answer is left to delete.
    ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QList<State> states;
    // Status values up to this one count as success. The error text is written only on failure,
    // and callers go by it: an empty list without an error is a queue that has no jobs.
    if (!answer || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        *error = QStringLiteral("the print server does not answer about %1: %2").arg(queue, QString::fromUtf8(cupsLastErrorString()));
    else
        states = States(answer, jobs ? IPP_TAG_JOB : IPP_TAG_PRINTER, jobs ? "job-state" : "printer-state");
    ippDelete(answer);
    return states;
}
#endif

// A PostScript printer's description with the queue's papers and its border.
QString Description(const Print_Server::Queue& q)
{
    QString ppd = QStringLiteral(
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n"
        "*ModelName: \"Test %1\"\n*ShortNickName: \"Test %1\"\n*NickName: \"Test %1\"\n*PSVersion: \"(3010.000) 0\"\n"
        "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
        "*Throughput: \"1\"\n*TTRasterizer: Type42\n")
                      .arg(q.name);
    if (!q.landscape.isEmpty())
        ppd += QStringLiteral("*LandscapeOrientation: %1\n").arg(q.landscape);
    // The first paper becomes the default of each section below, so the order of q.papers matters.
    const QString first = q.papers.value(0).key();
    // Gathered in one pass over the papers, because the PPD keeps each kind of entry together in
    // its own section.
    QString sizes, regions, areas, dimensions;
    for (int i = 0; i < q.papers.size(); ++i) {
        const QPageSize& p = q.papers[i];
        const QSizeF s = p.size(QPageSize::Point);
        // A paper without its own entry in q.borders gets q.border on all four sides. A4, 595 x
        // 842 points, with a border of 18 then has the imageable area "18.00 18.00 577.00 824.00".
        const QMarginsF b = q.borders.value(i, QMarginsF(q.border, q.border, q.border, q.border));
        // The keyword that selects the paper stands before the slash, the text shown to people
        // after it. The same keyword must appear in all four sections, as it ties them together.
        const QString entry = QStringLiteral("%1/%2").arg(p.key(), p.name());
        const QString code = QStringLiteral("\"<</PageSize[%1 %2]/ImagingBBox null>>setpagedevice\"\n")
                                 .arg(Number(s.width()), Number(s.height()));
        sizes += QStringLiteral("*PageSize %1: ").arg(entry) + code;
        regions += QStringLiteral("*PageRegion %1: ").arg(entry) + code;
        // Lower left and upper right corner, from the sheet's lower left corner.
        areas += QStringLiteral("*ImageableArea %1: \"%2 %3 %4 %5\"\n")
                     .arg(entry, Number(b.left()), Number(b.bottom()), Number(s.width() - b.right()),
                          Number(s.height() - b.top()));
        dimensions += QStringLiteral("*PaperDimension %1: \"%2 %3\"\n").arg(entry, Number(s.width()), Number(s.height()));
    }
    ppd += QStringLiteral("*OpenUI *PageSize: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: %1\n")
               .arg(first) +
           sizes + QStringLiteral("*CloseUI: *PageSize\n");
    ppd += QStringLiteral("*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
                          "*DefaultPageRegion: %1\n")
               .arg(first) +
           regions + QStringLiteral("*CloseUI: *PageRegion\n");
    // These two are tables looked up by the paper chosen, not choices of their own, so they stand
    // outside OpenUI and CloseUI.
    ppd += QStringLiteral("*DefaultImageableArea: %1\n").arg(first) + areas;
    ppd += QStringLiteral("*DefaultPaperDimension: %1\n").arg(first) + dimensions;
    if (!q.last_filter.isEmpty())
        ppd += QStringLiteral("*cupsFilter2: \"application/vnd.cups-postscript application/vnd.cups-postscript 0 %1\"\n")
                   .arg(q.last_filter);
    if (q.custom_sizes) {
        // Custom sizes take the one q.border on every side, not q.borders. The PostScript below
        // finds width, height, two offsets and the orientation on the stack: the three pops drop
        // all but width and height, and "5 -2 roll" moves these two over the dictionary mark, the
        // key and the array mark, into the PageSize array.
        const QString b = Number(q.border);
        ppd += QStringLiteral("*VariablePaperSize: True\n*MaxMediaWidth: \"1000\"\n*MaxMediaHeight: \"1500\"\n"
                              "*HWMargins: %1 %1 %1 %1\n"
                              "*CustomPageSize True: \"pop pop pop <</PageSize[5 -2 roll]/ImagingBBox null>>setpagedevice\"\n"
                              "*ParamCustomPageSize Width: 1 points 72 1000\n"
                              "*ParamCustomPageSize Height: 2 points 72 1500\n"
                              "*ParamCustomPageSize WidthOffset: 3 points 0 0\n"
                              "*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
                              "*ParamCustomPageSize Orientation: 5 int 0 0\n")
                   .arg(b);
    }
    return ppd;
}
}  // namespace

// The order counts: the folders and both configuration files must be there before cupsd starts,
// and CUPS_SERVER must be set before lpstat is asked whether the server is up.
Print_Server::Print_Server()
{
#ifndef KELMIRAN_HAVE_CUPS
    // The waits read the jobs' states from the server.
    m_why_not = QStringLiteral("built without the print server's client library (libcups2-dev)");
    return;
#endif
    // These two are looked for in /usr/sbin alone, a folder that an ordinary user's PATH often
    // lacks.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
    if (cupsd.isEmpty() || lpadmin.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty()) {
        m_why_not = QStringLiteral("cupsd, lpadmin or lpstat is missing (cups-daemon, cups-client)");
        return;
    }
    if (!m_dir.isValid()) {
        m_why_not = QStringLiteral("no temporary folder");
        return;
    }
    // The server's jobs run as an ordinary user (it refuses root), who must reach the folder.
    QString user = QStringLiteral("lp"), group_name = QStringLiteral("lp");
    uid_t uid = getuid();
    gid_t gid = getgid();
    if (geteuid() == 0) {
        // Both entries are needed, as cups-files.conf names a user and a group and the chown below
        // takes both ids.
        const passwd* pw = getpwnam("lp");
        const struct group* gr = getgrnam("lp");
        if (!pw || !gr) {
            m_why_not = QStringLiteral("the server runs its jobs as user lp, which this machine lacks");
            return;
        }
        uid = pw->pw_uid;
        gid = gr->gr_gid;
    } else {
        // A server started without root cannot change to another user, so the configuration names
        // the current one, and the folders already belong to it.
        if (const passwd* pw = getpwuid(uid))
            user = QString::fromLocal8Bit(pw->pw_name);
        if (const struct group* gr = getgrgid(gid))
            group_name = QString::fromLocal8Bit(gr->gr_name);
    }
    // A temporary folder is made for its owner alone. When root made it, user lp could not pass
    // through it to the spool and output folders without these rights.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
    for (const char* sub : {"etc", "spool", "spool/tmp", "cache", "state", "log", "out"}) {
        QDir().mkpath(Path(QLatin1String(sub)));
        // "etc" stays with root: it holds the configuration, while the other folders are written
        // to by the server's jobs.
        if (geteuid() == 0 && qstrcmp(sub, "etc") != 0 && chown(QFile::encodeName(Path(QLatin1String(sub))).constData(), uid, gid) != 0) {
            m_why_not = QStringLiteral("cannot hand the spool folders to user lp");
            return;
        }
    }
    // A socket in the private folder instead of a port, so the server does not collide with one
    // that the machine already runs.
    const QString socket = Path(QStringLiteral("cups.sock"));
    // Several settings carry other methods. MaxLogSize 0 turns log rotation off, so the log
    // readers find every line in one file; AccessLogLevel all logs plain reads too, among them the
    // mark of Requests_Logged; JobPrivateValues none keeps job attributes visible to Ask;
    // FileDevice Yes allows the file devices that Add_Queue sets up.
    const bool written =
        Write(Path(QStringLiteral("etc/cupsd.conf")),
              QStringLiteral("Listen %1\nLogLevel warn\nAccessLogLevel all\nMaxLogSize 0\nBrowsing No\nWebInterface No\nDefaultPolicy open\n"
                             "<Policy open>\nJobPrivateAccess all\nJobPrivateValues none\n"
                             "SubscriptionPrivateAccess all\nSubscriptionPrivateValues none\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n"
                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n")
                  .arg(socket)) &&
        Write(Path(QStringLiteral("etc/cups-files.conf")),
              QStringLiteral("User %1\nGroup %2\nFileDevice Yes\nServerRoot %3\nRequestRoot %4\nTempDir %5\n"
                             "CacheDir %6\nStateDir %7\nAccessLog %8/access_log\nErrorLog %8/error_log\n"
                             "PageLog %8/page_log\n")
                  .arg(user, group_name, Path(QStringLiteral("etc")), Path(QStringLiteral("spool")),
                       Path(QStringLiteral("spool/tmp")), Path(QStringLiteral("cache")), Path(QStringLiteral("state")),
                       Path(QStringLiteral("log"))));
    if (!written) {
        m_why_not = QStringLiteral("cannot write the server's configuration");
        return;
    }
    m_cupsd = std::make_unique<QProcess>();
    m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
    End_With_Parent(*m_cupsd);
    // With -f cupsd stays in the foreground. Otherwise it would fork and its first process would
    // exit, and m_cupsd would no longer stand for the server.
    m_cupsd->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), Path(QStringLiteral("etc/cupsd.conf")),
                           QStringLiteral("-s"), Path(QStringLiteral("etc/cups-files.conf"))});
    if (!m_cupsd->waitForStarted(5000)) {
        m_why_not = QStringLiteral("cupsd does not start: ") + m_cupsd->errorString();
        return;
    }
    // The client library takes a value that begins with a slash as the path of a socket. Child
    // processes inherit it, lpstat below being the first.
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    QElapsedTimer clock;
    clock.start();
    QString answer;
    // The socket file may be there before the server answers, so lpstat must confirm it. The text
    // is checked too: "is not running" does not contain "is running".
    while (!(QFileInfo::exists(socket) && Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &answer) &&
             answer.contains(QStringLiteral("is running")))) {
        // A cupsd that has exited, over a bad configuration for example, ends the wait at once
        // instead of after 10 s.
        if (m_cupsd->state() != QProcess::Running || clock.elapsed() > 10000) {
            // A short wait that lets the last output of an ending cupsd arrive before it is read
            // into the reason.
            m_cupsd->waitForFinished(100);
            m_why_not = With_Log(QStringLiteral("cupsd did not come up: ") + QString::fromLocal8Bit(m_cupsd->readAll()).trimmed());
            return;
        }
        QThread::msleep(50);
    }
}

Print_Server::~Print_Server()
{
    // Null when the constructor gave up before making the process. The server is stopped in the
    // destructor's body, so the members, the folder it works in among them, are still there while
    // it ends.
    if (m_cupsd)
        Stop(*m_cupsd, 5000);
}

// True only for a normal exit with code 0 within 15 s. The output, standard and error streams
// mingled, is filled on failure as well. A program that is not found fails to start and gives
// false; one that runs too long is killed when p is destroyed.
bool Print_Server::Run(const QString& program, const QStringList& arguments, QString* output) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")}), arguments);
    const bool done = p.waitForFinished(15000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The name also names the PPD and the output file, so each queue needs its own; adding a name
// again writes over its PPD and changes the existing queue.
bool Print_Server::Add_Queue(const Queue& queue)
{
    if (!Running())
        return false;
    const QString ppd = Path(queue.name + QStringLiteral(".ppd"));
    if (!Write(ppd, Description(queue)))
        return false;
    if (!Run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue.name, QStringLiteral("-E"), QStringLiteral("-v"),
                                         QStringLiteral("file://") + Output(queue.name), QStringLiteral("-P"), ppd}))
        return false;
    // The queue accepts jobs from -E on, so one that is to refuse them is closed in a second step.
    return queue.accepting || Run(QStringLiteral("cupsreject"), {queue.name});
}

void Print_Server::Set_Default(const QString& name) { Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}); }

QString Print_Server::Output(const QString& name) const { return Path(QStringLiteral("out/") + name + QStringLiteral(".prn")); }

// Adds at most ten log lines below the given text. Job 0 stands for no job, as CUPS counts its
// jobs from 1.
QString Print_Server::With_Log(const QString& what, int job) const
{
    QFile log(Path(QStringLiteral("log/error_log")));
    if (!log.open(QIODevice::ReadOnly))
        return what + QStringLiteral("\n(the server wrote no error log)");
    // Of the job's lines its failures (the server writes out a failed job's whole log, the lines of
    // every filter that went well too); for no job, or one without lines, the last lines.
    QStringList lines = QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The closing bracket belongs to the tag: "[Job 1] " is not found in a line of job 12.
    const QString tag = QStringLiteral("[Job %1] ").arg(job);
    QStringList of_job, failures;
    static const QRegularExpression failure(QStringLiteral("\\berror|\\bfailed\\b|unable|not found|stopped|crashed|killed|denied"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : std::as_const(lines)) {
        if (!job || !line.contains(tag))
            continue;
        of_job << line;
        // A leading E is the server's error level. Lines of other levels count by their wording,
        // and as \berror also matches "errors", a filter that ended "with no errors" has to be
        // ruled out.
        if (line.startsWith(QLatin1Char('E')) ||
            (failure.match(line).hasMatch() && !line.contains(QLatin1String("with no errors"))))
            failures << line;
    }
    if (!failures.isEmpty())
        lines = failures;
    else if (!of_job.isEmpty())
        lines = of_job;
    // Keeps the end of the list: of 25 lines those from index 15 on, of 4 lines all, since qMax
    // stops the start at 0.
    lines = lines.mid(qMax(0, lines.size() - 10));
    // Without the level and the time ("D [27/Dec/2026:13:28:24 +0000] "): a failure's text is cut short.
    static const QRegularExpression stamp(QStringLiteral("^\\w \\[[^\\]]*\\] "));
    for (QString& line : lines)
        line.remove(stamp);
    return what + QStringLiteral("\nthe server's error log says:\n") + lines.join(QLatin1Char('\n'));
}

// Asks ten times a second until no job on the queue is pending. Each job that ended badly fails
// one call only; m_ended then remembers it for the later ones.
bool Print_Server::Wait_Idle(const QString& name, int timeout_ms) const
{
    m_trouble.clear();
#ifdef KELMIRAN_HAVE_CUPS
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QString error;
        const QList<State> jobs = Ask(name, true, &error);
        // Asked only when the first question went well, so that its error is not replaced by a
        // second one.
        const QList<State> queue = error.isEmpty() ? Ask(name, false, &error) : QList<State>();
        if (!error.isEmpty()) {
            m_trouble = With_Log(error);
            return false;
        }
        QStringList pending;
        int first_pending = 0;
        for (const State& job : jobs) {
            // Must come before the test for failure: the server goes on listing an aborted job,
            // and without m_ended each later wait would fail over it again.
            if (job.state == IPP_JSTATE_COMPLETED || m_ended.contains(job.id))
                m_ended.insert(job.id);
            else if (job.state >= IPP_JSTATE_STOPPED) {
                // Reached with the states 6 to 8, stopped, canceled and aborted, as completed (9)
                // was taken above; lower ones are still pending. The job is noted before the
                // return, so the next call goes on to the jobs after it.
                m_ended.insert(job.id);
                m_trouble = With_Log(QStringLiteral("job %1 on %2 is %3").arg(job.id).arg(name, job.text), job.id);
                return false;
            } else {
                pending << QStringLiteral("job %1 %2").arg(job.id).arg(job.text);
                // The first pending job is the one whose log lines go with a failure below.
                first_pending = first_pending ? first_pending : job.id;
            }
        }
        // Also true for a queue that never had a job, and tested before the queue's own state: a
        // stopped queue with nothing pending is idle.
        if (pending.isEmpty())
            return true;
        // A queue that stopped keeps its jobs pending until someone starts it again.
        if (!queue.isEmpty() && queue.first().state == IPP_PSTATE_STOPPED) {
            m_trouble = With_Log(QStringLiteral("%1 is %2, with %3").arg(name, queue.first().text, pending.join(QStringLiteral(", "))),
                                 first_pending);
            return false;
        }
        // Checked after the states, so even a timeout of 0 gets one full look. The message counts
        // whole seconds: 2500 ms reads "2 s".
        if (clock.elapsed() > timeout_ms) {
            m_trouble = With_Log(QStringLiteral("%1 still has %2 after %3 s").arg(name, pending.join(QStringLiteral(", "))).arg(timeout_ms / 1000),
                                 first_pending);
            return false;
        }
        QThread::msleep(100);
    }
#else
    Q_UNUSED(name);
    Q_UNUSED(timeout_ms);
    return false;
#endif
}

// Gives the requests from the server's start on, not those since the last call, so a caller
// interested in one step has to compare two lists. An empty list with a text in m_trouble is a
// failure.
QStringList Print_Server::Requests_Logged() const
{
    m_trouble.clear();
#ifdef KELMIRAN_HAVE_CUPS
    // A request of the test's own, for a file no queue has: once the server logged it, it has logged
    // every request it answered before.
    const QString marker = QStringLiteral("/printers/request-log-mark-%1.ppd").arg(++m_marks);
    // The answer's body is not wanted, but cupsGetFd needs somewhere to write it. The number in
    // the marker makes each call wait for its own line, not for one that an earlier call left in
    // the log.
    const int sink = open("/dev/null", O_WRONLY);
    if (sink >= 0) {
        // The result is ignored: the server has no such file to give, and only the logged line
        // counts.
        cupsGetFd(CUPS_HTTP_DEFAULT, marker.toUtf8().constData(), sink);
        close(sink);
    }
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Opened anew on each round to see what the server has added since.
        QFile log(Path(QStringLiteral("log/access_log")));
        QStringList lines;
        if (log.open(QIODevice::ReadOnly))
            lines = QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines[i].contains(marker))
                continue;
            // Without the client, the user and the time ("localhost - - [27/Dec/2026:13:28:24 +0000] "),
            // and without the marks.
            static const QRegularExpression head(QStringLiteral("^\\S+ \\S+ \\S+ \\[[^\\]]*\\] "));
            QStringList requests;
            // Only the lines before the marker are taken. Each is a copy, because remove changes
            // it in place; what stays begins with the quoted request, such as "POST / HTTP/1.1",
            // followed by its status.
            for (QString line : lines.mid(0, i)) {
                // Marks of earlier calls are the test's own traffic and are left out.
                if (line.contains(QLatin1String("/printers/request-log-mark-")))
                    continue;
                requests << line.remove(head);
            }
            return requests;
        }
        // Without this limit a request that never reached the server would keep the loop waiting
        // for its line for ever.
        if (clock.elapsed() > 10000) {
            m_trouble = With_Log(QStringLiteral("the server did not log the request %1").arg(marker));
            return {};
        }
        QThread::msleep(20);
    }
#else
    return {};
#endif
}
