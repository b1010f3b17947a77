#pragma once
// File and folder names are matched without regard to case, as on the platform the program was
// made for: the exact name first, then a case-insensitive match in its folder, folder by folder.
// Paths use "/".
#include <QString>
#include <QStringList>

namespace txt {

// The existing file or folder that path names, spelt as on disk; "" when there is none.
QString resolvePath(const QString& path);
// The same for a path relative to base; base itself is taken as it is spelt.
QString resolvePath(const QString& base, const QString& relative);
bool pathExists(const QString& path);
// Every entry of folder whose name equals name but for case, the exact one included, sorted.
QStringList caseVariants(const QString& folder, const QString& name);

// The path to create a file or folder under: the existing case variant when there is one, else
// the given name inside its (resolved) folder.
QString spellingToCreate(const QString& path);

}  // namespace txt
