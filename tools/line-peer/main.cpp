// A pseudo-terminal between the program and a unit (test equipment): it passes the bytes both ways
// until the program's N-th line, then passes nothing more and sends a junk line every few
// milliseconds, as a wrong device on the port or a line fault would, or one line again and again
// (a unit's "OK", a note, an identity). See README.md.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& text)
{
    std::fprintf(stderr, "line-peer: %s\n", text.c_str());
    std::exit(2);
}

void Make_Raw(int fd)
{
    termios t{};
    if (::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, B115200);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// What cannot go out now (the other side is not reading) is dropped, as on a real line.
void Send(int fd, const std::string& bytes)
{
    [[maybe_unused]] ssize_t n = ::write(fd, bytes.data(), bytes.size());
}

// -1 when the text is not a number.
long Number(const char* text)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return end == text || *end || v < 0 ? -1 : v;
}

// A line as it counts: CR and blanks at its end dropped; empty lines do not count.
bool Counts(std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return !line.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    const char* unit_path = nullptr;
    long junk_from = 0;
    long junk_every = 100;
    std::string junk_text = "#Z! garbage";
    bool numbered = true;  // a count after the text, so that no two junk lines are the same
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--junk-from" || a == "--junk-every" || a == "--junk" || a == "--junk-line") && i + 1 < argc) {
            const char* v = argv[++i];
            if (a == "--junk" || a == "--junk-line") {
                junk_text = v;
                numbered = a == "--junk";
                continue;
            }
            const long n = Number(v);
            if (n < 0)
                Fail(a + " needs a number");
            (a == "--junk-from" ? junk_from : junk_every) = n;
        } else if (a[0] != '-' && !unit_path) {
            unit_path = argv[i];
        } else {
            Fail("usage: line-peer UNIT_DEVICE [--junk-from N] [--junk-every MS] [--junk TEXT | --junk-line TEXT]");
        }
    }
    if (!unit_path)
        Fail("no unit device given");
    if (junk_every < 1)
        junk_every = 1;

    const int unit = ::open(unit_path, O_RDWR | O_NOCTTY);
    if (unit < 0)
        Fail(std::string("cannot open ") + unit_path + ": " + std::strerror(errno));
    Make_Raw(unit);

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    char name[128] = {};
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0)
        Fail("cannot create a pseudo-terminal");
    // Holding the slave end open keeps the master readable while the program has the port closed.
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave < 0)
        Fail(std::string("cannot open ") + name);
    Make_Raw(slave);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    std::printf("%s\n", name);
    std::fflush(stdout);

    long lines = 0;          // the program's lines that count, passed or not
    bool passing = true;     // false from the junk line on: nothing passes either way
    bool junk_on = false;    // junk lines go out (until "quiet")
    long junk_sent = 0;
    Clock::time_point next_junk{};
    std::string from_program;  // the program's bytes after its last line end
    std::string command;

    for (;;) {
        int wait = -1;
        if (junk_on) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next_junk - Clock::now()).count();
            wait = int(left < 0 ? 0 : left);
        }
        pollfd fds[3] = {{master, POLLIN, 0}, {unit, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::poll(fds, 3, wait) < 0) {
            if (errno == EINTR)
                continue;
            Fail("poll failed");
        }
        char buf[4096];
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            for (ssize_t i = 0; i < n && passing; ++i) {
                from_program += buf[i];
                if (buf[i] != '\n')
                    continue;
                if (Counts(from_program) && ++lines == junk_from) {
                    // This line and everything after it stay here.
                    passing = false;
                    junk_on = true;
                    next_junk = Clock::now();
                    std::printf("JUNK\n");
                    std::fflush(stdout);
                } else {
                    Send(unit, from_program);
                }
                from_program.clear();
            }
        }
        if (fds[1].revents & POLLIN) {
            const ssize_t n = ::read(unit, buf, sizeof buf);
            if (n > 0 && passing)
                Send(master, std::string(buf, size_t(n)));
        }
        if (fds[2].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0)
                return 0;  // the test that started the peer has ended
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] != '\n') {
                    command += buf[i];
                    continue;
                }
                if (command == "quiet") {
                    junk_on = false;
                    std::printf("OK\n");
                } else if (command.rfind("junk ", 0) == 0 && Number(command.c_str() + 5) > 0) {
                    junk_from = lines + Number(command.c_str() + 5);
                    std::printf("OK\n");
                } else {
                    std::printf("ERROR unknown command\n");
                }
                std::fflush(stdout);
                command.clear();
            }
        }
        if (junk_on && Clock::now() >= next_junk) {
            ++junk_sent;
            Send(master, (numbered ? junk_text + " " + std::to_string(junk_sent) : junk_text) + "\r\n");
            next_junk += std::chrono::milliseconds(junk_every);
        }
    }
}
