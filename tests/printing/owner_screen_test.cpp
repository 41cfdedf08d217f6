// Fitted windows on screens of several sizes, one or two of them: the print
// preview (900 x 700, shrinking where it has to), the wizard (a fixed 640 x
// 500, scrolling where it has to) and the About box (a fixed size that fits
// anywhere; it and the wizard place themselves over their owner) open over an
// owner on each screen in turn. Each opens wholly within its owner's screen,
// frame included, at its own size and over its owner where that screen has
// room, never on another screen; shown again after its owner moved to another
// screen, likewise. An owner framed unlike the window (full screen, or
// maximised without a frame) on a short screen: the window's frame is inside.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "fixtures/case_names.h"
#include "mainwin/screen_fit.h"

namespace kb {
namespace {

struct Layout {
  const char* name;
  std::vector<QRect> screens;
};

const Layout kLayouts[] = {
    {"OneLarge", {{0, 0, 1920, 1080}}},
    {"OneSmall", {{0, 0, 910, 512}}},
    {"SmallFirst", {{0, 0, 910, 512}, {910, 0, 1920, 1080}}},
    {"SmallSecond", {{0, 0, 1920, 1080}, {1920, 0, 910, 512}}},
    {"TinyFirst", {{0, 0, 800, 480}, {800, 0, 1920, 1080}}},
    {"TinySecond", {{0, 0, 1920, 1080}, {1920, 0, 800, 480}}},
    {"OneShort", {{0, 0, 1024, 600}}},
};

// Where the owner stands on its screen `s`.
enum class Place { Middle, AtTheTop, AtTheRightEdge };

QRect OwnerAt(const QRect& s, Place p) {
  switch (p) {
    case Place::Middle:
      return {s.x() + s.width() / 5, s.y() + s.height() / 5, s.width() * 3 / 5, s.height() * 3 / 5};
    case Place::AtTheTop:
      return {s.x() + s.width() / 4, s.y(), s.width() / 2, 60};
    case Place::AtTheRightEdge:
      return {s.right() - 199, s.y() + s.height() / 2, 200, 100};
  }
  return s;
}

struct OwnerScreenCase {
  std::string name;
  const Layout* layout;
  int screen;  // the owner's, of the layout's
  Place place;
  const char* window;  // "preview", "wizard" or "about"
  // How the owner, placed first, is then shown: the probe's --owner, or as
  // placed when null.
  const char* ownerState = nullptr;
};

void PrintTo(const OwnerScreenCase& c, std::ostream* os) { *os << c.name; }

std::vector<OwnerScreenCase> Cases() {
  const std::pair<Place, const char*> places[] = {
      {Place::Middle, "Middle"}, {Place::AtTheTop, "AtTheTop"}, {Place::AtTheRightEdge, "AtTheRightEdge"}};
  std::vector<OwnerScreenCase> out;
  for (const Layout& l : kLayouts) {
    for (int s = 0; s < static_cast<int>(l.screens.size()); ++s) {
      for (const auto& [place, placeName] : places) {
        for (const char* window : {"preview", "wizard", "about"}) {
          const QRect& r = l.screens[static_cast<size_t>(s)];
          out.push_back({std::string(l.name) + "_OwnerOn" + std::to_string(r.width()) + "x" +
                             std::to_string(r.height()) + "_" + placeName + "_" + window,
                         &l, s, place, window});
        }
      }
    }
  }
  // An owner with no side or bottom borders over a dialog that has them, on a
  // screen too short for the preview.
  for (const Layout* l : {&kLayouts[6], &kLayouts[4]}) {
    const QRect& r = l->screens[0];
    for (const auto& [state, stateName] : {std::pair{"fullscreen", "FullScreen"}, {"frameless", "MaximisedFrameless"}}) {
      for (const char* window : {"preview", "wizard", "about"}) {
        out.push_back({std::string(l->name) + "_OwnerOn" + std::to_string(r.width()) + "x" +
                           std::to_string(r.height()) + "_" + stateName + "_" + window,
                       l, 0, Place::Middle, window, state});
      }
    }
  }
  return out;
}

// The probe's lines "name n n ..." by name.
QMap<QString, QList<int>> Lines(const QByteArray& out) {
  QMap<QString, QList<int>> lines;
  for (const QByteArray& line : out.split('\n')) {
    const QList<QByteArray> words = line.split(' ');
    if (words.size() < 3) continue;
    QList<int> n;
    for (qsizetype i = 1; i < words.size(); ++i) n << words[i].toInt();
    lines.insert(QString::fromLatin1(words[0]), n);
  }
  return lines;
}

QRect RectOf(const QList<int>& n) { return n.size() == 4 ? QRect(n[0], n[1], n[2], n[3]) : QRect(); }

// Runs the probe with the screens of `layout`: false, with a failure, when it
// did not run through.
bool RunProbe(const Layout& layout, const QStringList& args, QByteArray* out) {
  QTemporaryDir dir;
  QJsonArray screens;
  for (const QRect& r : layout.screens) {
    screens.append(QJsonObject{{"name", QStringLiteral("%1x%2").arg(r.width()).arg(r.height())},
                               {"x", r.x()},
                               {"y", r.y()},
                               {"width", r.width()},
                               {"height", r.height()},
                               {"logicalDpi", 96}});
  }
  const QString config = dir.filePath(QStringLiteral("screens.json"));
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson());
  f.close();
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(KB_SCREEN_PROBE), args);
  if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
    ADD_FAILURE() << "the probe did not run through: " << probe.readAllStandardError().toStdString();
    return false;
  }
  *out = probe.readAllStandardOutput();
  return true;
}

