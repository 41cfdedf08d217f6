#include "sheet/child_process.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kb::sheet {

namespace {
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};
}  // namespace

ChildOutcome RunChild(const QString& program, const QStringList& arguments, const ChildLimits& limits, int input) {
  ChildOutcome out;
  // Everything the child needs is made before fork: between fork and exec
  // only async-signal-safe calls are allowed.
  std::vector<std::string> args;
  args.push_back(QFile::encodeName(program).toStdString());
  for (const QString& a : arguments) args.push_back(QFile::encodeName(a).toStdString());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    out.startError = errno;
    return out;
  }
  Fd readEnd(pipeFds[0]), writeEnd(pipeFds[1]);
  Fd devNull(::open("/dev/null", O_RDWR | O_CLOEXEC));
  if (devNull.get() < 0) {
    out.startError = errno;
    return out;
  }
  rlimit as{};
  as.rlim_cur = as.rlim_max = static_cast<rlim_t>(limits.addressSpaceBytes);
  rlimit cpu{};
  cpu.rlim_cur = cpu.rlim_max = static_cast<rlim_t>(limits.milliseconds / 1000 + 1);
  rlimit core{};  // no core dumps of a crash on a hostile file

  const pid_t pid = ::fork();
  if (pid < 0) {
    out.startError = errno;
    return out;
  }
  if (pid == 0) {
    // dup2 clears close-on-exec on the copies; every other descriptor closes.
    // A descriptor already at 0 keeps its close-on-exec through dup2: cleared by hand.
    const int in = input >= 0 ? input : devNull.get();
    if ((in == 0 ? ::fcntl(0, F_SETFD, 0) : ::dup2(in, 0)) < 0 || ::dup2(writeEnd.get(), 1) < 0 ||
        ::dup2(devNull.get(), 2) < 0)
      ::_exit(kChildNotRun);
    ::setrlimit(RLIMIT_CORE, &core);
    if (::setrlimit(RLIMIT_AS, &as) != 0 || ::setrlimit(RLIMIT_CPU, &cpu) != 0) ::_exit(kChildNotRun);
    ::execv(argv[0], argv.data());
    ::_exit(kChildNotRun);
  }
  out.started = true;
  writeEnd.Close();

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(limits.milliseconds);
  char buf[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      out.timedOut = true;
      break;
    }
    pollfd p{readEnd.get(), POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) continue;  // the deadline is checked above
    const ssize_t n = ::read(readEnd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // end of output (or an error): the child is done with it
    if (out.output.size() + n > limits.maxOutputBytes) {
      out.outputCapped = true;
      break;
    }
    out.output.append(buf, n);
  }
  if (out.timedOut || out.outputCapped) ::kill(pid, SIGKILL);
  readEnd.Close();
  // The output has ended; the child exits at once or is made to within the deadline.
  int status = 0;
  for (;;) {
    const pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (w < 0 && errno != EINTR) return out;
    if (w == 0) {
      if (Clock::now() >= deadline) {
        out.timedOut = true;
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
      ::usleep(2000);
    }
  }
  if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
  return out;
}

}  // namespace kb::sheet
