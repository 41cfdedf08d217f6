#pragma once
// Runs a program of ours as a child process under limits and collects its
// standard output: for parsers that must not take the program down with them.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kb::sheet {

struct ChildLimits {
  qint64 addressSpaceBytes = 1024LL * 1024 * 1024;
  int milliseconds = 5000;      // wall clock; the child is killed past it
  qint64 maxOutputBytes = 64LL * 1024 * 1024;  // the child is killed past it
};

struct ChildOutcome {
  bool started = false;
  int startError = 0;  // errno of what kept it from starting, when known
  bool timedOut = false;
  bool outputCapped = false;
  int exitCode = -1;  // when it exited
  int signal = 0;     // when a signal ended it
  QByteArray output;
  // Exited with code 0, within every limit.
  bool Clean() const { return started && !timedOut && !outputCapped && signal == 0 && exitCode == 0; }
};

// The exit code of a child whose program could not be run (as a shell gives
// it for a command it cannot run).
constexpr int kChildNotRun = 127;

// Starts `program` with `arguments`, standard error on /dev/null, standard
// input on the descriptor `input` (on /dev/null when it is -1), and waits for
// it within the limits. Never throws; a child that could not start gives
// started == false.
ChildOutcome RunChild(const QString& program, const QStringList& arguments, const ChildLimits& limits,
                      int input = -1);

}  // namespace kb::sheet
