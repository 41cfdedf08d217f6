// Fitted windows on screens of several sizes, one or two of them: the print
// preview (900 x 700, shrinking where it has to) and the About box (a fixed
// size that fits anywhere) open over an owner on each screen in turn. Each
// opens wholly within its owner's screen, frame included, at its own size and
// over its owner where that screen has room, never on another screen.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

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
  const char* window;  // "preview" or "about"
};

void PrintTo(const OwnerScreenCase& c, std::ostream* os) { *os << c.name; }

std::vector<OwnerScreenCase> Cases() {
  const std::pair<Place, const char*> places[] = {
      {Place::Middle, "Middle"}, {Place::AtTheTop, "AtTheTop"}, {Place::AtTheRightEdge, "AtTheRightEdge"}};
  std::vector<OwnerScreenCase> out;
  for (const Layout& l : kLayouts) {
    for (int s = 0; s < static_cast<int>(l.screens.size()); ++s) {
      for (const auto& [place, placeName] : places) {
        for (const char* window : {"preview", "about"}) {
          const QRect& r = l.screens[static_cast<size_t>(s)];
          out.push_back({std::string(l.name) + "_OwnerOn" + std::to_string(r.width()) + "x" +
                             std::to_string(r.height()) + "_" + placeName + "_" + window,
                         &l, s, place, window});
        }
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

class OwnerScreen : public ::testing::TestWithParam<OwnerScreenCase> {};

TEST_P(OwnerScreen, TheFittedWindowOpensWithinIt) {
  const OwnerScreenCase& c = GetParam();
  QTemporaryDir dir;
  QJsonArray screens;
  for (const QRect& r : c.layout->screens) {
    screens.append(QJsonObject{{"name", QStringLiteral("%1x%2").arg(r.width()).arg(r.height())},
                               {"x", r.x()},
                               {"y", r.y()},
                               {"width", r.width()},
                               {"height", r.height()},
                               {"logicalDpi", 96}});
  }
  const QString config = dir.filePath(QStringLiteral("screens.json"));
  {
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson());
  }
  const QRect screen = c.layout->screens[static_cast<size_t>(c.screen)];
  const QRect owner = OwnerAt(screen, c.place);
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(KB_SCREEN_PROBE),
              {QString::fromLatin1(c.window), QString::number(owner.x()), QString::number(owner.y()),
               QString::number(owner.width()), QString::number(owner.height())});
  ASSERT_TRUE(probe.waitForFinished(60000));
  const QByteArray out = probe.readAllStandardOutput();
  ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
  const auto lines = Lines(out);
  SCOPED_TRACE(out.toStdString());
  // The owner stands on the screen meant, whose free area is all of it here.
  ASSERT_EQ(RectOf(lines.value(QStringLiteral("screen"))), screen);
  const QList<int> ownSize = lines.value(QStringLiteral("own"));
  ASSERT_EQ(ownSize.size(), 2);
  const QSize own(ownSize[0], ownSize[1]);
  const QRect geometry = RectOf(lines.value(QStringLiteral("geometry")));
  const QRect frame = RectOf(lines.value(QStringLiteral("frame")));
  ASSERT_TRUE(frame.contains(geometry));
  EXPECT_TRUE(screen.contains(frame));
  const QSize around = frame.size() - geometry.size();
  if (own.width() + around.width() > screen.width() || own.height() + around.height() > screen.height()) {
    EXPECT_TRUE(geometry.width() < own.width() || geometry.height() < own.height());
    return;
  }
  // Room for it: its own size, and over its owner as far as the screen allows.
  EXPECT_EQ(geometry.size(), own);
  if (c.place == Place::Middle) {
    const QPoint middle = owner.topLeft() + QPoint(owner.width() / 2, owner.height() / 2);
    const QPoint itsMiddle = geometry.topLeft() + QPoint(geometry.width() / 2, geometry.height() / 2);
    // Within the frame's own width: a dialog may centre its frame or its contents.
    EXPECT_LE(std::abs(itsMiddle.x() - middle.x()), around.width());
    EXPECT_LE(std::abs(itsMiddle.y() - middle.y()), around.height());
  } else {
    EXPECT_TRUE(frame.intersects(owner));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, OwnerScreen, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<OwnerScreenCase>& i) { return i.param.name; });

}  // namespace
}  // namespace kb
