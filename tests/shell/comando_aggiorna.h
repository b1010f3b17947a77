#pragma once
// The fixture of the "Aggiorna base dati" tests: an installation with the sample register loaded,
// the fake region server with a register and a table reply, and a main window that records its
// waiting panel.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

#include "dataupdate/caricamento_registro.h"
#include "platform/text/line_io.h"
#include "shared/contesto.h"
#include "shared/de.h"
#include "shared/globals.h"
#include "shell/aggiorna_base_dati_cmd.h"
#include "support/clic.h"
#include "support/installazione.h"
#include "transmission/canale_server.h"

namespace {

class MainComando : public MainAggiornamento {
 public:
  QString testoCaption = QStringLiteral("VESTRAMIL ***SERVER***");
  bool attesa = false;
  QStringList testiAttesa;
  CanaleServer inet{StileErrore::FrmInet};
  QString caption() const override { return testoCaption; }
  void mostraAttesa(const QString& testo) override {
    attesa = true;
    testiAttesa << testo;
  }
  // Called as the waiting panel hides, when given.
  std::function<void()> allaChiusuraAttesa;
  void nascondiAttesa() override {
    attesa = false;
    if (allaChiusuraAttesa) allaChiusuraAttesa();
  }
  void ridisegna() override {}
  void impostaEtichetta(const QString&, const QString&) override {}
  CanaleServer& Inet() override { return inet; }
};

using test::Clicca;

QString Campione(const QString& nome) { return QStringLiteral(VESTRAMIL_RISORSE "/registro/") + nome; }

class ComandoAggiorna : public test::InstallazioneTest {
 protected:
  void SetUp() override {
    server();
    apri();
    for (const char* codice : {"A00101", "A00102", "A00103", "B00201", "B00202", "C00301", "C00302", "C00303"}) {
      const QString c = QString::fromLatin1(codice);
      CorsiDB.execute("INSERT INTO Comuni (CodComune, Denominazione, Prov) VALUES (?, ?, ?)",
                      {c, "COMUNE " + c, "00" + c.mid(3, 1)});
    }
    QList<QPair<QString, QStringList>> registro;
    for (const char* nome : {"oper.tx1", "compo.tx1", "sediocc.tx1", "sediutil.tx1", "corsipre.tx1", "percmod.tx1"}) {
      ASSERT_TRUE(QFile::copy(Campione(nome), home.file(nome)));
      registro.append({nome, txt::readLines(Campione(nome))});
    }
    InstallaBaseDati();
    ui->clear();
    server().registerPackage = test::FakeRegionServer::package(registro);
    server().tablesPackage = test::FakeRegionServer::package(
        {{"aggiorna.tab", {}}, {"Orari.txt", {"#AGGIORNAMENTO#", "#5#,#SERALE#"}}});
    gDomanda = 1;
  }

  // The two warnings before the chooser, answered to go on.
  void Avvio() {
    ui->expectMessage(ui::vbOK, "Attivazione collegamento con Internet.");
    ui->expectMessage(ui::vbYes, "ATTENZIONE: prima di procedere");
  }
  void SceltaRegistro() {
    ui->expectModal("frmFlagAgg", [](QDialog& d) { Clicca(d, "cmdOK"); });
  }
  // The register option, the operators as selected and the confirmation with an address.
  void SceltaRegistroConfermata() {
    SceltaRegistro();
    ui->expectModal("frmInstOper", [](QDialog& d) { Clicca(d, "cmdConferma"); });
    ui->expectModal("frmConferma", [](QDialog& d) {
      d.findChild<QLineEdit*>("txtEMail")->setText("uffici@ente.example");
      Clicca(d, "cmdConferma");
    });
  }
  // The chooser's company option, and the list: the companies given are inserted, then confirmed.
  void SceltaAziende(const QStringList& aziende = {"A", "123"}) {
    ui->expectModal("frmFlagAgg", [](QDialog& d) {
      d.findChild<QRadioButton*>("optAziende")->setChecked(true);
      Clicca(d, "cmdOK");
    });
    ListaAziende(aziende);
  }
  void ListaAziende(const QStringList& aziende) {
    ui->expectModal("FrmScaricoAziende", [aziende](QDialog& d) {
      for (int i = 0; i + 1 < aziende.size(); i += 2) {
        d.findChild<QLineEdit*>("TxtGrup")->setText(aziende[i]);
        d.findChild<QLineEdit*>("TxtOper")->setText(aziende[i + 1]);
        Clicca(d, "CmdIns");
      }
      Clicca(d, "CmdOk");
    });
  }
  QStringList FileTx1() const { return QDir(home.path()).entryList({"*.tx1"}, QDir::Files, QDir::Name); }
  QStringList righe(const QString& sql) {
    db::Recordset rs(&CorsiDB);
    rs.open(sql);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
      QStringList campi;
      for (int i = 0; i < rs.fieldCount(); ++i) campi << rs.value(i).toString();
      out << campi.join('|');
    }
    return out;
  }

  MainComando main;
};

}  // namespace
