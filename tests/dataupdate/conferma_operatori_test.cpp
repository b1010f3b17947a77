// The confirmation window of the register download lists the operators as the operator loaders
// will read them, on lines the server can send with a stray blank, a "#" inside a name or a field
// left open.
#include <gtest/gtest.h>

#include <QListWidget>

#include "dataupdate/frm_conferma.h"
#include "support/installazione.h"

namespace {

class ConfermaOperatori : public test::InstallazioneTest {};

TEST_F(ConfermaOperatori, ListsTheFieldsTheLoaderReads) {
  home.write("Oper.tx1",
             "#C#,#45#,#ENTE NORMALE#,#ST#,#CF45#\r\n"
             // The blank before the code's "#": the loader reads an empty code (its load then fails).
             "#A#, #101#,#ENTE SPAZIO#,#PR#,#CF101#\r\n"
             // A "#" in the name: the loader reads "ENT" as the fiscal code.
             "#A#,#102#,#ENTE #1 DI PROVA#,#ENT#,#CF102#\r\n"
             "\r\n"
             // No closing "#": the loader refuses the line after splitting it.
             "#C#,#46#,#SENZA CHIUSURA\r\n");
  frmConferma conferma;
  const auto* lista = conferma.findChild<QListWidget*>("Lista");
  ASSERT_NE(lista, nullptr);
  QStringList voci;
  for (int i = 0; i < lista->count(); ++i) voci << lista->item(i)->text();
  EXPECT_EQ(voci, QStringList({"C45       CF45   ENTE NORMALE", "A         PR   1", "A102      ENT   ENTE ",
                                "C46          SENZA CHIUSURA"}));
}

}  // namespace
