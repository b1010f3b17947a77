/*
 * Turns a path typed in whatever letter case into the spelling found on disk. The path is tried
 * whole first; only when that fails is it split at "/" and walked one part at a time, listing a
 * folder just where a part has no exact match. An empty string means not found throughout, and
 * nothing is cached, so each call looks at the disk again.
 */
#include "platform/text/path_resolver.h"

#include <QDir>
#include <QFileInfo>

#include "platform/text/folder.h"
#include "platform/text/safe_read.h"

namespace txt {
namespace {

// Something at the path itself, reached as folder.h reaches a folder: a link inside the program
// folder leads nowhere.
bool existsExactly(const QString& path) { return standsAt(path); }

QString join(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The entry of folder whose name equals name but for case; "" when none. Sorted, so that two
// variants resolve the same way every time.
QString matchInFolder(const QString& folder, const QString& name) {
  const QStringList variants = caseVariants(folder, name);
  return variants.isEmpty() ? QString() : variants.first();
}

// With only /data/X.txt on disk, "/Data/x.TXT" goes from "/" to "/data" to "/data/X.txt"; the
// first part without a match ends the walk with "".
QString resolveParts(QString current, const QStringList& parts) {
  for (const QString& part : parts) {
    if (part.isEmpty() || part == QLatin1String(".")) continue;
    const QString exact = join(current, part);
    if (part == QLatin1String("..") || existsExactly(exact)) {
      current = exact;
      continue;
    }
    const QString found = matchInFolder(current, part);
    if (found.isEmpty()) return QString();
    current = join(current, found);
  }
  return current;
}

}  // namespace

QStringList caseVariants(const QString& folder, const QString& name) {
  // An empty folder is the current directory; one that gives no listing counts as having no
  // variants.
  const std::optional<QStringList> entries = Folder::open(folder.isEmpty() ? QStringLiteral(".") : folder).names();
  QStringList variants;
  for (const QString& e : entries.value_or(QStringList()))
    if (e.compare(name, Qt::CaseInsensitive) == 0) variants << e;
  // Sorting is by character code, so "README" comes before "Readme" and is the one matchInFolder
  // takes.
  variants.sort();
  return variants;
}

QString resolvePath(const QString& path) {
  if (path.isEmpty()) return QString();
  if (existsExactly(path)) return path;
  const bool absolute = path.startsWith('/');
  return resolveParts(absolute ? QStringLiteral("/") : QString(), path.split('/'));
}

QString resolvePath(const QString& base, const QString& relative) {
  if (relative.isEmpty()) return existsExactly(base) ? base : QString();
  const QString joined = join(base, relative);
  if (existsExactly(joined)) return joined;
  if (!existsExactly(base)) return QString();
  return resolveParts(base, relative.split('/'));
}

bool pathExists(const QString& path) { return !resolvePath(path).isEmpty(); }

QString spellingToCreate(const QString& path) {
  const QString found = resolvePath(path);
  if (!found.isEmpty()) return found;
  // Without this, a trailing slash would leave an empty last name below.
  QString trimmed = path;
  while (trimmed.size() > 1 && trimmed.endsWith('/')) trimmed.chop(1);
  const qsizetype slash = trimmed.lastIndexOf('/');
  if (slash < 0) return path;
  const QString folder = slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
  const QString realFolder = resolvePath(folder);
  // Only the last name may be missing: if its folder is too, path comes back unchanged.
  if (realFolder.isEmpty()) return path;
  return join(realFolder, trimmed.mid(slash + 1));
}

}  // namespace txt
