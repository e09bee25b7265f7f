// Simulated switching unit on a pseudo-terminal (test equipment). Prints the device path of the
// terminal on its first stdout line; see README.md for options, state file and control commands.
#include "Link.h"
#include "SimState.h"
#include "Unit.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Ends the process with status 2. Since it never returns, callers can use a value after a failed
// check without an else branch. std::exit does not unwind main's stack, so the destructors of its
// locals do not run on this path.
[[noreturn]] void Usage_Error(const QString& text)
{
    // The message goes to stderr because the first stdout line is reserved for the device path.
    std::fprintf(stderr, "unit-sim: %s\n", qPrintable(text));
    std::exit(2);
}

// Reads a non-negative decimal integer. The fallback comes back unchecked when the option is
// absent, while text, an empty value, a negative number or one too large for int ends the program.
// Zero is accepted, so a caller that needs at least 1 has to enforce that itself, as
// values-per-line does.
int Int_Option(const QCommandLineParser& p, const QString& name, int fallback)
{
    if (!p.isSet(name))
        return fallback;
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < 0)
        Usage_Error(QStringLiteral("--%1 needs a number").arg(name));
    return v;
}

// Turns option text into the bytes of an answer, one Latin-1 byte per character. The two
// characters backslash and n become one line feed, so A\nB gives three bytes; no other escape is
// handled.
QByteArray Unescape(const QString& text)
{
    QByteArray b = text.toLatin1();
    b.replace("\\n", "\n");
    return b;
}

// "PREFIX=TEXT" or "N=TEXT"
std::pair<QByteArray, QByteArray> Split_Rule(const QString& rule)
{
    // Only the first equals sign splits, so the answer may contain more of them: "$S=a=b" gives
    // the key "$S" and the answer "a=b".
    const int eq = rule.indexOf(QLatin1Char('='));
    // A result of -1 means there is no equals sign and 0 means the key is empty; both are refused.
    // An empty answer passes and yields an empty second part.
    if (eq <= 0)
        Usage_Error(QStringLiteral("\"%1\" is not of the form KEY=ANSWER").arg(rule));
    return {rule.left(eq).toLatin1(), Unescape(rule.mid(eq + 1))};
}

// Parses up to eight byte values separated by spaces or commas: "2,0x1F 3" gives 02 1F 03. Runs of
// separators count as one, and text without any values succeeds with an empty array, so a caller
// that needs a minimum checks the size. On a bad value *out is left alone; with more than eight
// values it is filled, but the result is still false.
bool Parse_Bytes(const QString& text, QByteArray* out)
{
    QByteArray b;
    for (const QString& part : text.split(QRegularExpression("[ ,]"), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint v = part.startsWith("0x") ? part.mid(2).toUInt(&ok, 16) : part.toUInt(&ok, 10);
        if (!ok || v > 255)
            return false;
        b += char(v);
    }
    *out = b;
    return b.size() <= 8;
}

}  // namespace

