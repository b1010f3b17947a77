// A number box of the course window judges a text that arrives whole (pasted, dropped, brought by
// the middle button or an input method) by the rule typing the same characters into the entered
// box follows: it counts the characters the clerk brings, never the editing form with its ",00",
// and says the reason that holds: "Numero troppo lungo" for characters the box takes that do not
// fit, "Carattere non numerico" only for one it does not take, however long the text. Taken whole
// or refused whole; once the box is left it shows the amount, and Salva stores what it shows.
#include <QLineEdit>
#include <QTest>

#include "corsi_fixture.h"
#include "controls/typing.h"
#include "platform/ui/regola_casella.h"
#include "support/vie_testo.h"

namespace test {
namespace {

// Where the text goes.
enum class Dove {
  Mostrato,   // a cost box that shows its amount, not entered: over the whole of it
  Accanto,    // the box entered and holding a typed text, the caret after it
  Selezione,  // the same with its first character selected
  Vuoto,      // the box entered and emptied
};

// What the box holds before the text comes: typed after entering the box (and left, for a shown
// amount), what the entered box shows, what leaving it shows and what Salva stores of it.
struct Tenuto {
  Dove dove;
  const char* battuto;
  const char* entrato;
  const char* lasciato;
  const char* salvato;
};

// What a route leaves: the box as the route leaves it, once left, and what Salva stores.
struct Esito {
  QString mostrato;
  QString lasciato;
  QString salvato;
};

struct Riga {
  const char* casella;
  Tenuto tenuto;
  QString testo;
  std::optional<Esito> intero;         // the text arrived whole; none for a text refused whole
  Rifiuto rifiuto = Rifiuto::Lungo;    // what a text refused whole says
  std::optional<Esito> digitato = {};  // typed key by key after entering the box; none: as `intero`
  int tasti = 0;                       // "Carattere non numerico" boxes typing shows
  bool battibile = true;               // false for a text typing cannot bring (a line end is a key)
};

class GiudizioNumeroTest : public CorsiFixture {
 protected:
  QString memorizzato(const char* casella) {
    const QString colonna = QString(casella).remove("txt").remove("(0)");
    return valore(QString("SELECT %1 FROM CorsiProp JOIN CorsiPropSpese USING (NumDoma, GrupOpe, Operatore, "
                          "SedeInteressata, Corso, Accorp) WHERE NumDoma = 1 AND Corso = '0001'")
                      .arg(colonna))
        .toString();
  }
};

// Enters the box as the user does, the whole text selected, as entering a cost box leaves it.
void Entra(QLineEdit* box) {
  box->setFocus();
  QCoreApplication::processEvents();
  box->selectAll();
}

TEST_F(GiudizioNumeroTest, EveryRouteJudgesANumberAsTypingItAndSaysTheReasonThatHolds) {
  fx->corso(1, 2, "0001");
  // Ceilings and a year's total (tutoring) with room for every amount the boxes take.
  fx->esegui("UPDATE MassimaliPar SET ParA1 = 99999999, ParB = 99999999999, MaxOre = 99999");
  fx->esegui("UPDATE AzioneMassimali SET SpesaAnnMax = 1e13");
  fx->esegui("UPDATE CorsiPropSpese SET Param75 = 9999999, NumOre75 = 99999");
  apri();
  sede(2);
  auto f = finestraProgramma();

  const Tenuto rata{Dove::Mostrato, "150", "150,00", "150,00", "150"};
  const Tenuto spese{Dove::Mostrato, "1000", "1000,00", "1.000,00", "1000"};
  const Tenuto dodici{Dove::Accanto, "12", "12", "12,00", "12"};
  const Tenuto primo{Dove::Selezione, "12", "12", "12,00", "12"};
  const Tenuto vuoto{Dove::Vuoto, "", "", "0,00", "0"};
  const Tenuto credito{Dove::Accanto, "1", "1", "1", "1"};
  const Tenuto ore{Dove::Accanto, "12", "12", "12", "12"};
  const QString nove309(309, '9'), nove400(400, '9');
  const Riga righe[] = {
      // Over a shown amount the characters brought count, as typed after entering the box.
      {"txtParam221(0)", rata, "12345", Esito{"12345", "12.345,00", "12345"}},
      {"txtParam221(0)", rata, "1234567", Esito{"1234567", "1.234.567,00", "1234567"}},
      {"txtParam221(0)", rata, "12345,6", Esito{"12345,6", "12.345,60", "12345.6"}},
      {"txtParam221(0)", rata, "12345678", std::nullopt, Rifiuto::Lungo, Esito{"1234567", "1.234.567,00", "1234567"}},
      {"txtParam202(0)", spese, "12345678", Esito{"12345678", "12.345.678,00", "12345678"}},
      {"txtParam202(0)", vuoto, "12345678", Esito{"12345678", "12.345.678,00", "12345678"}},
      // The thousands points of an amount as the window shows it are no characters of it.
      {"txtParam221(0)", rata, "1.234,5", Esito{"1234,5", "1.234,50", "1234.5"}, Rifiuto::Lungo,
       Esito{"1,2345", "1,23", "1.23"}, 1},
      // A spreadsheet's cell: the line end that ends it is no part of it.
      {"txtParam221(0)", rata, "12345\r\n", Esito{"12345", "12.345,00", "12345"}, Rifiuto::Lungo, {}, 0, false},
      {"txtParam221(0)", rata, "1234,5\n", Esito{"1234,5", "1.234,50", "1234.5"}, Rifiuto::Lungo, {}, 0, false},
      // Beside the entered text, characters the box takes that do not fit are a number too long.
      {"txtParam202(0)", dodici, "9999999,999", std::nullopt, Rifiuto::Lungo,
       Esito{"129999999,", "129.999.999,00", "129999999"}},
      {"txtParam221(0)", dodici, "9999999,999", std::nullopt, Rifiuto::Lungo, Esito{"1299999", "1.299.999,00", "1299999"}},
      {"txtParam221(0)", dodici, "999,5", Esito{"12999,5", "12.999,50", "12999.5"}},
      {"txtNumCFU", credito, "1,5", std::nullopt, Rifiuto::Lungo, Esito{"11,", "11,", "11"}},
      {"txtNumCFU", credito, "12", Esito{"112", "112", "112"}},
      // However many digits, never a character that is no digit.
      {"txtParam202(0)", spese, nove309, std::nullopt, Rifiuto::Lungo,
       Esito{"9999999999", "9.999.999.999,00", "9999999999"}},
      {"txtParam202(0)", spese, nove400, std::nullopt, Rifiuto::Lungo,
       Esito{"9999999999", "9.999.999.999,00", "9999999999"}},
      {"txtParam202(0)", vuoto, nove309, std::nullopt, Rifiuto::Lungo, Esito{"9999999999", "9.999.999.999,00", "9999999999"}},
      {"txtParam202(0)", dodici, nove400, std::nullopt, Rifiuto::Lungo,
       Esito{"1299999999", "1.299.999.999,00", "1299999999"}},
      // A character the box does not take says so, however long the text.
      {"txtParam202(0)", spese, "1a" + nove400, std::nullopt, Rifiuto::Carattere,
       Esito{"1999999999", "1.999.999.999,00", "1999999999"}, 1},
      {"txtParam202(0)", spese, "-5", std::nullopt, Rifiuto::Carattere, Esito{"5", "5,00", "5"}, 1},
      {"txtParam221(0)", rata, "1.5", std::nullopt, Rifiuto::Carattere, Esito{"1,5", "1,50", "1.5"}},
      // A whole number: the comma is a character it does not take.
      {"txtNumOre221(0)", ore, "1,5", std::nullopt, Rifiuto::Carattere, Esito{"1215", "1215", "1215"}, 1},
      {"txtNumOre221(0)", ore, "1234567,5", std::nullopt, Rifiuto::Carattere, Esito{"12123", "12123", "12123"}, 1},
      {"txtNumOre221(0)", ore, "1234", std::nullopt, Rifiuto::Lungo, Esito{"12123", "12123", "12123"}},
      {"txtNumOre221(0)", ore, "999", Esito{"12999", "12999", "12999"}},
      // Over a selection, what stays of the box is counted with the text.
      {"txtParam221(0)", primo, "12345", Esito{"123452", "123.452,00", "123452"}},
      {"txtParam221(0)", primo, "1234567", std::nullopt, Rifiuto::Lungo, Esito{"1234562", "1.234.562,00", "1234562"}},
  };
  for (const Riga& r : righe) {
    auto* box = test::Controllo<QLineEdit>(*f, r.casella);
    ASSERT_NE(box, nullptr);
    MostraScheda(box);
    const QString caricato = box->text();
    // Where the focus goes when the box is left: another control of its tab.
    auto* altra = test::Controllo<QWidget>(*f, qstrcmp(r.casella, "txtNumCFU") == 0 ? "cmbOra" : "txtNumOre75(0)");
    for (Via via : TutteLeVie()) {
      const bool digitato = via == Via::Tasti;
      const bool fuori = via == Via::Rilascio || via == Via::Centrale;  // brought by the mouse
      if (!ViaDisponibile(via) || (digitato && !r.battibile) || (fuori && r.tenuto.dove == Dove::Selezione)) continue;
      SCOPED_TRACE(QString("%1 <- \"%2\" %3").arg(r.casella, r.testo.left(20), NomeVia(via)).toStdString());
      // Offscreen, a context menu that closed leaves no window active.
      if (!f->isActiveWindow()) Attiva(*f);
      // The box as the clerk left it, or entered and holding what the clerk typed.
      Entra(box);
      typeKeys(box, *r.tenuto.battuto ? QString(r.tenuto.battuto) : QStringLiteral("\b"));
      if (r.tenuto.dove == Dove::Mostrato) {
        altra->setFocus();
        ASSERT_EQ(box->text(), r.tenuto.lasciato);
        if (!fuori) Entra(box);
      } else if (r.tenuto.dove == Dove::Selezione) {
        SelezionaIlPrimo(box);
      }
      const QString prima = Stato(box);
      const std::optional<Esito> esito = digitato && r.digitato ? r.digitato : r.intero;
      const int messaggi = digitato ? r.tasti : esito ? 0 : 1;
      const Rifiuto rifiuto = digitato ? Rifiuto::Carattere : r.rifiuto;
      const auto chiamate = ui->calls().size();
      const qsizetype beep = ui->callsOf("beep").size();
      for (int i = 0; i < messaggi; ++i) ui->expectMessage(ui::vbOK, TestoDi(rifiuto));
      Immetti(box, via, r.testo);
      Avvisi(*ui, chiamate, beep, messaggi, messaggi, rifiuto);
      // Refused whole, the box is as it was; the middle button has entered a shown amount.
      if (!esito && via == Via::Centrale && r.tenuto.dove == Dove::Mostrato) EXPECT_EQ(box->text(), r.tenuto.entrato);
      else if (!esito) EXPECT_EQ(Stato(box), prima) << "refused whole: the box as it was";
      // A drop onto a shown amount leaves the box not entered: it shows the amount as left.
      else if (via == Via::Rilascio && r.tenuto.dove == Dove::Mostrato) EXPECT_EQ(box->text(), esito->lasciato);
      else EXPECT_EQ(box->text(), esito->mostrato);
      altra->setFocus();
      EXPECT_EQ(box->text(), esito ? esito->lasciato : QString(r.tenuto.lasciato)) << "once left";
      test::Clicca(*f, "cmdSalva");
      EXPECT_EQ(ui->pending(), 0);
      ui->clear();
      EXPECT_EQ(memorizzato(r.casella), esito ? esito->salvato : QString(r.tenuto.salvato)) << "stored";
    }
    // The box as loaded, for the next row.
    ui::ScriviCasella(box, caricato);
  }
}

}  // namespace
}  // namespace test
