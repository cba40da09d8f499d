/*
 * Runs work in a forked child whose files may grow only to limit bytes, and passes back through a
 * pipe what it raised; the child's exit code tells the parent whether the work ended normally,
 * raised a vb::Error or threw anything else.
 */
#include "tests/support/FullDisk.h"

#include "platform/vb/VbError.h"

#include <QByteArray>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

FullDiskOutcome onFullDisk(long long limit, const std::function<void()>& work) {
    FullDiskOutcome out;
    int fds[2];
    if (pipe(fds) != 0) {
        out.crashed = true;
        return out;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // With SIGXFSZ ignored, the write past the limit fails with an error instead of killing
        // the child.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &r);
        int code = 0;
        QByteArray text;
        try {
            work();
        } catch (const vb::Error& e) {
            code = 1;
            text = QByteArray::number(e.number()) + '\n' + e.description().toUtf8();
        } catch (...) {
            code = 2;
        }
        // The pipe is no file: the limit does not bind it.
        const char* p = text.constData();
        qsizetype left = text.size();
        while (left > 0) {
            const ssize_t n = write(fds[1], p, size_t(left));
            if (n <= 0) break;
            p += n;
            left -= n;
        }
        close(fds[1]);
        // _exit leaves out the child's copy of exit handlers: 0 is nothing raised, 1 a vb::Error,
        // 2 anything else.
        _exit(code);
    }
    // Closing this write end lets read see end of file once the child closes its own; reading
    // everything before waitpid keeps a child blocked on a full pipe from never ending.
    close(fds[1]);
    QByteArray text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) {
        out.crashed = true;
        return out;
    }
    out.raised = WEXITSTATUS(status) == 1;
    if (out.raised) {
        // The text is "number\ndescription": "7\nSome text" gives 7 and "Some text".
        const qsizetype nl = text.indexOf('\n');
        out.number = text.left(nl).toInt();
        out.description = QString::fromUtf8(text.mid(nl + 1));
    }
    return out;
}

} // namespace testsupport