// Applies the options in a fixed order that does not depend on their order on the command line:
// first the simulated state, then the link options, then the unit, and last the link that connects
// them. Where two options touch the same data, the later block here wins.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription("Simulated switching unit on a pseudo-terminal.");
    p.addHelpOption();
    const QList<QCommandLineOption> options = {
        {"state", "Load the unit's state from a JSON file.", "file"},
        {"dump", "Dump the state to this JSON file at exit, on SIGUSR1 and on the \"dump\" command.", "file"},
        {"unpaced", "Do not pace the line at 115200 baud."},
        {"hw", "Hardware configuration bytes, decimal or 0x.. (\"2,5,3\").", "bytes"},
        {"layout", "Firmware version shortcut: old (1.69), spare (1.39), new (1.70), song (2.05).", "name"},
        {"super-user", "Super-user table bytes.", "bytes"},
        {"fill", "Initial table contents: pattern (default) or zero.", "how"},
        {"node", "Bus node TYPE[:UID[:MAJOR.MINOR]] (repeatable; replaces the default V68 and display).",
         "node"},
        {"no-nodes", "No nodes on the bus."},
        {"values-per-line", "Values per table data line the unit sends (default 64).", "n"},
        {"bus-delay", "Milliseconds a relayed request spends on the bus (paced default 3).", "ms"},
        {"program-delay", "Milliseconds to program a firmware sector (paced default 40).", "ms"},
        {"dlq-delay", "Milliseconds each answer of a display message (dlq) takes: a slow bus (default 0).", "ms"},
        {"restart-time", "Milliseconds the unit hears nothing after a firmware download's reset.", "ms"},
        {"identity", "Answer SYNC with this identity line.", "text"},
        {"no-identity", "Do not answer SYNC."},
        {"silent-after", "Stop answering after N received lines.", "n"},
        {"silent-at-sysex", "Stop answering at the N-th send_sysex received (the unit gone in a pedal transfer).", "n"},
        {"exit-after", "Answer N received lines, then end: the line closes and the simulator exits.", "n"},
        {"reply", "Answer every line that starts with PREFIX with TEXT (\\n separates lines; empty: no answer).",
         "PREFIX=TEXT"},
        {"reply-once", "Like --reply, for the first matching line only.", "PREFIX=TEXT"},
        {"reply-at", "Answer the N-th received line with TEXT.", "N=TEXT"},
        {"bad-echo", "Send the N-th echo of a data line with one value changed (repeatable).", "n"},
        {"garbage-at", "Send a garbage line before the answer to the N-th received line (repeatable).", "n"},
        {"split", "Write the lines in pieces of N bytes.", "n"},
        {"split-gap", "Milliseconds between the pieces of a split line (default 2).", "ms"},
        {"inject-every", "Send an unsolicited line before every N-th answer.", "n"},
        {"inject-line", "Unsolicited line to inject (repeatable; default $M, % and $S lines).", "text"},
        {"on-midi", "After a MIDI message whose bytes begin with HEX (\"02 F0 00\"), send TEXT (\\n separates lines).",
         "HEX=TEXT"},
        {"pedal", "A pedal behind the unit: tarnwick or sorvendix, on output A (default) or B (\"sorvendix:B\"; repeatable).",
         "model"},
        {"pedal-fault", "Pedal fault KIND[@N[+]]: silent, late, held, ack-error, wrong-reply, truncated, foreign-id, split, other-device; "
                        "for every message the pedal hears, the N-th only, or the N-th on (repeatable).", "fault"},
        {"pedal-late-ms", "Extra delay of a late pedal reply (default 400).", "ms"},
        {"pedal-error-code", "Error code of a faulty pedal acknowledge (default 5).", "code"},
        {"pedal-settings-length", "Length of the pedals' basic-settings dump: 27, 37 or 39 (default).", "n"},
        {"log", "Trace every line on stderr."},
        {"no-stdin", "Ignore stdin (default: control commands, exit at end of input)."},
    };
    p.addOptions(options);
    // Does not return for --help or an unknown option; Qt prints its text and exits.
    p.process(app);

    Sim::State state;
    // The pattern fill needs no call, as it is what a freshly constructed State is taken to hold.
    // This runs before the other options so that they write on top of the fill.
    if (p.value("fill") == "zero")
        state.Fill("zero");
    else if (p.isSet("fill") && p.value("fill") != "pattern")
        Usage_Error("--fill is pattern or zero");
    if (p.isSet("layout")) {
        const QString l = p.value("layout");
        // Each string is two hex bytes, major then minor: "0145" becomes 0x01 0x45, and 0x45 is
        // 69, hence version 1.69.
        const char* hw = l == "old" ? "0145" : l == "spare" ? "0127" : l == "new" ? "0146" : l == "song" ? "0205" : nullptr;
        if (!hw)
            Usage_Error("--layout is old, spare, new or song");
        state.hw_setup.replace(0, 2, QByteArray::fromHex(hw));
    }
    // Comes after --layout, so explicit bytes replace the version that the shortcut has set. Only
    // as many leading bytes as were given are overwritten; the rest of hw_setup stays.
    if (p.isSet("hw")) {
        QByteArray b;
        if (!Parse_Bytes(p.value("hw"), &b) || b.size() < 2)
            Usage_Error("--hw needs two to eight byte values");
        state.hw_setup.replace(0, b.size(), b);
    }
    if (p.isSet("super-user")) {
        QByteArray b;
        if (!Parse_Bytes(p.value("super-user"), &b))
            Usage_Error("--super-user needs up to eight byte values");
        state.super_user.replace(0, b.size(), b);
        // The stored copy has to follow the working table, otherwise the two would differ from the
        // start.
        state.stored["super_user_sett"] = state.super_user;
    }
    if (p.isSet("no-nodes"))
        state.nodes.clear();
    // The first --node drops the default nodes, and it also takes effect when --no-nodes is given.
    if (p.isSet("node")) {
        state.nodes.clear();
        quint32 next_id = 0x00100001;
        for (const QString& node_text : p.values("node")) {
            const QStringList f = node_text.split(QLatin1Char(':'));
            Sim::Node n;
            if (!Sim::Product_Code(f.value(0), &n.product_code))
                Usage_Error(QStringLiteral("unknown node type \"%1\"").arg(f.value(0)));
            bool ok = true;
            // A given ID is read as hex. Without one, nodes are numbered from 0x00100001, and the
            // counter advances only for those nodes. An empty ID is an error, so a version can
            // only follow a written ID: "V68:1A:2.5" gives ID 0x1A, major 2, minor 5.
            n.unique_id = f.size() > 1 ? f[1].toUInt(&ok, 16) : next_id++;
            if (!ok)
                Usage_Error(QStringLiteral("bad unique ID in \"%1\"").arg(node_text));
            if (f.size() > 2) {
                const QStringList v = f[2].split(QLatin1Char('.'));
                n.fw_major = quint8(v.value(0).toUInt());
                n.fw_minor = quint8(v.value(1).toUInt());
            }
            QByteArray name = Sim::Product_Name(n.product_code).toLatin1();
            // Cut or zero-padded to exactly 16 bytes, so the replacement below fills bytes 16 to
            // 31 and does not shift the settings behind them.
            name.resize(16, '\0');
            n.settings.replace(16, 16, name);
            state.nodes << n;
        }
    }
    for (const QString& pedal : p.values("pedal")) {
        const QStringList f = pedal.toLower().split(QLatin1Char(':'));
        // There is one slot per model, so naming a model twice reconfigures the same pedal and the
        // last port counts.
        Sim::Pedal* target = f[0] == "tarnwick" ? &state.pedals.tarnwick : f[0] == "sorvendix" ? &state.pedals.sorvendix : nullptr;
        if (!target || (f.size() > 1 && f[1] != "a" && f[1] != "b"))
            Usage_Error("--pedal is tarnwick or sorvendix, optionally :A or :B");
        target->present = true;
        target->port = f.size() > 1 && f[1] == "b" ? 2 : 1;
        target->settings_dump_length = Int_Option(p, "pedal-settings-length", 39);
        if (target->settings_dump_length != 27 && target->settings_dump_length != 37 && target->settings_dump_length != 39)
            Usage_Error("--pedal-settings-length is 27, 37 or 39");
    }
    for (const QString& text : p.values("pedal-fault")) {
        static const QMap<QString, Sim::Pedal_Fault::Kind> kinds = {
            {"silent", Sim::Pedal_Fault::Silent},         {"late", Sim::Pedal_Fault::Late},
            {"ack-error", Sim::Pedal_Fault::Ack_Error},   {"wrong-reply", Sim::Pedal_Fault::Wrong_Reply},
            {"truncated", Sim::Pedal_Fault::Truncated},   {"foreign-id", Sim::Pedal_Fault::Foreign_Id},
            {"split", Sim::Pedal_Fault::Split},           {"held", Sim::Pedal_Fault::Held},
            {"other-device", Sim::Pedal_Fault::Other_Device}};
        const QStringList f = text.split(QLatin1Char('@'));
        if (!kinds.contains(f[0]))
            Usage_Error(QStringLiteral("unknown pedal fault \"%1\"").arg(f[0]));
        Sim::Pedal_Fault fault;
        fault.kind = kinds.value(f[0]);
        if (f.size() > 1) {
            QString n = f[1];
            // "late@3+" sets from, loses its plus sign and leaves at = 3. The sign must go first
            // because toInt rejects "3+". Without an @ part, both fields keep the defaults of
            // Pedal_Fault.
            fault.from = n.endsWith(QLatin1Char('+'));
            if (fault.from)
                n.chop(1);
            bool ok = false;
            fault.at = n.toInt(&ok);
            if (!ok || fault.at < 1)
                Usage_Error("--pedal-fault needs KIND@N with N from 1");
        }
        state.pedals.faults << fault;
    }
    state.pedals.late_ms = Int_Option(p, "pedal-late-ms", 400);
    state.pedals.error_code = Int_Option(p, "pedal-error-code", 5);
    // Loaded after the options above, so whatever Load sets replaces what they have put there.
    if (p.isSet("state")) {
        QString error;
        if (!state.Load(p.value("state"), &error))
            Usage_Error(error);
    }

    Sim::Options opt;
    opt.paced = !p.isSet("unpaced");
    opt.dump_path = p.value("dump");
    opt.log = p.isSet("log");
    opt.read_stdin = !p.isSet("no-stdin");
    opt.silent_after = Int_Option(p, "silent-after", 0);
    opt.silent_at_sysex = Int_Option(p, "silent-at-sysex", 0);
    opt.exit_after = Int_Option(p, "exit-after", 0);
    for (const QString& r : p.values("reply")) {
        const auto [k, v] = Split_Rule(r);
        // The last field is the number of uses: -1 for no limit here, 1 for --reply-once below.
        // All --reply rules precede all --reply-once rules in the list.
        opt.replies.append({k, v, -1});
    }
    for (const QString& r : p.values("reply-once")) {
        const auto [k, v] = Split_Rule(r);
        opt.replies.append({k, v, 1});
    }
    for (const QString& r : p.values("reply-at")) {
        const auto [k, v] = Split_Rule(r);
        bool ok = false;
        const int n = k.toInt(&ok);
        if (!ok || n < 1)
            Usage_Error("--reply-at needs N=TEXT with N from 1");
        opt.reply_at[n] = v;
    }
    for (const QString& v : p.values("bad-echo"))
        opt.bad_echo << v.toInt();
    for (const QString& v : p.values("garbage-at"))
        opt.garbage_at << v.toInt();
    opt.split = Int_Option(p, "split", 0);
    opt.split_gap_ms = Int_Option(p, "split-gap", 2);
    opt.inject_every = Int_Option(p, "inject-every", 0);
    opt.restart_ms = Int_Option(p, "restart-time", 0);
    for (const QString& l : p.values("inject-line"))
        opt.inject_lines << l.toLatin1();
    // The defaults apply only when no --inject-line was given; they are not added to the user's
    // lines.
    if (opt.inject_lines.isEmpty())
        opt.inject_lines = {"$M01C00500", "% unit-sim", "$S01F07D01", "$S010203F7"};

    Sim::Link* link = nullptr;
    // Unit needs its output when it is constructed, and Link needs the finished Unit. This adapter
    // breaks the circle by holding the address of the link pointer, which is filled in later.
    // Until then the pointer is null, so the unit must not send anything while it is being
    // constructed.
    struct Forward : Sim::Output {
        Sim::Link** link;
        void Send(const QByteArray& line, int delay_ms) override { (*link)->Send(line, delay_ms); }
        void Echo(const QByteArray& line, int delay_ms) override { (*link)->Echo(line, delay_ms); }
        void Device_Line(const QByteArray& line, int delay_ms) override { (*link)->Device_Line(line, delay_ms); }
        void Restart() override { (*link)->Restart(); }
    } forward;
    forward.link = &link;
    Sim::Unit unit(state, forward);
    unit.identity_override = p.value("identity");
    unit.no_identity = p.isSet("no-identity");
    unit.values_per_line = qMax(1, Int_Option(p, "values-per-line", 64));
    // An explicit delay holds in both modes; --unpaced only changes the default from 3 to 0, and
    // likewise from 40 to 0 for program-delay.
    unit.bus_delay_ms = Int_Option(p, "bus-delay", opt.paced ? 3 : 0);
    unit.paced = opt.paced;
    for (const QString& r : p.values("on-midi")) {
        const auto [k, v] = Split_Rule(r);
        // The key stays text and is only trimmed and uppercased: "02 f0 00 " becomes "02 F0 00".
        // The spacing between the bytes is kept as typed.
        unit.midi_answers.append({k.trimmed().toUpper(), v});
    }
    unit.program_delay_ms = Int_Option(p, "program-delay", opt.paced ? 40 : 0);
    unit.dlq_delay_ms = Int_Option(p, "dlq-delay", 0);

    Sim::Link::Install_Signal_Handlers();
    Sim::Link l(opt, state, unit);
    // From here on the forwarder can reach the link. Since l is declared after unit it is
    // destroyed first, so the unit must not send from its destructor.
    link = &l;
    QString error;
    if (!l.Open(&error))
        Usage_Error(error);
    std::printf("%s\n", qPrintable(l.Slave_Path()));
    // Stdout is fully buffered when it is a pipe, so without the flush a program waiting for the
    // path would see nothing.
    std::fflush(stdout);

    // The dump is written before BYE, so a reader that sees BYE knows the attempt is over. A
    // failed dump is reported on stderr and does not hold up the exit. Capturing by reference
    // works because main's locals outlive app.exec().
    QObject::connect(&l, &Sim::Link::Quit_Requested, &app, [&] {
        if (!opt.dump_path.isEmpty()) {
            QString e;
            if (!l.Dump(opt.dump_path, &e))
                std::fprintf(stderr, "unit-sim: %s\n", qPrintable(e));
        }
        std::printf("BYE\n");
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
