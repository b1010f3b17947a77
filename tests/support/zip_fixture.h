#pragma once
// Archives with entries of any name and content, as another tool (or an attacker) may write them.
// Header-only: include it only from tests that link platform_zip.
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

namespace test {

using ZipEntry = QPair<QString, QByteArray>;

inline bool writeZip(const QString& archivePath, const QList<ZipEntry>& entries) {
  QuaZip zip(archivePath);
  if (!zip.open(QuaZip::mdCreate)) return false;
  for (const ZipEntry& e : entries) {
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(e.first))) return false;
    out.write(e.second);
    out.close();
  }
  zip.close();
  return zip.getZipError() == 0;
}

// An archive of one entry stored as it is, whose directory states `statedSize` as its size.
inline bool writeZipStating(const QString& archivePath, const QString& name, const QByteArray& data,
                            quint64 statedSize) {
  QuaZip zip(archivePath);
  if (!zip.open(QuaZip::mdCreate)) return false;
  QuaZipNewInfo info(name);
  info.uncompressedSize = statedSize;
  QuaZipFile out(&zip);
  if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, 0, 0, true)) return false;
  out.write(data);
  out.close();
  zip.close();
  return zip.getZipError() == 0;
}

// Flips one byte of the first entry's stored data, leaving the archive's directory readable.
inline bool damageFirstEntry(const QString& archivePath) {
  QFile f(archivePath);
  if (!f.open(QIODevice::ReadWrite)) return false;
  QByteArray bytes = f.readAll();
  if (bytes.size() < 40) return false;
  const int nameLen = uchar(bytes[26]) | (uchar(bytes[27]) << 8);
  const int extraLen = uchar(bytes[28]) | (uchar(bytes[29]) << 8);
  const int at = 30 + nameLen + extraLen + 3;
  if (at >= bytes.size()) return false;
  bytes[at] = char(bytes[at] ^ 0x5A);
  f.seek(0);
  return f.write(bytes) == bytes.size();
}

}  // namespace test
