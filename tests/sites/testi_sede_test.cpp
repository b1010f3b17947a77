// The site editor's text boxes take only characters of the code page, which the transmission file
// carries: anything else, typed or pasted, is refused with a beep, and the site is saved as shown.
#include <QLineEdit>

#include "controls/typing.h"
#include "sedi_fixture.h"
#include "sites/finestre/componen.h"
#include "support/clic.h"

namespace test {
namespace {

using TestiSede = SediProva;

QLineEdit* Svuotata(QWidget& f, const char* nome) {
  auto* box = Controllo<QLineEdit>(f, nome);
  box->setFocus();
  box->selectAll();
  typeKeys(box, QStringLiteral("\b"));
  return box;
}

TEST_F(TestiSede, CharactersTheFilesCannotCarryAreRefused) {
  apri();
  Componen f;
  f.show();
  // Typed through the box's capitals filter, and pasted.
  QLineEdit* riferimento = Svuotata(f, "txtRiferimento");
  typeKeys(riferimento, QString::fromUtf8("rossi Ω"));
  pasteKeys(riferimento, QString::fromUtf8("\xF0\x9F\x98\x80 ANNA"));
  pasteKeys(riferimento, QString::fromUtf8("ANNA MARIA D\xE2\x80\x99" "ANGELO"));
  EXPECT_EQ(riferimento->text(), QString::fromUtf8("ROSSI ANNA MARIA D’ANGELO"));
  QLineEdit* posta = Svuotata(f, "txtPostaElettronica");
  pasteKeys(posta, QString::fromUtf8("segreteria@ente\xE2\x84\xA6.it"));
  typeKeys(posta, QStringLiteral("segreteria@ente.it"));
  EXPECT_EQ(ui->callsOf("beep").size(), 3);

  Clicca(f, "cmdSalva");
  EXPECT_EQ(CorsiDB.scalar("SELECT Riferimento || '|' || Email FROM CorsiCompo WHERE Operatore = 123 AND "
                           "Componente = 1").toString(),
            QString::fromUtf8("ROSSI ANNA MARIA D’ANGELO|segreteria@ente.it"));
}

// A stored text is shown whole, whatever it holds, and the box still takes what the user types.
TEST_F(TestiSede, AStoredTextIsShownAsItIsAndStaysEditable) {
  fx->esegui("UPDATE CorsiCompo SET Riferimento = ? WHERE Operatore = 123 AND Componente = 1", {QString::fromUtf8("ΩMEGA")});
  apri();
  Componen f;
  f.show();
  auto* riferimento = Controllo<QLineEdit>(f, "txtRiferimento");
  EXPECT_EQ(riferimento->text(), QString::fromUtf8("ΩMEGA"));
  riferimento->setFocus();
  riferimento->end(false);
  typeKeys(riferimento, QStringLiteral(" srl"));
  EXPECT_EQ(riferimento->text(), QString::fromUtf8("ΩMEGA SRL"));
  EXPECT_TRUE(ui->callsOf("beep").isEmpty());
}

}  // namespace
}  // namespace test
