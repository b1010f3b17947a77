// Every route by which the user brings text into the boxes of section A goes through the box's
// rule: the operator sheet and its legal seat, the company register picker, the list of companies
// to download.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "ats_prova.h"
#include "operator/finestre/frm_elenco_aziende.h"
#include "operator/finestre/frm_scarico_aziende.h"
#include "operator/finestre/operator.h"
#include "shared/globals.h"
#include "support/vie_testo.h"

namespace test {
namespace {

class VieTestoOperatoreTest : public ATSProva {};

TEST_F(VieTestoOperatoreTest, EveryRouteIntoABoxGoesThroughItsRule) {
  apri();
  ui->expectModal("Operator", [&](QDialog& d) {
    Attiva(d);
    ProvaVie(d, *ui,
             {
                 {"txtDenomi", QString::fromUtf8("ente \u00e8 uno"), QString::fromUtf8("ENTE \u00c8 UNO"),
                  QString::fromUtf8("ENTE \u00c8 UNO"), 0},
                 {"txtDenomi", "ENTE\tUNO", std::nullopt, "", 0},  // two cells of a spreadsheet
                 {"txtGGLeg", "-5", "5", "", 1},
                 {"txtGGLeg", QString::fromUtf8("\uFF11"), "", "", 1},  // a full-width one
                 {"txtGGLeg", "1\n", std::nullopt, "", 0},
                 {"txtAALeg", "1o60", "160", "", 1},
                 {"txtLegNome", QString::fromUtf8("rossi \u20ac"), QString::fromUtf8("ROSSI \u20ac"),
                  QString::fromUtf8("ROSSI \u20ac"), 0},
                 // A validating box in capitals.
                 {"txtDesBanca", QString::fromUtf8("banca \u00e8"), QString::fromUtf8("BANCA \u00c8"),
                  QString::fromUtf8("BANCA \u00c8"), 0},
                 {"txtDesBanca", "BANCA\tX", std::nullopt, "", 0},
                 {"txtDesBanca", "BANCA\r\nX", std::nullopt, "", 0},
             });
    ui->expectModal("FrmSedeLeg", [&](QDialog& s) {
      Attiva(s);
      ProvaVie(s, *ui,
               {
                   {"txtCap", "1e5", "15", "", 1},
                   {"txtCap", QString::fromUtf8("1\u0662"), "1", "", 1},
                   {"txtTel", "0.1", "0,1", "0,1", 0},
                   {"txtRiferimento", "rossi", "ROSSI", "ROSSI", 0},
                   {"txtRiferimento", "ROSSI\tMARIO", std::nullopt, "", 0},
               });
    });
    QTest::mouseClick(d.findChild<QAbstractButton*>("cmdSedeLeg"), Qt::LeftButton);
  });
  MostraOperator(nullptr);
}

TEST_F(VieTestoOperatoreTest, EveryRouteIntoTheRegisterSearchesGoesThroughItsRule) {
  apri();
  gChiamante = "frmComposizioneATS";
  ui->expectModal("frmElencoAziende", [&](QDialog& d) {
    Attiva(d);
    ProvaVie(d, *ui,
             {
                 {"txtRicPartitaIVA", "01-2", "012", "", 1},
                 // A refused key past the box's length still has its box, as typed.
                 {"txtRicPartitaIVA", "01234567890-", "01234567890", "", 1},
                 {"txtRicPartitaIVA", "012345678901", "01234567890", "", 0},  // no room for the whole number
                 {"txtRicOper", QString::fromUtf8("s\u0142o"), "SO", "", 0, 1},
                 {"txtRicOper", "ente", "ENTE", "ENTE", 0},
                 {"txtRicCod", "cf1", "CF1", "CF1", 0},
                 {"txtRicCod", "CF\n1", std::nullopt, "", 0},
             });
  });
  FrmElencoAziende f;
  f.Mostra();
}

// A character that reaches the range's group, by any route, empties the single entry first.
TEST_F(VieTestoOperatoreTest, EveryRouteIntoTheDownloadListGoesThroughItsRule) {
  gSceltaAggiornamento = QStringLiteral("aggiornamento");
  gParametriScarico = QStringLiteral("vecchio");
  FrmScaricoAziende& f = FrmScaricoAziende::Istanza();
  f.show();
  ProvaVie(f, *ui,
           {
               {"TxtGrup", "a", "A", "A", 0},
               {"TxtGrup", "\t", std::nullopt, "", 0},
               {"TxtGr1", "c", "C", "C", 0},
               // The codes have no rule: any character, a text cut at five, but no control character
               // nor line break.
               {"TxtOper", "7e2", "7e2", "7e2", 0},
               {"TxtOper", "1234567", "12345", "12345", 0},
               {"TxtOper", "12\n3", std::nullopt, "", 0},
               {"Txtda1", "1\t2", std::nullopt, "", 0},
               {"Txta1", "7\r\n", std::nullopt, "", 0},
           });
  auto* grup = f.findChild<QLineEdit*>("TxtGrup");
  auto* oper = f.findChild<QLineEdit*>("TxtOper");
  auto* gr1 = f.findChild<QLineEdit*>("TxtGr1");
  for (Via via : TutteLeVie()) {
    if (!ViaDisponibile(via)) continue;
    SCOPED_TRACE(NomeVia(via));
    grup->setText("A");
    oper->setText("123");
    gr1->setFocus();
    // A text refused whole brings no character to the group: the single entry stays.
    if (via != Via::Tasti) {
      Immetti(gr1, via, "b\tc");
      EXPECT_EQ(grup->text() + "|" + oper->text() + "|" + gr1->text(), "A|123|");
    }
    Immetti(gr1, via, "b");
    EXPECT_EQ(grup->text() + "|" + oper->text() + "|" + gr1->text(), "||B");
  }
  f.close();
}

}  // namespace
}  // namespace test
