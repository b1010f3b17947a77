// The course texts take only characters of the code page, which the transmission file carries:
// anything else, typed or pasted, is refused with a beep, in the course window's boxes (the
// delegation boxes too, where a typed key opens the editor) and in the descriptive-text editor.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "controls/dunbox/dunbox.h"
#include "controls/typing.h"
#include "corsi_fixture.h"
#include "courses/frm_testo.h"
#include "courses/parametri_testo.h"

namespace test {
namespace {

using TestiCorso = CorsiFixture;

TEST_F(TestiCorso, TheQualificationTakesOnlyCharactersOfTheCodePage) {
  fx->corso(1, 2, "0001");
  apri();
  sede(2);
  auto f = finestraProgramma();
  auto* quali = Controllo<QLineEdit>(*f, "txtQuali");
  quali->setFocus();
  quali->selectAll();
  typeKeys(quali, QString::fromUtf8("LAUREA Ω"));
  pasteKeys(quali, QString::fromUtf8("IN \xF0\x9F\x98\x80"));
  pasteKeys(quali, QString::fromUtf8("IN ECONOMIA È FINANZA"));
  EXPECT_EQ(f->Valori().txtQuali, QString::fromUtf8("LAUREA IN ECONOMIA È FINANZA"));
  EXPECT_EQ(ui->callsOf("beep").size(), 2);
}

// A refused key in a delegation box opens no editor; the box keeps its text.
TEST_F(TestiCorso, ADelegationBoxRefusesTheKeyBeforeTheEditorOpens) {
  fx->corso(1, 2, "0001");
  fx->esegui("UPDATE CorsiProp SET Delega = 'S', DelegaDescrizione = 'DESCRIZIONE'");
  apri();
  sede(2);
  auto f = finestraProgramma();
  Controllo<QTabWidget>(*f, "SSTab1")->setCurrentIndex(11);
  auto* box = Controllo<QPlainTextEdit>(*f, "txtDelegaDescrizione");
  ASSERT_TRUE(box->isEnabled());
  box->setFocus();
  typeKeys(box, QString::fromUtf8("Ω"));
  pasteKeys(box, QString::fromUtf8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(box->toPlainText(), "DESCRIZIONE");
  EXPECT_EQ(ui->callsOf("beep").size(), 2);
  // Raised as by any key that changes nothing; the next test must not find it so.
  EXPECT_TRUE(gTastoPremuto);
  gTastoPremuto = false;
}

TEST_F(TestiCorso, TheDescriptiveTextEditorTakesOnlyCharactersOfTheCodePage) {
  gTestoEditor = "";
  gPosizioneTesto = 0;
  gTitoloTesto = "TITOLO";
  gMaxRigheTesto = 5;
  gModoTesto = kModoScrittura;
  FrmTesto d;
  Attiva(d);
  QWidget* box = Controllo<Dunbox>(d, "txtTesto")->findChild<QWidget*>("TxtM");
  typeKeys(box, QString::fromUtf8("docenza Ω"));
  pasteKeys(box, QString::fromUtf8("\xE2\x80\x9Cin aula\xE2\x80\x9D \xE2\x86\x92 laboratorio"));
  pasteKeys(box, QString::fromUtf8("\xE2\x80\x9Cin aula\xE2\x80\x9D"));
  Clicca(d, "cmdConfTesto");
  EXPECT_EQ(gTestoEditor, QString::fromUtf8("DOCENZA “in aula”"));
  EXPECT_EQ(ui->callsOf("beep").size(), 2);
}

}  // namespace
}  // namespace test
