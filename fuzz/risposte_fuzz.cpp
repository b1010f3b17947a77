// Any reply body as the server's answer to each exchange: the version fields and their comparison,
// the application number, and each exchange's test of an answered reply.
#include "installazione_fuzz.h"
#include "platform/net/https_post.h"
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

  for (StileErrore stile : {StileErrore::Trasmis, StileErrore::FrmInet, StileErrore::Installazione}) {
    CanaleServer canale(stile);
    canale.RispostaCompleta = true;
    canale.Risposta = testo;
    for (Scambio s : {Scambio::Versione, Scambio::NumeroDomanda, Scambio::Upload, Scambio::Anagrafica,
                      Scambio::Tabelle, Scambio::Aziende, Scambio::Assistenza})
      canale.Risposto(s);
  }
  return 0;
}
