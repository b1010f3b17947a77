#pragma once
// The companies to download from the region's server: the list items, what may stand in them, and
// the body of the company request built from them.
#include <QString>
#include <QStringList>
#include <optional>

// The choice of the update chooser or of the company list, which the windows return.
enum class SceltaAggiornamento { Annulla, Aggiornamento, Aziende };
// The choice as text: "annulla", "aggiornamento", "aziende".
QString TestoSceltaAggiornamento(SceltaAggiornamento scelta);
// The last choice made, as text; the windows set it with what they return.
extern QString gSceltaAggiornamento;
// The body of the company request, as FrmScaricoAziende built it on its last valid confirmation
// (also its parametriScarico()).
extern QString gParametriScarico;

constexpr int kMaxAziendeScarico = 5000;
constexpr int kMaxSingoleScarico = 100;
constexpr int kMaxRangeScarico = 50;

// A group is one letter A-Z (blanks around ignored); nullopt otherwise.
std::optional<QString> GruppoAzienda(const QString& testo);
// A code is 1 to 5 digits (blanks around ignored), given back as its number ("007" -> "7").
std::optional<QString> CodiceAzienda(const QString& testo);

// The body of a list of VoceOperatore items (list order): single entries "g=&c=", then one range
// entry "grda=&da=&a=" per run of two or more consecutive codes of one group; every value
// percent-encoded. Items that are not a valid group and code are refused (valida false).
struct CorpoScarico {
  bool valida = true;
  int singole = 0;
  int range = 0;
  QString corpo;
};
CorpoScarico ComponiCorpoScarico(const QStringList& voci);
