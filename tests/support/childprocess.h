#pragma once
// Work done in a process of its own, as another user's run or another program does it at the
// same moment: its own locks, its own descriptors. Each side tells the other one line at a
// time, so that a test sets the order of what both do without waiting for a time.
#include <QByteArray>
#include <functional>

#include <csignal>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class ChildProcess {
public:
    enum class As { ThisUser, Nobody };
    // The exit code of a child that could not become the user nobody.
    static constexpr int kNoOtherUser = 125;

    // Starts work in a child process; its result is the child's exit code. As Nobody, the child
    // first becomes the user nobody where this process is the superuser, for whom file
    // permissions do not hold; another user stays who it is.
    explicit ChildProcess(std::function<int(ChildProcess&)> work, As as = As::ThisUser)
    {
        if (::pipe(down_) != 0 || ::pipe(up_) != 0)
            return;
        pid_ = ::fork();
        if (pid_ != 0) {
            ::close(down_[0]);
            ::close(up_[1]);
            in_ = up_[0];
            out_ = down_[1];
            return;
        }
        ::close(down_[1]);
        ::close(up_[0]);
        in_ = down_[0];
        out_ = up_[1];
        if (as == As::Nobody && ::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(kNoOtherUser);
        // No destructor of the test's objects runs in the child: they are the parent's.
        ::_exit(work(*this));
    }
    ~ChildProcess()
    {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {in_, out_})
            if (fd >= 0)
                ::close(fd);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // To the other side, one line.
    void tell(const QByteArray& line)
    {
        const QByteArray l = line + '\n';
        for (qsizetype done = 0; done < l.size();) {
            const ssize_t n = ::write(out_, l.constData() + done, static_cast<size_t>(l.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
    }
    // The other side's next line; empty when it ended without one.
    QByteArray next()
    {
        QByteArray line;
        char c = 0;
        while (::read(in_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    // The child's exit code; -1 when it did not end by itself.
    int wait()
    {
        int status = 0;
        if (pid_ <= 0 || waited_ || ::waitpid(pid_, &status, 0) != pid_)
            return -1;
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int down_[2] = {-1, -1};
    int up_[2] = {-1, -1};
    int in_ = -1;
    int out_ = -1;
    pid_t pid_ = -1;
    bool waited_ = false;
};

} // namespace testsupport
