#include "support/stato.h"

#include <gtest/gtest.h>

#include <exception>
#include <vector>

#include "platform/text/folder.h"
#include "shared/avvio_stato.h"
#include "shared/command_line.h"
#include "shared/contesto.h"
#include "shared/contesto_corsi.h"
#include "shared/de.h"
#include "shared/destinazione_sede.h"
#include "shared/email_check.h"
#include "shared/evidenzia.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "shared/record_line.h"
#include "shared/tab_ricerca.h"

namespace test {

namespace {

std::vector<std::function<void()>>& Parti() {
  static std::vector<std::function<void()>> parti;
  return parti;
}

// A shared recordset as a fresh program has it: closed, unfiltered, unsorted, on CorsiDB.
void Azzera(db::Recordset& rs) {
  if (rs.isOpen()) rs.close();
  rs.clearFilter();
  rs.setSort(db::Sort());
  rs.setActiveConnection(&CorsiDB);
}

void AzzeraShared() {
  CorsiDB.close();
  for (int i = 1; i <= DE.count(); ++i) Azzera(DE.comando(i).rs);
  Azzera(gRsComune);

  Contesto{}.Applica();
  gPathApp.clear();
  txt::setTrustedRoot(QString());
  gPathDB.clear();
  gNomeFileDB.clear();
  gFileHelp.clear();
  gCredenzialiServer.clear();
  gTipoInstallazione.clear();
  gVersione.clear();
  gIni() = cFileINI();
  gPrimaInstallazione = false;
  gAvvioInCorso = false;
  gOptCambia = true;
  gOptAumenta = false;
  gOptSottolinea = false;
  gFormDestinazione.clear();
  gChiamante.clear();
  gGrupOpeATS.clear();
  gOperatoreATS.clear();
  gComponenteATS.clear();
  gCompoResp.clear();
  gCompoRespScelto = false;
  gSedeVai.clear();
  gSedeVaiOcc = false;
  gSchedaHandi.clear();
  gSchedaHandiScelta.clear();
  gSedeInteressata.clear();
  gDesSede.clear();
  gFiltroSede = db::Filter::none();
  gFiltroSedeCorsiProp = db::Filter::none();
  gCorso.clear();
  gAccorp.clear();
  gCorsoVai.clear();
  gAccorpVai.clear();
  gFiltroCorso = db::Filter::none();
  gFiltroCorsoStampa = db::Filter::none();
  gCampi = Campi();
  gCodComune.clear();
  gDesComune.clear();
  gCapComune.clear();
  gSigProvComune.clear();
  gCodStatoEstero.clear();
  gDesStatoEstero.clear();
  gCodIstituto = 0;
  gDesIstituto.clear();
  gFiltroRicerca = db::Filter();
  gEMailValida = false;
  ImpostaRigaComando({});
}

}  // namespace

ParteDelloStato::ParteDelloStato(std::function<void()> azzera) { Parti().push_back(std::move(azzera)); }

void AzzeraStato() {
  // What a part throws (a window that asks as it goes, past the limit of prompts nobody expected)
  // fails the test; the other parts are put back all the same, and nothing escapes the end of a
  // test or a destructor.
  const auto azzera = [](const std::function<void()>& parte) {
    try {
      parte();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the program state was put back with an error: " << e.what();
    }
  };
  // The floors above first: their windows may still reach the connection.
  for (const auto& parte : Parti()) azzera(parte);
  azzera(AzzeraShared);
}

}  // namespace test
