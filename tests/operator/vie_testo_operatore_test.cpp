// Every route by which the user brings text into the boxes of section A goes through the box's
// rule: the operator sheet and its legal seat, the company register picker, the list of companies
// to download.
#include <QAbstractButton>
#include <QHash>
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

// A copied cell's line end is not part of a one-line box's text, a number box reads its number
// without the blanks around it, no route brings a character no key types, a text is cut at its
// limit before it is judged; the sheet's and the seat's save store what the boxes show.
TEST_F(VieTestoOperatoreTest, EveryRouteIntoABoxGoesThroughItsRule) {
  apri();
  const QString sillaba = QString::fromUtf8("\u00ad");  // a soft hyphen
  ui->expectModal("Operator", [&](QDialog& d) {
    Attiva(d);
    const Salvataggio foglio{[&] { Clicca(d, "cmdSalva"); },
                             [&](const char* casella) {
                               const QHash<QString, QString> colonne = {{"txtDenomi", "DenominazioneOP"},
                                                                        {"txtGGLeg", "LegGGNasc"},
                                                                        {"txtAALeg", "LegAAAANasc"},
                                                                        {"txtLegNome", "LegNome"},
                                                                        {"txtDesBanca", "ContDesBanca"}};
                               return valore(QString("SELECT %1 FROM Installazione WHERE NumDoma = 1")
                                                 .arg(colonne.value(casella)))
                                   .toString();
                             }};
    ProvaVie(d, *ui,
             {
                 {"txtDenomi", QString::fromUtf8("ente \u00e8 uno"), QString::fromUtf8("ENTE \u00c8 UNO"),
                  QString::fromUtf8("ENTE \u00c8 UNO"), 0, 0, QString::fromUtf8("ENTE \u00c8 UNO")},
                 {"txtDenomi", "ENTE\tUNO", std::nullopt, "", 0},  // two cells of a spreadsheet
                 {"txtDenomi", "ente\n", std::nullopt, "ENTE", 0, 0, "ENTE"},  // one
                 {"txtDenomi", "ente\r\n", std::nullopt, "ENTE", 0, 0, "ENTE"},
                 {"txtDenomi", "en" + sillaba + "te", "ENTE", "", 0},
                 {"txtDenomi", QString(100, 'e') + "\t", std::nullopt, QString(100, 'E'), 0, 0, QString(100, 'E')},
                 {"txtGGLeg", "-5", "5", "", 1},
                 {"txtGGLeg", QString::fromUtf8("\uFF11"), "", "", 1},  // a full-width one
                 {"txtGGLeg", "12\n", std::nullopt, "12", 0, 0, "12"},
                 {"txtGGLeg", "12\r\n", std::nullopt, "12", 0, 0, "12"},
                 {"txtGGLeg", " 12 ", "12", "12", 2, 0, "12"},
                 {"txtGGLeg", "1.234,50", "1,", "", 0, 0, std::nullopt, Rifiuto::Lungo},
                 {"txtGGLeg", "40.000,00", "40", "", 0, 0, std::nullopt, Rifiuto::Lungo},
                 {"txtGGLeg", "1" + sillaba + "2", "12", "", 0},
                 {"txtGGLeg", "123", "12", "", 0, 0, std::nullopt, Rifiuto::Lungo},  // no room for the whole number
                 {"txtAALeg", "1o60", "160", "", 1},
                 {"txtLegNome", QString::fromUtf8("rossi \u20ac"), QString::fromUtf8("ROSSI \u20ac"),
                  QString::fromUtf8("ROSSI \u20ac"), 0},
                 // A validating box in capitals.
                 {"txtDesBanca", QString::fromUtf8("banca \u00e8"), QString::fromUtf8("BANCA \u00c8"),
                  QString::fromUtf8("BANCA \u00c8"), 0, 0, QString::fromUtf8("BANCA \u00c8")},
                 {"txtDesBanca", "BANCA\tX", std::nullopt, "", 0},
                 {"txtDesBanca", "BANCA\r\nX", std::nullopt, "", 0},
                 {"txtDesBanca", "banca\n", std::nullopt, "BANCA", 0, 0, "BANCA"},
                 {"txtDesBanca", "banca\r\n", std::nullopt, "BANCA", 0, 0, "BANCA"},
                 {"txtDesBanca", "ban" + sillaba + "ca", "BANCA", "", 0},
                 {"txtDesBanca", QString(30, 'b') + "\t", std::nullopt, QString(30, 'B'), 0, 0, QString(30, 'B')},
             },
             &foglio);
    ui->expectModal("FrmSedeLeg", [&](QDialog& s) {
      Attiva(s);
      // The seat's save asks for a fax.
      Controllo<QLineEdit>(s, "txtFax")->setText("0551");
      const Salvataggio sede{[&] { Clicca(s, "cmdSalva"); },
                             [&](const char* casella) {
                               const QHash<QString, QString> colonne = {
                                   {"txtCap", "Cap"}, {"txtTel", "Tel"}, {"txtRiferimento", "Riferimento"}};
                               return valore(QString("SELECT %1 FROM CorsiCompo WHERE Operatore = 123 AND "
                                                     "TipoCompo = 'SL'")
                                                 .arg(colonne.value(casella)))
                                   .toString();
                             }};
      ProvaVie(s, *ui,
               {
                   {"txtCap", "1e5", "15", "", 1},
                   {"txtCap", QString::fromUtf8("1\u0662"), "1", "", 1},
                   {"txtCap", "20100\n", std::nullopt, "20100", 0, 0, "20100"},
                   {"txtCap", "20100\r\n", std::nullopt, "20100", 0, 0, "20100"},
                   {"txtCap", " 20100 ", "20100", "20100", 2, 0, "20100"},
                   // Characters the box takes that do not fit: a number too long, however it reads.
                   {"txtCap", "1.234,50", "1,234", "", 0, 0, std::nullopt, Rifiuto::Lungo},
                   {"txtCap", "40.000,00", "40,00", "", 0, 0, std::nullopt, Rifiuto::Lungo},
                   {"txtCap", "201" + sillaba + "00", "20100", "", 0},
                   {"txtCap", "201000", "20100", "", 0, 0, std::nullopt, Rifiuto::Lungo},  // no room for the whole number
                   {"txtTel", "0.1", "0,1", "0,1", 0, 0, "0,1"},
                   {"txtTel", "0.1\r\n", std::nullopt, "0,1", 0, 0, "0,1"},
                   {"txtRiferimento", "rossi", "ROSSI", "ROSSI", 0, 0, "ROSSI"},
                   {"txtRiferimento", "ROSSI\tMARIO", std::nullopt, "", 0},
                   {"txtRiferimento", "rossi\n", std::nullopt, "ROSSI", 0, 0, "ROSSI"},
                   {"txtRiferimento", "rossi\r\n", std::nullopt, "ROSSI", 0, 0, "ROSSI"},
                   {"txtRiferimento", "ros" + sillaba + "si", "ROSSI", "", 0},
                   {"txtRiferimento", QString(30, 'r') + "\t", std::nullopt, QString(30, 'R'), 0, 0, QString(30, 'R')},
               },
               &sede);
    });
    QTest::mouseClick(d.findChild<QAbstractButton*>("cmdSedeLeg"), Qt::LeftButton);
  });
  MostraOperator(nullptr);
}

