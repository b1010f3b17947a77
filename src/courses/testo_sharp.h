#pragma once
// Free texts of the course windows lose their "#" when their box is left: each becomes "SHARP".
// The longer text must still fit where it is stored.
#include <QString>
#include <optional>

// The text with every "#" replaced by "SHARP". When that text would pass `massimo` characters,
// nullopt comes back (the box keeps the text as typed) and, with `avvisa`, the user is told
// ("Verifica dati").
std::optional<QString> SostituisciSharp(const QString& testo, int massimo, bool avvisa = true);
