#pragma once
// Private-profile files (settings "key=value" lines under "[section]" headers): sections and keys
// are matched without regard to case; the text is Windows-1252 with CR LF; a write changes or
// adds one line and keeps every other byte of the file as it was.
#include <QString>

namespace ini {

// The value of key in section; false when the file, the section or the key is missing. Blanks
// around the value and one pair of enclosing quotes are taken off, as the platform does.
bool readKey(const QString& path, const QString& section, const QString& key, QString& value);

// Writes key=value, adding the key, the section or the file when they are missing. False when
// nothing was written: the folder is missing, the file cannot be written or is a symbolic link, a
// name or the value holds a line break (which would add lines of its own to the file), or a name
// could not be read back (a key that starts with "[" or holds "=", a section that holds "]").
// The new file takes the name by rename.
bool writeKey(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace ini
