#pragma once
// An installation for the main window and its choosers: program folder with its settings file,
// the fixture database (decoding tables and register) open on CorsiDB, the fake region server for
// application numbers, and an orderly exit that does not quit the tests.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "platform/ui/program_end.h"
#include "shared/avvio_stato.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/file_ini.h"
#include "shared/globals.h"
#include "shell/main_window.h"
#include "shell/mdi_main.h"
#include "support/fixture_db.h"
#include "transmission/frm_nreg.h"
#include "transmission/numero_domanda.h"
#include "transmission/server_fixture.h"

namespace test {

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
    ImpostaFineProgramma([this] { ++uscite; });
    azzeraContesto();
  }
  void TearDown() override {
    DistruggiMain();
    DistruggiMDI_Main();
    ImpostaFineProgramma({});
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
    Contesto{}.Applica();
    gNumRegOttenuto = false;
    gPrimaInstallazione = false;
    gVersione.clear();
  }
  QString ini(const QString& sezione, const QString& chiave) {
    gIni().setSezione(sezione);
    return gIni().Leggi(chiave, "<assente>");
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) { return CorsiDB.scalar(sql, p); }
  // The application-number window as the user drives it: OK, then a valid address in its e-mail
  // prompt.
  void attendiNumero() {
    ui->expectModal("FrmnReg", [](QDialog& d) { static_cast<FrmnReg&>(d).CmdnReg_Click(); });
    ui->expectModal("frmMailAggInst", [](QDialog& d) {
      d.findChild<QLineEdit*>("txtEMail")->setText("segreteria@ente.example");
      d.findChild<QToolButton*>("imgConferma")->click();
    });
  }

  std::unique_ptr<FixtureDb> fx;
  int uscite = 0;
};

}  // namespace test
