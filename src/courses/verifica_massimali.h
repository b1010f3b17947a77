#pragma once
// The last stage of the course checks: the first year's estimate against the region's ceilings
// (MassimaliPar for the training and tutoring rates and hours and the preparation expenses,
// AzioneMassimali for the year's total, always the rows with DurataTotIter 1) and the rules on the
// five percentages. Every failure brings forward tab 2. A ceiling row that is missing refuses the
// course with "Massimali non trovati (<tabella>) per l'azione e la tipologia scelte.".
#include <optional>

#include "courses/rifiuto_corso.h"

namespace db {
class Connection;
}
struct CourseValues;
struct StatoCorsi;

std::optional<Rifiuto> VerificaMassimali(db::Connection& c, const CourseValues& valori, const StatoCorsi& stato);
