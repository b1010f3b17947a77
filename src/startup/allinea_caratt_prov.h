#pragma once
// Adds an unticked ValoriChk row for every check-box characteristic ("C") of a course's province
// that the course does not have yet, so that characteristics added by a table update reach
// existing courses. Existing rows are never changed.
void AllineaCarattProv();
