/*
 * Keeps operator entries in a sorted list without duplicates, splits an entry back into group and
 * code, and turns a register file into lines for confirmation.
 */
#include "dataupdate/elenco_operatori.h"

#include <algorithm>

#include "dataupdate/registro_file.h"
#include "dataupdate/scarico_installazione.h"
#include "shared/pacchetto_testo.h"

bool AggiungiVoceOrdinata(QStringList& voci, const QString& voce) {
  if (voci.contains(voce)) return false;
  // The binary search needs voci already sorted by QString's operator<, which puts "10" before
  // "9".
  voci.insert(std::lower_bound(voci.begin(), voci.end(), voce), voce);
  return true;
}

EsitoInserimento InserisciOperatore(QStringList& voci, const QString& gruppo, const QString& codice) {
  if (gruppo.isEmpty() || codice.isEmpty()) return EsitoInserimento::Incompleto;
  if (gruppo != u"A" && gruppo != u"C") return EsitoInserimento::GruppoNonValido;
  // Tested before the duplicate check: a full list answers Limite even for an entry it already
  // holds.
  if (voci.size() >= kMaxOperatoriScarico) return EsitoInserimento::Limite;
  return AggiungiVoceOrdinata(voci, VoceOperatore(gruppo, codice)) ? EsitoInserimento::Aggiunto
                                                                   : EsitoInserimento::Doppio;
}

QString GruppoDaVoce(const QString& voce) {
  const qsizetype p = voce.indexOf(QLatin1Char('-')) + 1;  // 1-based, 0 when none
  // For "A - 123" p is 3: left(1) gives "A", and CodiceDaVoce's mid(4) gives "123", each dropping
  // the blank beside the dash.
  return p < 2 ? QString() : voce.left(p - 2);
}

QString CodiceDaVoce(const QString& voce) {
  const qsizetype p = voce.indexOf(QLatin1Char('-')) + 1;
  return p == 0 ? QString() : voce.mid(p + 1);
}

namespace {

QString RigaConferma(const Campi& campi) {
  const QString& codice = campi[1];
  QString nome = campi[2];
  if (nome.size() > 42) nome = nome.left(42) + QStringLiteral("...");
  // Pads the code to 6 characters; the max keeps a longer code from giving a negative count.
  return campi[0] + codice + QString(std::max<qsizetype>(0, 6 - codice.size()), QLatin1Char(' ')) +
         QStringLiteral("   ") + campi[4] + QStringLiteral("   ") + nome;
}

}  // namespace

QStringList RigheConferma(const QString& percorso) {
  QStringList righe;
  LettoreRegistro file;
  Campi campi;
  try {
    file.apri(percorso);
  } catch (const plat::RuntimeError&) {
    // An unopenable file gives an empty list, just as one without rows does.
    return righe;
  }
  for (;;) {
    try {
      if (!file.leggi(campi)) break;
    } catch (const plat::RuntimeError&) {
      // SeparaCampi left the fields it split; the line itself has been read.
    }
    if (!file.riga().isEmpty()) righe << RigaConferma(campi);
  }
  return righe;
}
