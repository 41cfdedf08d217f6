#include "sheet/write_failure.h"

#include <QDir>
#include <cerrno>
#include <sys/resource.h>

#include "platform/file_replace.h"

namespace kb::sheet {

namespace {

// The file-size limit, as " (n bytes)", or "" when there is none.
QString SizeLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return QString();
  return QStringLiteral("（%1 字节）").arg(static_cast<qulonglong>(limit.rlim_cur));
}

// Causes that belong to the program or its limits rather than to a folder.
bool NotAboutAFolder(int err) { return err == EMFILE || err == ENFILE || err == EFBIG || err == ENOMEM; }

}  // namespace

QString NotWrittenWhole(CutShort where, int err, const QString& stagingFolder, const QString& folder) {
  const QString head = QStringLiteral("工作簿没有完整写出：");
  if (where != CutShort::Unseen && err != 0) {
    QString cause = FileErrorText(err);
    if (err == EFBIG) cause += SizeLimit();
    if (NotAboutAFolder(err)) return head + cause + QStringLiteral("。");
    const QString place = where == CutShort::StagedPart
                              ? QStringLiteral("临时文件夹“%1”").arg(QDir::toNativeSeparators(stagingFolder))
                              : QStringLiteral("保存的文件夹“%1”").arg(QDir::toNativeSeparators(folder));
    return head + cause + QStringLiteral("（") + place + QStringLiteral("）。");
  }
  // A part cut short in silence: what can do that is named.
  QString why = QStringLiteral("临时文件夹“%1”或保存的文件夹中空间不足").arg(QDir::toNativeSeparators(stagingFolder));
  if (const QString limit = SizeLimit(); !limit.isEmpty())
    why += QStringLiteral("，或文件超出了允许的大小") + limit;
  return head + QStringLiteral("写出的内容不全，可能是") + why + QStringLiteral("。");
}

}  // namespace kb::sheet
