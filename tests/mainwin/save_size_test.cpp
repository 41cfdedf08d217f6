// 保存 of a document whose saved form the store would not keep, against the
// real store on the loopback interface.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

#include "../files/store_process.h"
#include "files/saved_size.h"
#include "fixtures/template_school.h"
#include "mainwin/KbMain.h"
#include "mainwin_support.h"
#include "model/tree_rebuild.h"

namespace kb {
namespace {

// Told by its size, with the cap, before anything is sent; nothing is stored
// and the document stays for a later save.
TEST(SaveCommand, ADocumentPastTheStoresCapIsToldByItsSize) {
  test::App();
  test::StoreProcess store;
  if (!store.Start()) GTEST_SKIP() << "the store program is not built";
  test::ScriptedPrompt prompt;
  Document d;
  fixtures::MakeTemplateSchoolOfClasses(d, 800);
  d.Asker = &prompt;
  d.SchoolID = 5;
  d.BaseAddress = store.base();
  KbMain w(d);
  WriteTreeview1(d);
  const qint64 size = SavedBytes(d);
  ASSERT_GT(size, kStoreMaxBytes);

  w.Action(QStringLiteral("Menu_F_Save"))->trigger();
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("未知原因导致操作失败!\n") + MsgTooLargeToSave(size));
  EXPECT_EQ(d.Ban.size(), 800u);
  EXPECT_EQ(SavedBytes(d), size);
  EXPECT_TRUE(QDir(store.dataDir() + QStringLiteral("/trdata/3")).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace kb