TEST_F(VieTestoOperatoreTest, EveryRouteIntoTheRegisterSearchesGoesThroughItsRule) {
  apri();
  const QString sillaba = QString::fromUtf8("\u00ad");  // a soft hyphen
  gChiamante = "frmComposizioneATS";
  ui->expectModal("frmElencoAziende", [&](QDialog& d) {
    Attiva(d);
    ProvaVie(d, *ui,
             {
                 {"txtRicPartitaIVA", "01-2", "012", "", 1},
                 // A refused key past the box's length still has its box, as typed.
                 {"txtRicPartitaIVA", "01234567890-", "01234567890", "", 1},
                 {"txtRicPartitaIVA", "012345678901", "01234567890", "", 0, 0, std::nullopt, Rifiuto::Lungo},  // no room for the whole number
                 {"txtRicPartitaIVA", "01234567890\n", std::nullopt, "01234567890", 0},
                 {"txtRicPartitaIVA", "01234567890\r\n", std::nullopt, "01234567890", 0},
                 {"txtRicPartitaIVA", " 0123 ", "0123", "0123", 2},
                 {"txtRicPartitaIVA", "01" + sillaba + "2", "012", "", 0},
                 {"txtRicOper", QString::fromUtf8("s\u0142o"), "SO", "", 0, 1},
                 {"txtRicOper", "ente", "ENTE", "ENTE", 0},
                 {"txtRicOper", "ente\n", std::nullopt, "ENTE", 0},
                 {"txtRicOper", "ente\r\n", std::nullopt, "ENTE", 0},
                 {"txtRicOper", "en" + sillaba + "te", "ENTE", "", 0},
                 {"txtRicCod", "cf1", "CF1", "CF1", 0},
                 {"txtRicCod", "CF\n1", std::nullopt, "", 0},
                 {"txtRicCod", QString(16, 'c') + "\t", std::nullopt, QString(16, 'C'), 0},  // past the limit
             });
  });
  FrmElencoAziende f;
  f.Mostra();
}

// A character that reaches the range's group, by any route, empties the single entry first.
TEST_F(VieTestoOperatoreTest, EveryRouteIntoTheDownloadListGoesThroughItsRule) {
  const QString sillaba = QString::fromUtf8("\u00ad");  // a soft hyphen
  gSceltaAggiornamento = QStringLiteral("aggiornamento");
  gParametriScarico = QStringLiteral("vecchio");
  FrmScaricoAziende& f = FrmScaricoAziende::Istanza();
  f.show();
  ProvaVie(f, *ui,
           {
               {"TxtGrup", "a", "A", "A", 0},
               {"TxtGrup", "\t", std::nullopt, "", 0},
               {"TxtGrup", "a\n", std::nullopt, "A", 0},
               {"TxtGrup", "a\r\n", std::nullopt, "A", 0},
               {"TxtGrup", sillaba + "a", "A", "", 0},
               {"TxtGrup", "a" + sillaba, "A", "A", 0},  // past the limit
               {"TxtGr1", "c", "C", "C", 0},
               // The codes have no rule: any character, a text cut at five, but no control character
               // nor line break, nor a character no key types.
               {"TxtOper", "7e2", "7e2", "7e2", 0},
               {"TxtOper", "1234567", "12345", "12345", 0},
               {"TxtOper", "12\n3", std::nullopt, "", 0},
               {"TxtOper", "12\n", std::nullopt, "12", 0},
               {"TxtOper", "12\r\n", std::nullopt, "12", 0},
               {"TxtOper", "1" + sillaba + "2", "12", "", 0},
               {"TxtOper", "12345\t", std::nullopt, "12345", 0},
               {"Txtda1", "1\t2", std::nullopt, "", 0},
               {"Txta1", "7\r\n", std::nullopt, "7", 0},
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
      Immetti(gr1, via, "\tb");
      EXPECT_EQ(grup->text() + "|" + oper->text() + "|" + gr1->text(), "A|123|");
    }
    Immetti(gr1, via, "b");
    EXPECT_EQ(grup->text() + "|" + oper->text() + "|" + gr1->text(), "||B");
  }
  f.close();
}

}  // namespace
}  // namespace test
