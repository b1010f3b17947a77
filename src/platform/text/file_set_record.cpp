#include "platform/text/file_set_record.h"

#include <QFile>
#include <QList>
#include <QSet>

#include <algorithm>

#include <sys/stat.h>

namespace txt::fileset {

namespace {

const QByteArray kHeader1 = QByteArrayLiteral("file-set 1");
const QByteArray kHeader2 = QByteArrayLiteral("file-set 2");

const char* olderWord(Older o) {
  switch (o) {
    case Older::Linked: return "linked";
    case Older::Moved: return "moved";
    case Older::None: break;
  }
  return "none";
}

std::optional<Older> olderOf(const QByteArray& word) {
  if (word == "none") return Older::None;
  if (word == "linked") return Older::Linked;
  if (word == "moved") return Older::Moved;
  return std::nullopt;
}

QByteArray identityText(const Identity& id) {
  return id.known ? QByteArray::number(id.dev) + ':' + QByteArray::number(id.ino) : QByteArrayLiteral("-");
}

// "-", or "<device>:<inode>" in decimal; nothing for any other text.
std::optional<Identity> identityIn(const QByteArray& text) {
  if (text == "-") return Identity{};
  const qsizetype colon = text.indexOf(':');
  if (colon <= 0) return std::nullopt;
  const QByteArray dev = text.left(colon), ino = text.mid(colon + 1);
  for (const QByteArray& part : {dev, ino})
    if (part.isEmpty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
  bool okDev = false, okIno = false;
  Identity id{dev.toULongLong(&okDev), ino.toULongLong(&okIno), true};
  if (!okDev || !okIno) return std::nullopt;
  return id;
}

std::optional<Entry> entryOf(const QByteArray& line, bool firstForm) {
  const QList<QByteArray> parts = line.split(' ');
  if (parts.size() != (firstForm ? 4 : 6) || parts[0] != "member" || (parts[1] != "new" && parts[1] != "none"))
    return std::nullopt;
  Entry e;
  e.hasNew = parts[1] == "new";
  const std::optional<Older> older = olderOf(parts[firstForm ? 2 : 3]);
  if (!older) return std::nullopt;
  e.older = *older;
  if (!firstForm) {
    const std::optional<Identity> newFile = identityIn(parts[2]), olderFile = identityIn(parts[4]);
    // A new file and an older one are named by their identity, and only they are.
    if (!newFile || !olderFile || newFile->known != e.hasNew || olderFile->known != (e.older != Older::None))
      return std::nullopt;
    e.newFile = *newFile;
    e.olderFile = *olderFile;
  }
  const QByteArray encodedName = parts.last();
  e.name = QFile::decodeName(QByteArray::fromPercentEncoding(encodedName));
  // The name as written, nothing lost in its decoding.
  if (!isMemberName(e.name) || QFile::encodeName(e.name).toPercentEncoding() != encodedName) return std::nullopt;
  return e;
}

}  // namespace

Identity identityOf(const struct stat& st) { return {st.st_dev, st.st_ino, true}; }

QString newName(size_t i) { return QStringLiteral("new-") + QString::number(i); }
QString oldName(size_t i) { return QStringLiteral("old-") + QString::number(i); }

bool isMemberName(const QString& name) {
  if (name.isEmpty() || name == u"." || name == u".." || name.startsWith(QLatin1String(".file-set"))) return false;
  for (const QChar c : name)
    if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

QByteArray recordText(const Record& record) {
  QByteArray text = kHeader2 + '\n' + (record.done ? "done" : "pending") + '\n';
  for (const Entry& e : record.entries)
    text += QByteArray("member ") + (e.hasNew ? "new " : "none ") + identityText(e.newFile) + ' ' +
            olderWord(e.older) + ' ' + identityText(e.olderFile) + ' ' + QFile::encodeName(e.name).toPercentEncoding() +
            '\n';
  return text + "end\n";
}

std::optional<Record> parseRecord(const QByteArray& text) {
  const QList<QByteArray> lines = text.split('\n');
  if (lines.size() < 4 || !lines.last().isEmpty() || lines[lines.size() - 2] != "end") return std::nullopt;
  if (lines[0] != kHeader1 && lines[0] != kHeader2) return std::nullopt;
  const bool firstForm = lines[0] == kHeader1;
  if (lines[1] != "done" && lines[1] != "pending") return std::nullopt;
  Record record;
  record.done = lines[1] == "done";
  QSet<QString> names;
  for (qsizetype i = 2; i < lines.size() - 2; ++i) {
    std::optional<Entry> e = entryOf(lines[i], firstForm);
    // A name is one member: a second one would be put back over the first.
    if (!e || names.contains(e->name)) return std::nullopt;
    names.insert(e->name);
    record.entries.push_back(*e);
  }
  return record;
}

}  // namespace txt::fileset
