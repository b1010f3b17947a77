#pragma once
// Disk steps the replacement of a set and the look share (file_set.h), on folders held by
// descriptor (folder.h): removing a private folder, and the look at one.
#include <QString>

#include "platform/text/folder.h"

namespace txt::fileset {

// The private folder name of folder, held as priv, removed: the new and older files first and the
// record last, so that a stop half way leaves the record for the next look; the folder itself only
// while that name still holds it. Only regular files go; false when anything stays, and then the
// record stays too.
bool removePrivate(const Folder& folder, const QString& name, const Folder& priv);

// The look at the private folder name of folder, held as priv, under the folder's lock (file_set.h:
// recoverReplacements): the set it records finished or undone, the private folder removed. False,
// with *failed naming the path where it was empty, when it could not judge or put back the set.
bool lookAt(const Folder& folder, const QString& name, const Folder& priv, QString* failed);

}  // namespace txt::fileset
