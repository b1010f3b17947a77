// The course texts take only characters of the code page, which the transmission file carries:
// anything else, typed, pasted (paste key or middle button) or dropped, is refused with a beep, in
// the course window's boxes (the delegation boxes too, where a typed key opens the editor) and in
// the descriptive-text editor.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "controls/dunbox/dunbox.h"
#include "controls/typing.h"
#include "corsi_fixture.h"
#include "courses/finestra/frm_testo.h"
#include "courses/finestra/parametri_testo.h"

namespace test {
namespace {

using TestiCorso = CorsiFixture;

// A character outside the code page is refused with a beep: typed, it alone; pasted, dropped or
// composed, the whole text that holds it.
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
  composeText(quali, QString::fromUtf8("ΩMEGA"));
  dropText(quali, QString::fromUtf8("ΩMEGA"));
  pasteKeys(quali, QString::fromUtf8("ECONOMIA È FINANZA"));
  EXPECT_EQ(f->Valori().txtQuali, QString::fromUtf8("LAUREA ECONOMIA È FINANZA"));
  EXPECT_EQ(ui->callsOf("beep").size(), 4);
}

// A refused key or paste in a delegation box opens no editor, and a drop is not taken; the box keeps
// its text.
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
  dropText(box, QString::fromUtf8("ΩMEGA"));
  typeKeys(box, QString::fromUtf8("Ω"));
  pasteKeys(box, QString::fromUtf8("\xF0\x9F\x98\x80"));
  EXPECT_EQ(box->toPlainText(), "DESCRIZIONE");
  EXPECT_EQ(ui->callsOf("beep").size(), 2);
}

TEST_F(TestiCorso, TheDescriptiveTextEditorTakesOnlyCharactersOfTheCodePage) {
  FrmTesto d({"", 0, "TITOLO", 5, kModoScrittura});
  Attiva(d);
  QWidget* box = Controllo<Dunbox>(d, "txtTesto")->findChild<QWidget*>("TxtM");
  typeKeys(box, QString::fromUtf8("docenza Ω"));
  pasteKeys(box, QString::fromUtf8("\xE2\x80\x9Cin aula\xE2\x80\x9D \xE2\x86\x92 laboratorio"));
  pasteKeys(box, QString::fromUtf8("\xE2\x80\x9Cin aula\xE2\x80\x9D"));
  Clicca(d, "cmdConfTesto");
  EXPECT_EQ(d.Confermato(), QString::fromUtf8("DOCENZA “in aula”"));
  EXPECT_EQ(ui->callsOf("beep").size(), 2);
}

}  // namespace
}  // namespace test
