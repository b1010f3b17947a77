#pragma once
// An installation for the main window and its choosers: program folder with its settings file,
// the fixture database (decoding tables and register) open on CorsiDB, the fake region server for
// application numbers, a valid e-mail address, and an orderly exit that does not quit the tests.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <memory>

#include "transmission/server_fixture.h"
#include "platform/ui/program_end.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/email_check.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "shell/main_window.h"
#include "shell/mdi_main.h"
#include "startup/avvio_stato.h"
#include "support/fixture_db.h"
#include "transmission/frm_nreg.h"
#include "transmission/numero_domanda.h"
#include "transmission/prompt_email.h"
#include "shared/registro_utente.h"

namespace test {

struct PromptValido : PromptEMail {
  void Mostra() override {
    ScriviValoreUtente("E-Mail", "segreteria@ente.example");
    gEMailValida = true;
  }
};

class ShellFixture : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    gPathDB = gPathApp + "VESTRAMIL.mdb";
    gNomeFileDB = "VESTRAMIL.mdb";
    gTipoInstallazione = "Multiutenza";
    impostaVersione("SERVER");
    fx = std::make_unique<FixtureDb>(gPathDB);
    fx->decodifiche().registro();
    ImpostaPromptEMail(&prompt);
    ImpostaFineProgramma([this] { ++uscite; });
    azzeraContesto();
  }
  void TearDown() override {
    DistruggiMain();
    DistruggiMDI_Main();
    ImpostaFineProgramma({});
    ImpostaPromptEMail(nullptr);
    CorsiDB.close();
    fx.reset();
    azzeraContesto();
    ServerFixture::TearDown();
  }

  void impostaVersione(const QByteArray& versione) {
    home.write("VESTRAMIL.INI", "[Installazione]\r\nTipo=Multiutenza\r\nVersione=" + versione + "\r\n[BaseDati]\r\n");
    gIni().setNomeFile(gPathApp + "VESTRAMIL.INI");
  }
  // The code under test takes the database over.
  void apri() {
    fx->chiudi();
    ApriConnessione();
  }
  // Makes an application current as the chooser does.
  void rendiCorrente(int numDoma) {
    gNumDoma = numDoma;
    SalvaVarINI();
  }
  static void azzeraContesto() {
    gNumDoma = 0;
    gGrOpe.clear();
    gOper = "0";
    gDomanda = 0;
    gDenominazioneOP.clear();
    gDomandaStampata = false;
    gOperatoreStampato = false;
    gProv.clear();
    gIntestazioneRegione.clear();
    gFiltroOpe = db::Filter::none();
    gFiltroCorsiProp = db::Filter::none();
    gNumRegOttenuto = false;
    gPrimaInstallazione = false;
    gVersione.clear();
  }
  QString ini(const QString& sezione, const QString& chiave) {
    gIni().setSezione(sezione);
    return gIni().Leggi(chiave, "<assente>");
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return CorsiDB.scalar(sql, p); }
  // The application-number window as the user drives it: OK.
  void attendiNumero() {
    ui->expectModal("FrmnReg", [](QDialog& d) { static_cast<FrmnReg&>(d).CmdnReg_Click(); });
  }

  std::unique_ptr<FixtureDb> fx;
  PromptValido prompt;
  int uscite = 0;
};

}  // namespace test
