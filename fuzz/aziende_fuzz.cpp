// The company file Operatori.txt of any content, as a company download leaves it: the download
// check against the companies asked for, then, when the file holds a company line, the update that
// loads it into the table Operatori. The check writes nothing in the database and logs only
// companies asked for; a refused file (the program ends after its message) leaves every table as
// it was, a file loaded changes only Operatori. Input: the file, NUL, the companies asked for, one
// a line: the group's letter, then the code.
#include <QFile>

#include "dataupdate/aggiorna_base_dati.h"
#include "installazione_fuzz.h"
#include "operator/controlla_scarico.h"
#include "platform/text/cp1252.h"
#include "platform/text/line_io.h"
#include "platform/ui/program_end.h"
#include "shared/pacchetto_testo.h"

namespace {

// The main window of a SERVER installation.
class MainServer : public FinestraAttesa {
 public:
  QString caption() const override { return QStringLiteral("VESTRAMIL ***SERVER***"); }
  void mostraAttesa(const QString&) override {}
  void nascondiAttesa() override {}
  void ridisegna() override {}
  void impostaEtichetta(const QString&, const QString&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::installazione(fuzz::BaseDati::Registro);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::nuovoInput();
  const QByteArray tutto = fuzz::bytes(data, size);
  const qsizetype fine = tutto.indexOf('\0');
  const QByteArray file = tutto.left(fine < 0 ? tutto.size() : fine);
  // Items of the company list: never a line break in them.
  QStringList richieste;
  if (fine >= 0)
    for (const QByteArray& riga : tutto.mid(fine + 1).replace('\r', '\n').split('\n'))
      if (!riga.isEmpty()) richieste << VoceOperatore(txt::decode1252(riga.left(1)), txt::decode1252(riga.mid(1)));
  fuzz::scrivi(QStringLiteral("Operatori.txt"), file);

  ControllaScarico(richieste);
  fuzz::verifica(fuzz::cambiate(fuzz::impronteIniziali(), fuzz::impronte()).isEmpty(),
                 "the download check writes nothing in the database");
  for (const QByteArray& riga : txt::splitRawLines(fuzz::leggi(fuzz::percorso(QStringLiteral("Scarico.log")))))
    if (riga.startsWith("Azienda: "))
      fuzz::verifica(richieste.contains(txt::decode1252(riga.mid(9))), "the log names only companies asked for");

  if (txt::splitRawLines(file).size() < 2) return 0;
  fuzz::scrivi(QStringLiteral("Aggiorna.tab"), "Aggiornamento Aziende\r\n");
  MainServer main;
  bool rifiutato = false;
  try {
    AggiornaBaseDati(main);
  } catch (const ui::ProgramEnd&) {
    rifiutato = true;
  }
  for (const QString& tabella : fuzz::cambiate(fuzz::impronteIniziali(), fuzz::impronte())) {
    fuzz::verifica(!rifiutato, "a refused company file leaves every table as it was");
    fuzz::verifica(tabella == QLatin1String("Operatori"), "a company file changes only Operatori");
  }
  return 0;
}
