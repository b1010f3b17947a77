#include "dataupdate/elenco_operatori.h"

#include <algorithm>

#include "dataupdate/scarico_installazione.h"
#include "shared/pacchetto_testo.h"

bool AggiungiVoceOrdinata(QStringList& voci, const QString& voce) {
  if (voci.contains(voce)) return false;
  voci.insert(std::lower_bound(voci.begin(), voci.end(), voce), voce);
  return true;
}

EsitoInserimento InserisciOperatore(QStringList& voci, const QString& gruppo, const QString& codice) {
  if (gruppo.isEmpty() || codice.isEmpty()) return EsitoInserimento::Incompleto;
  if (gruppo != u"A" && gruppo != u"C") return EsitoInserimento::GruppoNonValido;
  if (voci.size() >= kMaxOperatoriScarico) return EsitoInserimento::Limite;
  return AggiungiVoceOrdinata(voci, VoceOperatore(gruppo, codice)) ? EsitoInserimento::Aggiunto
                                                                   : EsitoInserimento::Doppio;
}

QString GruppoDaVoce(const QString& voce) {
  const qsizetype p = voce.indexOf(QLatin1Char('-')) + 1;  // 1-based, 0 when none
  return p < 2 ? QString() : voce.left(p - 2);
}

QString CodiceDaVoce(const QString& voce) {
  const qsizetype p = voce.indexOf(QLatin1Char('-')) + 1;
  return p == 0 ? QString() : voce.mid(p + 1);
}

QString CampoRigaOper(const QString& riga, int k) {
  qsizetype inizio = -1;
  for (int n = 0; n < 2 * k + 1; ++n) {
    inizio = riga.indexOf(QLatin1Char('#'), inizio + 1);
    if (inizio < 0) return QString();
  }
  const qsizetype fine = riga.indexOf(QLatin1Char('#'), inizio + 1);
  if (fine < 0) return riga.mid(inizio + 1).chopped(riga.size() > inizio + 1 ? 1 : 0);
  return riga.mid(inizio + 1, fine - inizio - 1);
}

QString RigaConferma(const QString& riga) {
  const QString codice = CampoRigaOper(riga, 1);
  QString nome = CampoRigaOper(riga, 2);
  if (nome.size() > 42) nome = nome.left(42) + QStringLiteral("...");
  return CampoRigaOper(riga, 0) + codice + QString(std::max<qsizetype>(0, 6 - codice.size()), QLatin1Char(' ')) +
         QStringLiteral("   ") + CampoRigaOper(riga, 4) + QStringLiteral("   ") + nome;
}
