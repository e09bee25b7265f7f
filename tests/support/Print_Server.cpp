#include "Print_Server.h"

#include "Child_Process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSizeF>
#include <QStandardPaths>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {
bool Write(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

QString Number(double v) { return QString::number(v, 'f', 2); }

// A PostScript printer's description with the queue's papers and its border.
QString Description(const Print_Server::Queue& q)
{
    QString ppd = QStringLiteral(
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n"
        "*ModelName: \"Test %1\"\n*ShortNickName: \"Test %1\"\n*NickName: \"Test %1\"\n*PSVersion: \"(3010.000) 0\"\n"
        "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
        "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n")
                      .arg(q.name);
    const QString first = q.papers.value(0).key();
    QString sizes, regions, areas, dimensions;
    for (int i = 0; i < q.papers.size(); ++i) {
        const QPageSize& p = q.papers[i];
        const QSizeF s = p.size(QPageSize::Point);
        const QMarginsF b = q.borders.value(i, QMarginsF(q.border, q.border, q.border, q.border));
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
    ppd += QStringLiteral("*DefaultImageableArea: %1\n").arg(first) + areas;
    ppd += QStringLiteral("*DefaultPaperDimension: %1\n").arg(first) + dimensions;
    if (q.custom_sizes) {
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

Print_Server::Print_Server()
{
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
        const passwd* pw = getpwnam("lp");
        const struct group* gr = getgrnam("lp");
        if (!pw || !gr) {
            m_why_not = QStringLiteral("the server runs its jobs as user lp, which this machine lacks");
            return;
        }
        uid = pw->pw_uid;
        gid = gr->gr_gid;
    } else {
        if (const passwd* pw = getpwuid(uid))
            user = QString::fromLocal8Bit(pw->pw_name);
        if (const struct group* gr = getgrgid(gid))
            group_name = QString::fromLocal8Bit(gr->gr_name);
    }
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
    for (const char* sub : {"etc", "spool", "spool/tmp", "cache", "state", "log", "out"}) {
        QDir().mkpath(Path(QLatin1String(sub)));
        if (geteuid() == 0 && qstrcmp(sub, "etc") != 0 && chown(QFile::encodeName(Path(QLatin1String(sub))).constData(), uid, gid) != 0) {
            m_why_not = QStringLiteral("cannot hand the spool folders to user lp");
            return;
        }
    }
    const QString socket = Path(QStringLiteral("cups.sock"));
    const bool written =
        Write(Path(QStringLiteral("etc/cupsd.conf")),
              QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultPolicy open\n"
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
    m_cupsd->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), Path(QStringLiteral("etc/cupsd.conf")),
                           QStringLiteral("-s"), Path(QStringLiteral("etc/cups-files.conf"))});
    if (!m_cupsd->waitForStarted(5000)) {
        m_why_not = QStringLiteral("cupsd does not start: ") + m_cupsd->errorString();
        return;
    }
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    QElapsedTimer clock;
    clock.start();
    QString answer;
    while (!(QFileInfo::exists(socket) && Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &answer) &&
             answer.contains(QStringLiteral("is running")))) {
        if (m_cupsd->state() != QProcess::Running || clock.elapsed() > 10000) {
            m_cupsd->waitForFinished(100);
            m_why_not = QStringLiteral("cupsd did not come up: ") + QString::fromLocal8Bit(m_cupsd->readAll()).trimmed();
            QFile log(Path(QStringLiteral("log/error_log")));
            if (log.open(QIODevice::ReadOnly))
                m_why_not += QLatin1Char(' ') + QString::fromLocal8Bit(log.readAll().right(400)).trimmed();
            return;
        }
        QThread::msleep(50);
    }
}

Print_Server::~Print_Server()
{
    if (m_cupsd)
        Stop(*m_cupsd, 5000);
}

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
    return queue.accepting || Run(QStringLiteral("cupsreject"), {queue.name});
}

void Print_Server::Set_Default(const QString& name) { Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}); }

QString Print_Server::Output(const QString& name) const { return Path(QStringLiteral("out/") + name + QStringLiteral(".prn")); }

bool Print_Server::Wait_Idle(const QString& name, int timeout_ms) const
{
    QElapsedTimer clock;
    clock.start();
    QString jobs;
    while (clock.elapsed() < timeout_ms) {
        if (Run(QStringLiteral("lpstat"), {QStringLiteral("-o"), name}, &jobs) && jobs.trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}