QStringList Numbers(const QRect& r) {
  return {QString::number(r.x()), QString::number(r.y()), QString::number(r.width()), QString::number(r.height())};
}

// Checks one opening: on `screen`, over `owner` (unless null), of the window
// whose own size is `own`; `prefix` names the lines of the probe it reads.
void ExpectOpenedWithin(const QMap<QString, QList<int>>& lines, const QString& prefix, const QRect& screen,
                        const QRect& owner, const QSize& own) {
  // The owner stands on the screen meant, whose free area is all of it here.
  ASSERT_EQ(RectOf(lines.value(prefix + QStringLiteral("screen"))), screen);
  const QRect geometry = RectOf(lines.value(prefix + QStringLiteral("geometry")));
  const QRect frame = RectOf(lines.value(prefix + QStringLiteral("frame")));
  ASSERT_TRUE(frame.contains(geometry));
  EXPECT_TRUE(screen.contains(frame));
  const QSize around = frame.size() - geometry.size();
  if (own.width() + around.width() > screen.width() || own.height() + around.height() > screen.height()) {
    EXPECT_TRUE(geometry.width() < own.width() || geometry.height() < own.height());
    return;
  }
  // Room for it: its own size, and over its owner as far as the screen allows.
  EXPECT_EQ(geometry.size(), own);
  if (owner.isNull()) return;
  const QPoint middle = owner.topLeft() + QPoint(owner.width() / 2, owner.height() / 2);
  const QPoint itsMiddle = geometry.topLeft() + QPoint(geometry.width() / 2, geometry.height() / 2);
  // Within the frame's own width: a dialog may centre its frame or its contents.
  EXPECT_LE(std::abs(itsMiddle.x() - middle.x()), around.width());
  EXPECT_LE(std::abs(itsMiddle.y() - middle.y()), around.height());
}

QSize OwnSize(const QMap<QString, QList<int>>& lines) {
  const QList<int> n = lines.value(QStringLiteral("own"));
  return n.size() == 2 ? QSize(n[0], n[1]) : QSize();
}

class OwnerScreen : public ::testing::TestWithParam<OwnerScreenCase> {};

