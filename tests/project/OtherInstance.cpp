#include "tests/project/OtherInstance.h"

#include "core/MdlRoad.h"
#include "platform/vb/VbError.h"

#include <QByteArray>

#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// A message: its length on a line, then its bytes. Empty when the other end closed.
bool readMessage(int fd, QByteArray& out) {
    QByteArray head;
    char c = 0;
    while (::read(fd, &c, 1) == 1) {
        if (c == '\n') {
            out.resize(head.toLongLong());
            qsizetype got = 0;
            while (got < out.size()) {
                const ssize_t n = ::read(fd, out.data() + got, size_t(out.size() - got));
                if (n <= 0) return false;
                got += n;
            }
            return true;
        }
        head += c;
    }
    return false;
}

bool writeMessage(int fd, const QByteArray& bytes) { return writeAll(fd, QByteArray::number(bytes.size()) + '\n' + bytes); }

// The test process's ends of the pipes to the other instances alive. A child
// closes them at once: holding another's end, it would keep that one from
// seeing the test let go.
std::vector<int>& testEnds() {
    static std::vector<int> ends;
    return ends;
}

} // namespace

OtherInstance::OtherInstance(std::function<void()> work, bool closes) {
    int up[2], down[2];
    if (pipe(up) != 0) return;
    if (pipe(down) != 0) {
        ::close(up[0]);
        ::close(up[1]);
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(up[0]);
        ::close(down[1]);
        for (const int fd : testEnds()) ::close(fd);
        // Each folder told is opened (the project open before closed first,
        // as the program does), until the test lets go.
        bool told = false;
        for (QByteArray folder; readMessage(down[0], folder); told = true) {
            QByteArray answer = "y";
            try {
                MdlRoad::OpnPrj(QString::fromUtf8(folder));
                if (work) work();
            } catch (const vb::Error& e) {
                answer = "n" + e.description().toUtf8();
            } catch (...) {
                answer = "n?";
            }
            writeMessage(up[1], answer);
        }
        if (told && closes) MdlRoad::ClsPrj();
        _exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    if (pid < 0) {
        ::close(up[0]);
        ::close(down[1]);
        return;
    }
    pid_ = pid;
    toChild_ = down[1];
    fromChild_ = up[0];
    testEnds().insert(testEnds().end(), {toChild_, fromChild_});
}

OtherInstance::OtherInstance(const QString& folder, bool closes) : OtherInstance(std::function<void()>(), closes) {
    open(folder);
}

OtherInstance::~OtherInstance() { end(); }

bool OtherInstance::open(const QString& folder) {
    beginOpen(folder);
    return awaitOpen();
}

void OtherInstance::beginOpen(const QString& folder) {
    opened_ = false;
    told_ = toChild_ >= 0 && writeMessage(toChild_, folder.toUtf8());
}

bool OtherInstance::awaitOpen() {
    opened_ = false;
    failure_ = QStringLiteral("the other instance has ended");
    QByteArray answer;
    if (!std::exchange(told_, false) || !readMessage(fromChild_, answer)) return false;
    opened_ = answer == "y";
    failure_ = opened_ ? QString() : QString::fromUtf8(answer.mid(1));
    return opened_;
}

void OtherInstance::letGo() {
    if (toChild_ < 0) return;
    std::erase_if(testEnds(), [this](int fd) { return fd == toChild_ || fd == fromChild_; });
    ::close(toChild_);
    ::close(fromChild_);
    toChild_ = fromChild_ = -1;
}

void OtherInstance::end() {
    letGo();
    if (pid_ <= 0 || std::exchange(waited_, true)) return;
    int status = 0;
    waitpid(pid_t(pid_), &status, 0);
}

} // namespace testsupport
