// Each download stopped before each of its steps in the program folder, then the program's next
// start: the folder holds the whole older set or the whole new one, never part of each, the start's
// table load loads that set alone, and nothing is left behind. And each flush of the download made
// to fail: a download that says it failed leaves the older set. Both through guasti_preload and the
// program scarico_interrotto (see them): each download runs in a child process against the fake
// region server there, killed by the library at the step chosen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

#include "support/fake_region_server.h"
#include "support/installazione.h"

namespace {

using test::FakeRegionServer;
using Cartella = QMap<QString, QByteArray>;  // a program folder's files of a set: name, content

// The installation's own files, which no download touches.
const QStringList kInstallazione = {"VESTRAMIL.INI", "VESTRAMIL.mdb", "VESTRAMIL.mdb.lck", "VESTRAMIL.html",
                                    "VESTRAMIL.key", "CA_ROOT.DER"};

struct Caso {
  const char* tipo;      // the download: tabelle, registro, aziende
  QByteArray risposta;   // the server's reply
  Cartella vecchi;       // the set the folder holds before it
  Cartella nuovi;        // the set once it is done
  QStringList righeVecchie, righeNuove;  // the start's table rows after each
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.tipo; }

// Where the folders go: a memory file system where the machine has one, since the steps are
// counted and broken here, not the disk's speed (each download flushes a dozen times).
QString Radice() {
  const QFileInfo memoria(QStringLiteral("/dev/shm"));
  return memoria.isDir() && memoria.isWritable() ? memoria.filePath() + QStringLiteral("/interruzioni-XXXXXX")
                                                 : QDir::tempPath() + QStringLiteral("/interruzioni-XXXXXX");
}

// One program folder of an installation holding the older set.
class Installazione {
 public:
  explicit Installazione(const Caso& caso) : dir_(Radice()) {
    QDir(dir_.path()).mkdir("programma");
    cartella_ = QFileInfo(dir_.filePath("programma")).canonicalFilePath();
    test::DatabaseVuoto(file("VESTRAMIL.mdb"));
    scrivi("VESTRAMIL.INI", "[Installazione]\r\nTipo=Multiutenza\r\nVersione=SERVER\r\nPROVIDER=SQLCipher\r\n"
                            "[BaseDati]\r\nDatabase=" + file("VESTRAMIL.mdb").toUtf8() +
                                "\r\nNFileDB=VESTRAMIL.mdb\r\n[Help]\r\nFILEHELP=VESTRAMIL.html\r\n[CONNESSIONE]\r\n");
    scrivi("VESTRAMIL.html", "<html><body></body></html>");
    for (auto it = caso.vecchi.cbegin(); it != caso.vecchi.cend(); ++it) scrivi(it.key(), it.value());
  }
  QString file(const QString& nome) const { return cartella_ + u'/' + nome; }
  // Beside the program folder: the per-user values.
  QString configurazione() const { return dir_.filePath("config"); }
  const QString& percorso() const { return cartella_; }
  void scrivi(const QString& nome, const QByteArray& byte) const {
    QFile f(file(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(byte);
  }
  // Every entry of the folder but the installation's own: files with their content, folders as
  // "<name>/".
  Cartella contenuto() const {
    Cartella c;
    for (const QFileInfo& v : QDir(cartella_).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                             QDir::NoDotAndDotDot)) {
      if (kInstallazione.contains(v.fileName())) continue;
      QFile f(v.filePath());
      if (v.isDir()) c.insert(v.fileName() + u'/', {});
      else if (f.open(QIODevice::ReadOnly)) c.insert(v.fileName(), f.readAll());
    }
    return c;
  }

 private:
  QTemporaryDir dir_;
  QString cartella_;
};

// What a process printed: the lines that start with a prefix, without it.
QStringList Righe(const QString& uscita, const QString& inizio) {
  QStringList r;
  for (const QString& riga : uscita.split(u'\n'))
    if (riga.startsWith(inizio)) r << riga.mid(inizio.size());
  return r;
}

QProcessEnvironment Ambiente(const Installazione& cartella, long passo, const QString& modo) {
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("VESTRAMIL_HOME", cartella.percorso());
  ambiente.insert("XDG_CONFIG_HOME", cartella.configurazione());
  ambiente.insert("QT_QPA_PLATFORM", "offscreen");
  ambiente.insert("LD_PRELOAD", GUASTI_PRELOAD);
  ambiente.insert("GUASTI_CARTELLA", cartella.percorso());
  ambiente.insert("GUASTI_PASSO", QString::number(passo));
  ambiente.insert("GUASTI_MODO", modo);
  return ambiente;
}

struct Scarico {
  bool ucciso = false;
  int codice = -1;
  QString uscita;
  QString errori;
};

// The download in each folder, as many at a time as the machine runs, the library acting at
// passi[i] in modo.
std::vector<Scarico> Scarica(const std::vector<const Installazione*>& cartelle, const QStringList& argomenti,
                             const std::vector<long>& passi, const QString& modo) {
  std::vector<Scarico> esiti(cartelle.size());
  const size_t insieme = size_t(std::max(2, QThread::idealThreadCount()));
  std::vector<std::pair<size_t, std::unique_ptr<QProcess>>> inCorso;
  size_t prossimo = 0;
  while (prossimo < cartelle.size() || !inCorso.empty()) {
    while (prossimo < cartelle.size() && inCorso.size() < insieme) {
      auto p = std::make_unique<QProcess>();
      p->setProcessEnvironment(Ambiente(*cartelle[prossimo], passi[prossimo], modo));
      p->start(SCARICO_INTERROTTO, argomenti);
      inCorso.emplace_back(prossimo++, std::move(p));
    }
    for (auto it = inCorso.begin(); it != inCorso.end();) {
      QProcess& p = *it->second;
      if (p.state() != QProcess::NotRunning && !p.waitForFinished(2)) {
        ++it;
        continue;
      }
      esiti[it->first] = {p.exitStatus() == QProcess::CrashExit, p.exitCode(),
                          QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
      it = inCorso.erase(it);
    }
  }
  return esiti;
}

// The next start in one folder: what the folder held once the start had removed its leftovers,
// the table rows after its table load, its boxes.
struct Avvio {
  Cartella vista;
  QStringList righe;
  QStringList messaggi;
};

// The next start in each folder, one process for several of them.
std::vector<Avvio> Avvia(const std::vector<const Installazione*>& cartelle) {
  std::vector<Avvio> avvii(cartelle.size());
  const size_t processi = size_t(std::max(2, QThread::idealThreadCount()));
  const size_t perProcesso = (cartelle.size() + processi - 1) / processi;
  std::vector<std::unique_ptr<QProcess>> avviati;
  for (size_t primo = 0; primo < cartelle.size(); primo += perProcesso) {
    QStringList argomenti = {"avvio"};
    for (size_t i = primo; i < std::min(cartelle.size(), primo + perProcesso); ++i)
      argomenti << cartelle[i]->percorso();
    avviati.push_back(std::make_unique<QProcess>());
    avviati.back()->setProcessEnvironment(Ambiente(*cartelle[primo], 0, QString()));
    avviati.back()->start(SCARICO_INTERROTTO, argomenti);
  }
  QString uscita;
  for (auto& p : avviati) {
    EXPECT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    uscita += QString::fromUtf8(p->readAllStandardOutput());
  }
  Avvio* corrente = nullptr;
  for (const QString& riga : uscita.split(u'\n')) {
    if (riga.startsWith(u"avvio ")) {
      corrente = nullptr;
      for (size_t i = 0; i < cartelle.size(); ++i)
        if (cartelle[i]->percorso() == riga.mid(6)) corrente = &avvii[i];
    } else if (!corrente) {
      continue;
    } else if (riga.startsWith(u"file ")) {
      const QString nome = riga.section(u' ', 1, 1);
      if (!kInstallazione.contains(nome))
        corrente->vista.insert(nome, QByteArray::fromBase64(riga.section(u' ', 2).toLatin1()));
    } else if (riga.startsWith(u"cartella ")) {
      corrente->vista.insert(riga.mid(9) + u'/', {});
    } else if (riga.startsWith(u"riga ")) {
      corrente->righe << riga.mid(5);
    } else if (riga.startsWith(u"box: ") || riga.startsWith(u"fine del programma")) {
      corrente->messaggi << riga;
    }
  }
  return avvii;
}

// A set as readable text, for the failures.
std::string Mostra(const Cartella& c) {
  std::string testo;
  for (auto it = c.cbegin(); it != c.cend(); ++it)
    testo += "\n  " + it.key().toStdString() + ": " + QString::fromLatin1(it.value()).toStdString();
  return testo;
}

// One folder holding the older set for each step from 1 to passi, and the steps.
struct Cartelle {
  Cartelle(const Caso& caso, long passi) {
    for (long n = 1; n <= passi; ++n) {
      tutte.push_back(std::make_unique<Installazione>(caso));
      percorsi.push_back(tutte.back().get());
      passo.push_back(n);
    }
  }
  std::vector<std::unique_ptr<Installazione>> tutte;
  std::vector<const Installazione*> percorsi;
  std::vector<long> passo;
};

class Interruzioni : public ::testing::TestWithParam<Caso> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(GUASTI_PRELOAD));
    QFile f(risposte_.filePath("risposta"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().risposta);
  }
  QStringList Download() const { return {GetParam().tipo, risposte_.filePath("risposta")}; }

