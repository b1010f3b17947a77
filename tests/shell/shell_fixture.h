#pragma once
// The main window and its choosers on the test installation: settings of a SERVER, the decoding
// tables and the register in the database (the test opens it with apri()), the fake region server
// for application numbers, and an orderly exit that does not quit the tests.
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
#include "transmission/frm_nreg.h"
#include "transmission/numero_domanda.h"
#include "support/installazione.h"
#include "support/clic.h"

namespace test {

class ShellFixture : public InstallazioneTest {
 protected:
  void SetUp() override {
    server();
    impostaVersione("SERVER");
    fx->decodifiche().registro();
    ImpostaFineProgramma([this] { ++uscite; });
  }

  void impostaVersione(const QString& versione) {
    impostazioni({"[Installazione]", "Tipo=Multiutenza", "Versione=" + versione, "[BaseDati]"});
  }
  // Makes an application current as the chooser does.
  void rendiCorrente(int numDoma) {
    gNumDoma = numDoma;
    SalvaVarINI();
  }
  QString ini(const QString& sezione, const QString& chiave) { return leggi(sezione, chiave); }
  // The application-number window as the user drives it: OK, then a valid address in its e-mail
  // prompt.
  void attendiNumero() {
    ui->expectModal("FrmnReg", [](QDialog& d) { test::Clicca(d, "CmdnReg"); });
    ui->expectModal("frmMailAggInst", [](QDialog& d) {
      d.findChild<QLineEdit*>("txtEMail")->setText("segreteria@ente.example");
      test::Clicca(d, "imgConferma");
    });
  }

  FixtureDb* const fx = &db();
  int uscite = 0;
};

}  // namespace test
