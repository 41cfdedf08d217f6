#include "mainwin/TarvoForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/bounded_text.h"
#include "platform/twips.h"

namespace kb {

namespace {
// About one frame of a 60 Hz screen: more often shows the user nothing new.
constexpr qint64 kFrameMs = 16;

QRect TwipRect(int left, int top, int width, int height) {
  return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}
}  // namespace

TarvoForm::TarvoForm(Document& d, RunRoutine run, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      d_(d),
      follow_(d),
      run_(std::move(run)) {
  follow_.Replaced = [this] { close(); };
  setObjectName(QStringLiteral("TarvoForm"));
  setWindowTitle(QStringLiteral("排课"));
  setFixedSize(TwipsToPx(5130), TwipsToPx(2745));

  label1_ = new QLabel(QStringLiteral("Label1"), this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setTextFormat(Qt::PlainText);  // captions carry names from the document
  label1_->setGeometry(TwipRect(120, 120, 4935, 255));

  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setGeometry(TwipRect(120, 600, 4815, 2040));
  // One line of text per item: the list need not measure thousands of items.
  list1_->setUniformItemSizes(true);

  text1_ = new QPlainTextEdit(QStringLiteral("Text1"), this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(TwipRect(120, 600, 4815, 2055));
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1_->setReadOnly(true);
  // The log is in front before the first press, as the button's caption says.
  text1_->hide();

  // Declared after the label so it lies above it where the two overlap.
  command1_ = new QPushButton(QStringLiteral("排课结果"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(TwipRect(3960, 120, 975, 375));
  connect(command1_, &QPushButton::clicked, this, &TarvoForm::Command1Click);
}

void TarvoForm::CenterOnOwner() {
  if (QWidget* owner = parentWidget()) {
    const QRect r = owner->frameGeometry();
    move(r.center() - QPoint(width() / 2, height() / 2));
  }
}

void TarvoForm::Command1Click() {
  if (command1_->text() == QStringLiteral("排课结果")) {
    command1_->setText(QStringLiteral("排课过程"));
    text1_->show();
    list1_->hide();
  } else {
    command1_->setText(QStringLiteral("排课结果"));
    list1_->show();
    text1_->hide();
  }
}

void TarvoForm::doTarvo() {
  if (running_ || !run_) return;
  stopRun_ = false;
  running_ = true;
  frame_.invalidate();  // the run's first yield paints the window
  const QString report = run_(d_, *this);
  running_ = false;
  FlushLog();
  if (stopRun_) return;
  // The report's lines end in CR LF; the box wants plain line feeds.
  QString shown = report.isEmpty() ? QStringLiteral("排课完毕！") : report;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text1_->setPlainText(shown);
}

void TarvoForm::Log(const QString& caption) {
  label1_->setText(BoundedText(caption, kShownLabelChars));
  unlisted_.append(caption);
}

void TarvoForm::Show(const QString& caption) { label1_->setText(BoundedText(caption, kShownLabelChars)); }

void TarvoForm::FlushLog() {
  if (unlisted_.isEmpty()) return;
  list1_->addItems(unlisted_);
  unlisted_.clear();
  list1_->scrollToBottom();
}

bool TarvoForm::Yield() {
  // A yield per small step of the run comes tens of thousands of times on a
  // large school; processing events each time would cost far more than the run.
  if (!frame_.isValid() || frame_.elapsed() >= kFrameMs) {
    FlushLog();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    frame_.start();
  }
  return stopRun_;
}

void TarvoForm::closeEvent(QCloseEvent* e) {
  stopRun_ = true;
  e->accept();
}

}  // namespace kb
