// Every route by which the user brings text into the site editor's boxes goes through the box's
// rule: the CAP, telephone and fax take what KeyNumerico takes, the reference persons capitals.
#include <QHash>
#include <QLineEdit>

#include "sedi_fixture.h"
#include "sites/finestre/componen.h"
#include "support/clic.h"
#include "support/vie_testo.h"

namespace test {
namespace {

class VieTestoSedeTest : public SediProva {};

TEST_F(VieTestoSedeTest, EveryRouteIntoABoxGoesThroughItsRule) {
  apri();
  Componen f;
  f.show();
  const QString sillaba = QString::fromUtf8("\u00ad");  // a soft hyphen
  // The disk button stores the first component where it is; a component needs its reference person.
  Controllo<QLineEdit>(f, "txtRiferimento")->setText("BIANCHI");
  const Salvataggio salva{[&] { Clicca(f, "cmdSalva"); },
                          [&](const char* casella) {
                            const QHash<QString, QString> colonne = {
                                {"txtCap", "Cap"}, {"txtTel", "Tel"}, {"txtFax", "Fax"}, {"txtRiferimento", "Riferimento"}};
                            return valore(QString("SELECT %1 FROM CorsiCompo WHERE Operatore = 123 AND Componente = 1")
                                              .arg(colonne.value(casella)))
                                .toString();
                          }};
  ProvaVie(f, *ui,
           {
               {"txtCap", "-100", "100", "", 1},
               {"txtCap", "001000", "00100", "", 0, 0, std::nullopt, Rifiuto::Lungo},  // no room for the whole number
               {"txtCap", "00100\n", std::nullopt, "00100", 0, 0, "00100"},  // a spreadsheet's cell
               {"txtCap", "00100\r\n", std::nullopt, "00100", 0, 0, "00100"},
               {"txtCap", "\r\n00100\n\n", std::nullopt, "00100", 0, 0, "00100"},  // line breaks around a number
               {"txtCap", "00\n100", std::nullopt, "", 0},
               {"txtCap", " 00100 ", "00100", "00100", 2, 0, "00100"},
               // An amount is no number of the box: it says so, not that a number is too long.
               {"txtCap", "1.234,50", "1,234", "", 0, 0, std::nullopt, Rifiuto::Lungo},
               {"txtCap", "40.000,00", "40,00", "", 0, 0, std::nullopt, Rifiuto::Lungo},
               {"txtCap", "001" + sillaba + "00", "00100", "", 0},
               {"txtTel", "06.123", "06,123", "06,123", 0, 0, "06,123"},
               {"txtTel", "+39 06", "3906", "", 2},
               {"txtTel", "06123\r\n", std::nullopt, "06123", 0, 0, "06123"},
               {"txtFax", QString::fromUtf8("0\uFF16"), "0", "", 1},
               {"txtRiferimento", QString::fromUtf8("verdi \u00e0nna"), QString::fromUtf8("VERDI \u00c0NNA"),
                QString::fromUtf8("VERDI \u00c0NNA"), 0, 0, QString::fromUtf8("VERDI \u00c0NNA")},
               {"txtRiferimento", "VERDI\tANNA", std::nullopt, "", 0},
               {"txtRiferimento", "verdi\n", std::nullopt, "VERDI", 0, 0, "VERDI"},
               {"txtRiferimento", "verdi\r\n", std::nullopt, "VERDI", 0, 0, "VERDI"},
               {"txtRiferimento", "ver" + sillaba + "di", "VERDI", "", 0},
               {"txtRiferimento", QString(30, 'v') + "\t", std::nullopt, QString(30, 'V'), 0, 0, QString(30, 'V')},
           },
           &salva);
}

}  // namespace
}  // namespace test
