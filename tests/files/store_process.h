#pragma once
// The real store program, started on a free loopback port with a data folder of
// its own (or one the caller gives), stopped when the object goes.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <utility>

namespace kb::test {

class StoreProcess {
 public:
  StoreProcess() = default;
  explicit StoreProcess(QString dataDir) : data_(std::move(dataDir)) {}

  // Before Start: the port as given on the command line ("0", any free port,
  // unless set), and what the child does before it runs the program (takes
  // on a limit, say).
  void setPort(QString port) { port_ = std::move(port); }
  void setChildSetup(std::function<void()> setup) { proc_.setChildProcessModifier(std::move(setup)); }

  // False when the program is not built or did not come up.
  bool Start() {
#ifdef KB_STORE_EXE
    if (data_.isEmpty() && !dir_.isValid()) return false;
    proc_.setProgram(QStringLiteral(KB_STORE_EXE));
    proc_.setArguments({QStringLiteral("--data"), dataDir(), QStringLiteral("--port"), port_});
    proc_.setProcessChannelMode(QProcess::SeparateChannels);
    proc_.start();
    if (!proc_.waitForStarted(5000)) return false;
    QByteArray out;
    while (!out.contains('\n') && proc_.waitForReadyRead(5000)) out += proc_.readAllStandardOutput();
    const auto m = QRegularExpression(QStringLiteral("listening on ([^:]+):(\\d+)")).match(QString::fromUtf8(out));
    if (!m.hasMatch()) return false;
    base_ = QStringLiteral("http://%1:%2").arg(m.captured(1), m.captured(2));
    return true;
#else
    return false;
#endif
  }

  ~StoreProcess() { Stop(); }

  void Stop() {
    if (proc_.state() == QProcess::NotRunning) return;
    proc_.terminate();
    if (!proc_.waitForFinished(5000)) {
      proc_.kill();
      proc_.waitForFinished(5000);
    }
  }

  // After a start that failed: the exit code (-1 for a crash or none within
  // five seconds) and what the program wrote to standard error.
  int exitCode() {
    if (proc_.state() != QProcess::NotRunning && !proc_.waitForFinished(5000)) return -1;
    return proc_.exitStatus() == QProcess::NormalExit ? proc_.exitCode() : -1;
  }
  QString errorOutput() { return QString::fromUtf8(proc_.readAllStandardError()); }

  QString base() const { return base_; }
  QString dataDir() const { return data_.isEmpty() ? dir_.path() : data_; }

 private:
  QString data_;
  QString port_ = QStringLiteral("0");
  QTemporaryDir dir_;
  QProcess proc_;
  QString base_;
};

}  // namespace kb::test
