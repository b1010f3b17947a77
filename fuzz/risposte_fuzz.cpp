// Any reply body as the server's answer to each exchange: the version fields and their comparison,
// the application number, and each exchange's test of an answered reply (a download's, on the
// bytes, against the same test of the text).
#include "installazione_fuzz.h"
#include "platform/net/https_post.h"
#include "shared/text_helpers.h"
#include "transmission/canale_server.h"
#include "transmission/controlla_versione.h"
#include "transmission/numero_domanda.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::installazione(fuzz::BaseDati::Nessuna);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::nuovoInput();
  net::Reply risposta;
  risposta.state = net::kStateCompleted;
  risposta.body = fuzz::bytes(data, size);
  const QString testo = risposta.text();

  const QString minima = EstraiCampo(testo, QLatin1Char('#'), 1);
  const QString ultima = EstraiCampo(testo, QLatin1Char('#'), 2);
  EstraiCampo(testo, QLatin1Char('#'), 3);
  EstraiCampo(testo, QLatin1Char('#'), 4);
  const int avanti = ConfrontaVersioni(minima, ultima);
  if (avanti != -ConfrontaVersioni(ultima, minima)) __builtin_trap();

  if (const auto numero = NumeroDomandaDaRisposta(testo); numero && (*numero < 1 || *numero > 32767)) __builtin_trap();

  // A download judges the reply's bytes, never decoded: exactly as its text would be judged.
  for (StileErrore stile : {StileErrore::Trasmis, StileErrore::FrmInet, StileErrore::Installazione}) {
    for (Scambio s : {Scambio::Versione, Scambio::NumeroDomanda, Scambio::Upload, Scambio::Anagrafica,
                      Scambio::Tabelle, Scambio::Aziende, Scambio::Assistenza}) {
      CanaleServer canale(stile);
      canale.StateChanged(s, risposta);
      const bool risposto = canale.Risposto(s);
      if ((s == Scambio::Anagrafica || s == Scambio::Tabelle) && risposto == testo.contains(QLatin1String("ERRORE")))
        __builtin_trap();
      if (s == Scambio::Aziende && risposto == testo.contains(QLatin1String("Errore"))) __builtin_trap();
      if (canale.TestoRisposta() != testo) __builtin_trap();
    }
  }
  for (const char* marca : {".tx1", "EOF"})
    for (bool maiuscMinusc : {false, true})
      if (ContaOccorrenzeAnsi(risposta.body, marca, maiuscMinusc) !=
          ContaOccorrenze(testo, QString::fromLatin1(marca), maiuscMinusc))
        __builtin_trap();
  return 0;
}