TEST_P(OwnerScreen, TheFittedWindowOpensWithinIt) {
  const OwnerScreenCase& c = GetParam();
  const QRect screen = c.layout->screens[static_cast<size_t>(c.screen)];
  const QRect placed = OwnerAt(screen, c.place);
  QStringList args{QString::fromLatin1(c.window)};
  if (c.ownerState) args = QStringList{QStringLiteral("--owner"), QString::fromLatin1(c.ownerState)} + args;
  QByteArray out;
  ASSERT_TRUE(RunProbe(*c.layout, args + Numbers(placed), &out));
  SCOPED_TRACE(out.toStdString());
  const auto lines = Lines(out);
  // A full-screen or maximised owner covers its screen.
  const QRect owner = c.ownerState ? screen : placed;
  if (c.place == Place::Middle) {
    ExpectOpenedWithin(lines, QString(), screen, owner, OwnSize(lines));
  } else {
    // At an edge it is moved in as far as it must, still against its owner.
    ExpectOpenedWithin(lines, QString(), screen, QRect(), OwnSize(lines));
    EXPECT_TRUE(RectOf(lines.value(QStringLiteral("frame"))).intersects(owner));
  }
}

// A window closed and shown again after its owner moved to the other screen
// opens there, at its own size where that screen has room (a window shrunk
// for a small screen grows back), shrunk within it where it has none.
TEST(OwnerScreen, AWindowShownAgainOpensOnItsOwnersNewScreen) {
  for (const Layout& layout : {kLayouts[2], kLayouts[5]}) {
    for (int from = 0; from < 2; ++from) {
      const QRect first = layout.screens[static_cast<size_t>(from)];
      const QRect again = layout.screens[static_cast<size_t>(1 - from)];
      // An owner that fits on either screen, in its middle.
      const auto middleOf = [](const QRect& s) { return QRect(s.center() - QPoint(150, 100), QSize(300, 200)); };
      const QRect owner = middleOf(first);
      const QRect moved = middleOf(again);
      for (const char* window : {"preview", "wizard"}) {
        SCOPED_TRACE(testing::Message() << layout.name << " from screen " << from << " " << window);
        QByteArray out;
        ASSERT_TRUE(RunProbe(layout,
                             QStringList{QString::fromLatin1(window)} + Numbers(owner) +
                                 QStringList{QString::number(moved.x()), QString::number(moved.y())},
                             &out));
        SCOPED_TRACE(out.toStdString());
        const auto lines = Lines(out);
        ExpectOpenedWithin(lines, QString(), first, owner, OwnSize(lines));
        ExpectOpenedWithin(lines, QStringLiteral("again_"), again, moved, OwnSize(lines));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, OwnerScreen, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<OwnerScreenCase>& i) { return i.param.name; });

// The frame a window not yet framed is fitted with. Under a window manager a
// maximised window has no side or bottom borders and a thinner title bar than
// a dialog: taken for the dialog's, a dialog shrunk to the screen ran past it.
struct FrameCase {
  const char* name;
  QMargins own, owner;
  Qt::WindowStates ownerState;
  QMargins expected;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class EstimatedFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(EstimatedFrames, NeverTakeAnOwnerFramedUnlikeADialogForOne) {
  const FrameCase& c = GetParam();
  const QMargins guess(4, 32, 4, 4);
  EXPECT_EQ(EstimatedFrame(c.own, c.owner, c.ownerState, guess), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EstimatedFrames,
    ::testing::Values(
        FrameCase{"its_own_once_drawn", {1, 20, 1, 5}, {0, 19, 0, 0}, Qt::WindowMaximized, {1, 20, 1, 5}},
        // Where it opens today: an ordinary owner's frame, thinner than the guess too.
        FrameCase{"an_ordinary_owners", {}, {1, 20, 1, 5}, Qt::WindowNoState, {1, 20, 1, 5}},
        FrameCase{"an_ordinary_owner_framed_thinly", {}, {0, 2, 0, 0}, Qt::WindowActive, {0, 2, 0, 0}},
        FrameCase{"a_maximised_owner_without_side_or_bottom_borders", {}, {0, 19, 0, 0}, Qt::WindowMaximized,
                  {4, 32, 4, 4}},
        FrameCase{"a_maximised_owner_framed_more_than_the_guess", {}, {6, 40, 6, 6},
                  Qt::WindowMaximized | Qt::WindowActive, {6, 40, 6, 6}},
        FrameCase{"a_full_screen_owner", {}, {}, Qt::WindowFullScreen, {4, 32, 4, 4}},
        FrameCase{"an_owner_without_a_frame", {}, {}, Qt::WindowNoState, {4, 32, 4, 4}}),
    test::NameFrom<&FrameCase::name>());

}  // namespace
}  // namespace kb
