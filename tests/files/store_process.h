#pragma once
// The real store program, started on a free loopback port with a data folder of
// its own, stopped when the object goes.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kb::test {

class StoreProcess {
 public:
  // False when the program is not built or did not come up.
  bool Start() {
#ifdef KB_STORE_EXE
    if (!dir_.isValid()) return false;
    proc_.setProgram(QStringLiteral(KB_STORE_EXE));
    proc_.setArguments({QStringLiteral("--data"), dir_.path(), QStringLiteral("--port"), QStringLiteral("0")});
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

  QString base() const { return base_; }
  QString dataDir() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QProcess proc_;
  QString base_;
};

}  // namespace kb::test
