#pragma once
// Private-profile files (settings "key=value" lines under "[section]" headers): sections and keys
// are matched without regard to case; the text is Windows-1252 with CR LF; a write changes or
// adds one line and keeps every other byte of the file as it was.
#include <QString>

namespace ini {

// The value of key in section; false when the file, the section or the key is missing. Blanks
// around the value and one pair of enclosing quotes are taken off, as the platform does. The file
// is read as the files of a shared folder are (platform/text/safe_read.h): a link or a file of
// more than one link at its name is not read, as a file that cannot be read.
bool readKey(const QString& path, const QString& section, const QString& key, QString& value);

// Writes key=value, adding the key, the section or the file when they are missing. False when
// nothing was written: the folder is missing, the file cannot be read or written or is a link, a
// name or the value holds a line break (which would add lines of its own to the file), or a name
// could not be read back (a key that starts with "[" or holds "=", a section that holds "]").
// The new file takes the name by rename.
bool writeKey(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace ini
