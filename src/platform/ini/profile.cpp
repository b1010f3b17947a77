#include "platform/ini/profile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <optional>
#include <unistd.h>

#include "platform/text/cp1252.h"
#include "platform/text/safe_file.h"
#include "platform/text/safe_read.h"

namespace ini {
namespace {

struct Line {
  QByteArray text;
  QByteArray end;  // "\r\n", "\r", "\n" or "" for a last line without its end
};

QList<Line> splitKeepingEnds(const QByteArray& data) {
  QList<Line> lines;
  qsizetype pos = 0;
  while (pos < data.size()) {
    qsizetype i = pos;
    while (i < data.size() && data[i] != '\r' && data[i] != '\n') ++i;
    Line l{data.mid(pos, i - pos), {}};
    if (i < data.size()) {
      const qsizetype endLen = (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ? 2 : 1;
      l.end = data.mid(i, endLen);
      i += endLen;
    }
    lines.append(l);
    pos = i;
  }
  return lines;
}

QString trimBlanks(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.mid(b, e - b);
}

// Whether the line is a section header, and the section it names.
bool isHeader(const QString& line, QString& name) {
  const QString t = trimBlanks(line);
  if (!t.startsWith('[')) return false;
  const qsizetype close = t.indexOf(']');
  name = trimBlanks(t.mid(1, close < 0 ? -1 : close - 1));
  return true;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Position of the key's line in the section and of the section's header; -1 when missing.
struct Where {
  qsizetype header = -1, key = -1, lastInSection = -1;
};

Where locate(const QList<Line>& lines, const QString& section, const QString& key) {
  Where w;
  bool inSection = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString text = txt::decode1252(lines[i].text);
    // A byte-order mark left by an editor must not hide the first section.
    if (i == 0 && lines[i].text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    QString header;
    if (isHeader(text, header)) {
      if (inSection) break;
      if (sameName(header, section)) {
        inSection = true;
        w.header = w.lastInSection = i;
      }
      continue;
    }
    if (!inSection) continue;
    if (!trimBlanks(text).isEmpty()) w.lastInSection = i;
    const qsizetype eq = text.indexOf('=');
    if (eq >= 0 && sameName(trimBlanks(text.left(eq)), key)) {
      w.key = i;
      return w;
    }
  }
  return w;
}

QString unquote(const QString& v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.mid(1, v.size() - 2);
  return v;
}

bool hasBreak(const QString& s) { return s.contains('\r') || s.contains('\n'); }

// Names that a reader could not find again: a key read as a header or cut at its own "=", a
// section cut at its own "]".
bool unreadable(const QString& section, const QString& key) {
  const QString k = trimBlanks(key);
  return hasBreak(section) || hasBreak(key) || k.isEmpty() || k.startsWith('[') || k.contains('=') ||
         section.contains(']');
}

// The whole file replaced by rename; where the folder takes no new file but the file itself is
// writable, it is written in place. Never through a link.
bool store(const QString& path, const QByteArray& bytes) {
  txt::WriteError error = txt::WriteError::None;
  if (txt::replaceFile(path, bytes, txt::FileMode::Usual, &error)) return true;
  if (error != txt::WriteError::FolderNotWritable) return false;
  const int fd = txt::openForWriting(path, false, false, txt::FileMode::Usual);
  if (fd < 0) return false;
  QFile f;
  if (!f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return f.write(bytes) == bytes.size() && f.flush();
}

}  // namespace

bool readKey(const QString& path, const QString& section, const QString& key, QString& value) {
  const std::optional<QByteArray> bytes = txt::readWhole(path);
  if (!bytes) return false;
  const QList<Line> lines = splitKeepingEnds(*bytes);
  const Where w = locate(lines, trimBlanks(section), trimBlanks(key));
  if (w.key < 0) return false;
  const QString text = txt::decode1252(lines[w.key].text);
  value = unquote(trimBlanks(text.mid(text.indexOf('=') + 1)));
  return true;
}

bool writeKey(const QString& path, const QString& section, const QString& key, const QString& value) {
  if (unreadable(section, key) || hasBreak(value)) return false;
  if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) return false;
  QList<Line> lines;
  {
    // Never what a link or a second link at the name reaches: that would be written back for the
    // folder to read.
    txt::ReadError why = txt::ReadError::None;
    const std::optional<QByteArray> bytes = txt::readWhole(path, &why);
    if (!bytes && why != txt::ReadError::Missing) return false;
    if (bytes) lines = splitKeepingEnds(*bytes);
  }
  const QByteArray crlf("\r\n");
  const Where w = locate(lines, trimBlanks(section), trimBlanks(key));
  if (w.key >= 0) {
    // Keep the key as spelt in the file, with whatever stood before the "=".
    const QString old = txt::decode1252(lines[w.key].text);
    lines[w.key].text = txt::encode1252(old.left(old.indexOf('=') + 1) + value);
  } else {
    const QByteArray keyLine = txt::encode1252(key + '=' + value);
    if (w.header >= 0) {
      qsizetype at = w.lastInSection;
      if (lines[at].end.isEmpty()) lines[at].end = crlf;
      lines.insert(at + 1, Line{keyLine, crlf});
    } else {
      if (!lines.isEmpty()) {
        if (lines.back().end.isEmpty()) lines.back().end = crlf;
        if (!lines.back().text.trimmed().isEmpty()) lines.append(Line{{}, crlf});
      }
      lines.append(Line{txt::encode1252('[' + section + ']'), crlf});
      lines.append(Line{keyLine, crlf});
    }
  }
  QByteArray out;
  for (const Line& l : lines) out += l.text + l.end;
  return store(path, out);
}

}  // namespace ini