  QTemporaryDir risposte_;
};

// The download whole, counted: it brings the new set, the start loads it. Then a kill before each
// of its steps: the start finds the older set or the new one whole, loads that one, and leaves
// nothing of the download behind.
TEST_P(Interruzioni, AKillBeforeAnyStepLeavesTheOlderSetOrTheNewOneWhole) {
  const Caso& caso = GetParam();
  Installazione intera(caso);
  const Scarico conta = Scarica({&intera}, Download(), {0}, "uccidi")[0];
  ASSERT_EQ(conta.codice, 0) << conta.errori.toStdString();
  EXPECT_TRUE(Righe(conta.uscita, "box: ").isEmpty()) << conta.uscita.toStdString();
  EXPECT_TRUE(intera.contenuto() == caso.nuovi) << Mostra(intera.contenuto());
  const long passi = Righe(conta.uscita, "passi: ").value(0).toLong();
  ASSERT_GT(passi, 10) << "the library counted no step of the program folder";
  RecordProperty("passi", int(passi));

  const Cartelle cartelle(caso, passi);
  const std::vector<Scarico> uccisi = Scarica(cartelle.percorsi, Download(), cartelle.passo, "uccidi");
  std::vector<const Installazione*> avviate = {&intera};
  avviate.insert(avviate.end(), cartelle.percorsi.begin(), cartelle.percorsi.end());
  const std::vector<Avvio> avvii = Avvia(avviate);
  EXPECT_EQ(avvii[0].righe, caso.righeNuove);
  int vecchi = 0, nuovi = 0;
  for (size_t i = 0; i < cartelle.passo.size(); ++i) {
    SCOPED_TRACE("killed before step " + std::to_string(cartelle.passo[i]));
    EXPECT_TRUE(uccisi[i].ucciso) << uccisi[i].errori.toStdString();
    const Avvio& avvio = avvii[i + 1];
    EXPECT_TRUE(avvio.messaggi.isEmpty()) << avvio.messaggi.join(u'\n').toStdString();
    if (avvio.vista == caso.vecchi) {
      ++vecchi;
      EXPECT_EQ(avvio.righe, caso.righeVecchie);
    } else if (avvio.vista == caso.nuovi) {
      ++nuovi;
      EXPECT_EQ(avvio.righe, caso.righeNuove);
    } else {
      ADD_FAILURE() << "the start found:" << Mostra(avvio.vista) << "\nolder set:" << Mostra(caso.vecchi)
                    << "\nnew set:" << Mostra(caso.nuovi);
    }
  }
  // Kills fall both before and after the set is whole.
  EXPECT_GT(vecchi, 0);
  EXPECT_GT(nuovi, 0);
}

// Each write, then each flush, the download makes in the folder fails in turn (a full disk, a disk
// that cannot keep what it was given): a download that fails says so and leaves the older set as it
// was, one that goes on has put the new set whole. A failed write, or a failed flush of a file's
// content, always fails it. The next start finds nothing left behind and loads the set it finds.
TEST_P(Interruzioni, AFailedWriteOrFlushLeavesTheOlderSetAndSaysSo) {
  const Caso& caso = GetParam();
  for (const char* modo : {"scrittura", "flush"}) {
    SCOPED_TRACE(modo);
    Installazione intera(caso);
    const Scarico conta = Scarica({&intera}, Download(), {0}, modo)[0];
    ASSERT_EQ(conta.codice, 0) << conta.errori.toStdString();
    const long guasti = Righe(conta.uscita, "passi: ").value(0).toLong();
    ASSERT_GT(guasti, 3);

    const Cartelle cartelle(caso, guasti);
    const std::vector<Scarico> esiti = Scarica(cartelle.percorsi, Download(), cartelle.passo, modo);
    std::vector<Cartella> dopo;
    for (const Installazione* c : cartelle.percorsi) dopo.push_back(c->contenuto());
    const std::vector<Avvio> avvii = Avvia(cartelle.percorsi);
    int falliti = 0;
    for (size_t i = 0; i < cartelle.passo.size(); ++i) {
      SCOPED_TRACE(std::to_string(cartelle.passo[i]) + ": " + esiti[i].errori.trimmed().toStdString());
      ASSERT_EQ(esiti[i].codice, 0) << esiti[i].errori.toStdString();
      const bool fallito = !Righe(esiti[i].uscita, "box: ").isEmpty();
      Cartella file = dopo[i];
      // A record the undo could not flush stays for the next look; the start below takes it up.
      for (auto it = file.begin(); it != file.end();) it = it.key().endsWith(u'/') ? file.erase(it) : std::next(it);
      if (fallito) {
        ++falliti;
        EXPECT_TRUE(file == caso.vecchi) << Mostra(file);
      } else {
        EXPECT_TRUE(file == caso.nuovi) << Mostra(file);
        EXPECT_FALSE(esiti[i].errori.contains("scrittura fallita") || esiti[i].errori.contains("flush fallito: file"))
            << "a failed write or flush went unnoticed";
      }
      EXPECT_TRUE(avvii[i].vista == (fallito ? caso.vecchi : caso.nuovi)) << Mostra(avvii[i].vista);
      EXPECT_EQ(avvii[i].righe, fallito ? caso.righeVecchie : caso.righeNuove);
    }
    EXPECT_GT(falliti, 0);
  }
}

QStringList Righe(const QStringList& righe) { return righe; }

INSTANTIATE_TEST_SUITE_P(
    Scarichi, Interruzioni,
    ::testing::Values(
        // Tables: two tables and the flag over an older pair and its flag; one table new to the folder.
        Caso{"tabelle",
             FakeRegionServer::package({{"aggiorna.tab", {"#Aggiornamento#"}},
                                        {"Province.txt", {"#AGGIORNAMENTO#", "#001#,#NUOVA#,#NN#,#21#"}},
                                        {"Orari.txt", {"#AGGIORNAMENTO#", "#5#,#SERALE NUOVO#"}},
                                        {"Regioni.txt", {"#AGGIORNAMENTO#", "#21#,#REGIONE NUOVA#"}}}),
             {{"aggiorna.tab", "vecchio\r\n"},
              {"Province.txt", "#AGGIORNAMENTO#\r\n#001#,#VECCHIA#,#VV#,#21#\r\n"},
              {"Orari.txt", "#AGGIORNAMENTO#\r\n#4#,#SERALE VECCHIO#\r\n"}},
             {{"aggiorna.tab", "#Aggiornamento#\r\n"},
              {"Province.txt", "#AGGIORNAMENTO#\r\n#001#,#NUOVA#,#NN#,#21#\r\n"},
              {"Orari.txt", "#AGGIORNAMENTO#\r\n#5#,#SERALE NUOVO#\r\n"},
              {"Regioni.txt", "#AGGIORNAMENTO#\r\n#21#,#REGIONE NUOVA#\r\n"}},
             Righe({"Province 001|VECCHIA", "Orari 4|SERALE VECCHIO"}),
             Righe({"Province 001|NUOVA", "Orari 5|SERALE NUOVO", "Regioni 21|REGIONE NUOVA"})},
        // Register: over an older set spelt otherwise, one older file the reply does not bring.
        Caso{"registro",
             FakeRegionServer::package({{"oper.tx1", {"#A#,#101#,#ENTE NUOVO#,##,#CF#"}},
                                        {"compo.tx1", {"#A#,#101#,#1#,#SL#,#SEDE NUOVA#"}},
                                        {"sediocc.tx1", {"#901#,#SALA NUOVA#"}},
                                        {"sediutil.tx1", {"#A#,#101#,#1#,#901#"}},
                                        {"corsipre.tx1", {}}}),
             {{"Oper.tx1", "#A#,#7#,#ENTE VECCHIO#,##,#CF7#\r\n"},
              {"compo.tx1", "#A#,#7#,#1#,#SL#,#SEDE VECCHIA#\r\n"},
              {"SediOcc.tx1", "#900#,#SALA VECCHIA#\r\n"},
              {"sediutil.tx1", "#A#,#7#,#1#,#900#\r\n"},
              {"corsipre.tx1", "#1#,#A#,#7#\r\n"},
              {"percmod.tx1", "#2#,#A#,#7#\r\n"}},
             {{"Oper.tx1", "#A#,#101#,#ENTE NUOVO#,##,#CF#\r\n"},
              {"compo.tx1", "#A#,#101#,#1#,#SL#,#SEDE NUOVA#\r\n"},
              {"SediOcc.tx1", "#901#,#SALA NUOVA#\r\n"},
              {"sediutil.tx1", "#A#,#101#,#1#,#901#\r\n"},
              {"corsipre.tx1", ""}},
             {},
             {}},
        // Companies: the company file and the flag that has the start load it, over an older file.
        Caso{"aziende",
             FakeRegionServer::package({{"Operatori.txt", {"#AGGIORNAMENTO#", "#A#,#101#,#AZIENDA NUOVA#",
                                                           "#A#,#102#,#ALTRA AZIENDA#"}}}),
             {{"Operatori.txt", "#AGGIORNAMENTO#\r\n#A#,#7#,#AZIENDA VECCHIA#\r\n"}},
             {{"Operatori.txt", "#AGGIORNAMENTO#\r\n#A#,#101#,#AZIENDA NUOVA#\r\n#A#,#102#,#ALTRA AZIENDA#\r\n"},
              {"Aggiorna.tab", "Aggiornamento Aziende\r\n"}},
             {},
             Righe({"Operatori A|101|AZIENDA NUOVA", "Operatori A|102|ALTRA AZIENDA"})}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.tipo); });

}  // namespace
