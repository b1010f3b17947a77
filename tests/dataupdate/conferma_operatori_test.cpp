// The confirmation window of the register download lists the operators as the operator loaders
// will read them, on lines the server can send with a stray blank, a "#" inside a name or a field
// left open.
#include <gtest/gtest.h>

#include <QListWidget>

#include "dataupdate/frm_conferma.h"
#include "support/installazione.h"

namespace {

class ConfermaOperatori : public test::InstallazioneTest {
 protected:
  // The list of a confirmation window opened on the program folder as it stands.
  static QStringList Voci() {
    frmConferma conferma;
    const auto* lista = conferma.findChild<QListWidget*>("Lista");
    EXPECT_NE(lista, nullptr);
    QStringList voci;
    for (int i = 0; lista && i < lista->count(); ++i) voci << lista->item(i)->text();
    return voci;
  }
};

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
  EXPECT_EQ(Voci(), QStringList({"C45       CF45   ENTE NORMALE", "A         PR   1", "A102      ENT   ENTE ",
                                  "C46          SENZA CHIUSURA"}));
}

// A name of up to 42 characters is shown whole; a longer one is cut to 42 and "...".
TEST_F(ConfermaOperatori, NamesOfUpTo42CharactersShowWhole) {
  const QString nome41 = QString(40, 'B') + 'Z', nome42 = QString(41, 'C') + 'Y', nome43 = QString(42, 'D') + 'X';
  home.write("oper.tx1", ("#A#,#41#,#" + nome41 + "#,##,#CF41#\r\n#A#,#42#,#" + nome42 + "#,##,#CF42#\r\n#C#,#43#,#" +
                          nome43 + "#,##,#CF43#\r\n")
                             .toLatin1());
  EXPECT_EQ(Voci(), QStringList({"A41       CF41   " + nome41, "A42       CF42   " + nome42,
                                  "C43       CF43   " + nome43.left(42) + "..."}));
}

}  // namespace
