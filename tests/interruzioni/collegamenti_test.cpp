// An installation shared by two accounts of its folder's group (as root, through setpriv; skipped,
// saying why, otherwise). The second account may put at any name of the folder a symbolic link, or
// a second link, to a file of the first account's outside it: the test makes the link itself, as
// root, standing for what the second account can do where the kernel lets any account link a file
// it cannot read (fs.protected_hardlinks=0, the kernel's own default). Then the first account's
// start, download, safety copy before an update, exit copy, zip backup, support archive and
// transmission copy each refuse the name, saying so naming it (the exit copy, which replaces its
// copy whole, replaces the link as itself): the file outside keeps its bytes, rights, owner and
// group, and nothing of it lands in the folder for the group to read.
// The second account may as well rename, remove or replace by a link any folder inside the program
// folder (the folder is the group's, without a sticky bit): a link at a folder the program works in,
// to a folder of the first account's, takes the first account's start and transmission copy nowhere
// outside the installation, and a download's private folder swapped for such a link at any step of
// the download (the preload does it, at each step: see guasti_preload) leaves the set whole and the
// first account's folder as it was. The runs go as in interruzioni_test (see cartelle_prova).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

#include "cartelle_prova.h"
#include "platform/zip/archive.h"
#include "support/file_fuori.h"
#include "support/installazione.h"
#include "support/other_user.h"

namespace {

using namespace prova;

enum class Collegamento { Simbolico, Fisico };

// A name of the folder the step opens, changes or copies.
struct NomeMesso {
  const char* nome;
  bool database = false;  // the file outside is a database with the installation's key
  bool bandiera = false;  // the start's table load is due (its flag file stands)
};

// One step of the first account and the names it meets.
struct PassoDelConto {
  const char* nome;
  std::vector<NomeMesso> nomi;
  bool detto = true;  // a box says the refusal, naming the path
};

void PrintTo(const PassoDelConto& p, std::ostream* os) { *os << p.nome; }

const NomeMesso kDatabase{"VESTRAMIL.mdb", true};
const NomeMesso kBloccoDatabase{"VESTRAMIL.mdb.lck"};

const PassoDelConto kPassi[] = {
    {"avvio", {kDatabase, kBloccoDatabase, {"VESTRAMIL.key"}, {"Province.txt", false, true}}},
    {"scarico", {{".file-set.lock"}, {"Province.txt"}}},
    {"backup-db", {kDatabase, kBloccoDatabase}},
    {"copia-riserva", {kDatabase}, false},
    {"backup-zip", {kDatabase, kBloccoDatabase}},
    {"assistenza", {kDatabase, kBloccoDatabase}},
    {"copia-trasmissione", {{"A1230001.txt"}}},
};

// The entries of the folder, below it too and inside its zip archives, whose bytes hold `segno`;
// the name the link was put at aside.
QStringList ConSegno(const QString& cartella, const QByteArray& segno, const QString& messo) {
  QStringList trovati;
  QDirIterator voci(cartella, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
  while (voci.hasNext()) {
    const QString percorso = voci.next();
    if (percorso == messo) continue;
    QFile f(percorso);
    if (f.open(QIODevice::ReadOnly) && f.readAll().contains(segno)) trovati << percorso;
    QStringList dentro;
    if (!percorso.endsWith(u".zip", Qt::CaseInsensitive) || !arc::listEntries(percorso, &dentro)) continue;
    for (const QString& voce : dentro) {
      QTemporaryDir estratti;
      QFile e(estratti.filePath("voce"));
      if (arc::extractEntry(percorso, voce, e.fileName()) && e.open(QIODevice::ReadOnly) && e.readAll().contains(segno))
        trovati << percorso + u'/' + voce;
    }
  }
  return trovati;
}

bool Affida(const QString& percorso, const Conto& conto, mode_t modo) {
  const QByteArray nome = QFile::encodeName(percorso);
  return ::chown(nome.constData(), conto.utente, conto.gruppo) == 0 && ::chmod(nome.constData(), modo) == 0;
}

// The replies of the downloads, where every account reads them.
template <typename Parametro>
class RisposteDeiCasi : public ::testing::TestWithParam<Parametro> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(risposte_.isValid()) << test::RadicePerAltri().toStdString();
    for (const Caso& caso : Casi()) {
      QFile f(risposte_.filePath(caso.tipo));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(caso.risposta);
      f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
  }
  QStringList Download(const Caso& caso) const { return {caso.tipo, risposte_.filePath(caso.tipo)}; }

  // The step as the first account: the boxes it showed, one a line.
  QStringList Esegui(const Installazione& cartella, const std::string& passo) const {
    const Conto primo = PrimoConto(077);
    if (passo == "scarico") {
      const Scarico s = Scarica({&cartella}, Download(caso_), {0}, {}, primo)[0];
      EXPECT_EQ(s.codice, 0) << s.errori.toStdString();
      return Righe(s.uscita, "box: ");
    }
    const QStringList argomenti = passo == "avvio" ? QStringList{"avvio", cartella.percorso()}
                                                   : QStringList{"azione", QString::fromStdString(passo), cartella.percorso()};
    const std::unique_ptr<QProcess> p = Lancia(cartella, argomenti, 0, {}, primo);
    EXPECT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    return Righe(QString::fromUtf8(p->readAllStandardOutput()), "box: ");
  }

  const Caso caso_ = Casi()[0];  // the tables: Province.txt is one of them

 private:
  test::CartellaPerAltri risposte_;
};

class Collegamenti : public RisposteDeiCasi<PassoDelConto> {};

TEST_P(Collegamenti, ALinkAtANameOfTheFolderIsRefusedAndTheFileOutsideKeepsItself) {
  const PassoDelConto& passo = GetParam();
  for (const NomeMesso& nome : passo.nomi) {
    for (const Collegamento collegamento : {Collegamento::Simbolico, Collegamento::Fisico}) {
      SCOPED_TRACE(std::string(nome.nome) + (collegamento == Collegamento::Simbolico ? ", a symbolic link" : ", a second link"));
      const Installazione cartella(caso_);
      if (const QString perche = cartella.cediAlGruppo(true); !perche.isEmpty()) GTEST_SKIP() << perche.toStdString();
      const Conto primo = PrimoConto(077);
      const Avvio prima = Avvia({&cartella}, ComeAvviare{false, 1, primo, {}})[0];
      ASSERT_TRUE(prima.messaggi.isEmpty()) << prima.messaggi.join(u'\n').toStdString();

      // The first account's own file, in a folder of its own the others may enter (so that a
      // second link of it may be made), that others may read but the group may not: any sharing
      // or keeping from others changes its rights.
      const QString propria = cartella.accanto("propria-del-primo"), fuori = propria + "/privato";
      ASSERT_TRUE(QDir().mkpath(propria));
      if (nome.database) {
        test::DatabaseVuoto(fuori);
      } else {
        QFile f(fuori);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PasswordDB=SEGRETO DEL PRIMO CONTO\r\n");
        for (int i = 0; i < 64; ++i) f.write(QByteArray::number(QRandomGenerator::global()->generate(), 36));
      }
      ASSERT_TRUE(Affida(propria, primo, 0755) && Affida(fuori, primo, 0604));
      const test::FileFuori statoFuori = test::FileFuoriDi(fuori);
      const QByteArray segno = statoFuori.byte.mid(statoFuori.byte.size() / 2, 64);

      const QString messo = cartella.file(nome.nome);
      QFile::remove(messo);
      const QByteArray da = QFile::encodeName(fuori), a = QFile::encodeName(messo);
      ASSERT_EQ(collegamento == Collegamento::Simbolico ? ::symlink(da.constData(), a.constData()) : ::link(da.constData(), a.constData()), 0);
      if (nome.bandiera) cartella.scrivi("aggiorna.tab", caso_.vecchi.value("aggiorna.tab"));

      const QStringList detti = Esegui(cartella, passo.nome);
      EXPECT_TRUE(test::FileFuoriDi(fuori) == statoFuori) << test::Descrivi(test::FileFuoriDi(fuori)) << " where it was " << test::Descrivi(statoFuori);
      EXPECT_EQ(ConSegno(cartella.percorso(), segno, messo).join(u'\n').toStdString(), "");
      const QString rifiuto = QStringLiteral("Autorizzazione negata: ") + messo;
      const bool nominato = std::any_of(detti.begin(), detti.end(), [&](const QString& d) { return d.contains(rifiuto); });
      EXPECT_EQ(nominato, passo.detto) << detti.join(u'\n').toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Conti, Collegamenti, ::testing::ValuesIn(kPassi),
                         [](const ::testing::TestParamInfo<PassoDelConto>& info) {
                           return QString::fromLatin1(info.param.nome).replace(u'-', u'_').toStdString();
                         });

// A folder of the first account's beside the installation (0700), holding files of its own (0600)
// under names the program uses in the folder a link would lead it to.
class CartellaDelPrimo {
 public:
  CartellaDelPrimo(const Installazione& cartella, const QStringList& nomi) : percorso_(cartella.accanto("propria-del-primo")) {
    EXPECT_TRUE(QDir().mkpath(percorso_));
    for (const QString& nome : nomi) {
      QFile f(percorso_ + u'/' + nome);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("del primo conto, " + nome.toUtf8() + ' ' + QByteArray::number(QRandomGenerator::global()->generate(), 36));
      f.close();
      EXPECT_TRUE(Affida(f.fileName(), PrimoConto(-1), 0600));
    }
    EXPECT_TRUE(Affida(percorso_, PrimoConto(-1), 0700));
    prima_ = Stato();
  }
  const QString& percorso() const { return percorso_; }
  // What changed in it since it was made, an entry a line; "" when nothing did.
  std::string Cambiato() const {
    const std::map<QString, test::FileFuori> ora = Stato();
    std::string cambiato;
    for (const auto& [nome, stato] : ora)
      if (!prima_.count(nome) || !(prima_.at(nome) == stato))
        cambiato += nome.toStdString() + ": " + test::Descrivi(stato) + "\n";
    for (const auto& [nome, stato] : prima_)
      if (!ora.count(nome)) cambiato += nome.toStdString() + ": gone\n";
    return cambiato;
  }

 private:
  // Each entry with its bytes, rights, owner and group.
  std::map<QString, test::FileFuori> Stato() const {
    std::map<QString, test::FileFuori> stato;
    for (const QString& nome : QDir(percorso_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      stato[nome] = test::FileFuoriDi(percorso_ + u'/' + nome);
    return stato;
  }
  QString percorso_;
  std::map<QString, test::FileFuori> prima_;
};

// A folder of the program folder the first account's step works in, and what it meets there.
struct CartellaMessa {
  const char* passo;     // the step, as Esegui runs it
  const char* cartella;  // the folder, a link to the first account's own
  QStringList nomi;      // the first account's files there, under names the step uses
  bool bandiera = false;  // the start's table load is due (its flag and a table stand)
  bool detto = true;      // a box says the refusal, naming the folder
};

void PrintTo(const CartellaMessa& m, std::ostream* os) { *os << m.passo << " " << m.cartella; }

const CartellaMessa kCartelle[] = {
    // The start's removal of leftovers, which says nothing of what it does not remove.
    {"avvio", "BackupDB", {"capitolo3.tmp", "VESTRAMIL.mdb.tmp"}, false, false},
    // The start's table load, which moves each table it loaded into Car.
    {"avvio", "Car", {"Province.txt"}, true},
    {"copia-trasmissione", "TrasmissioniVESTRAMIL", {"A1230001.txt"}},
};

class CartelleCollegate : public RisposteDeiCasi<CartellaMessa> {};

TEST_P(CartelleCollegate, ALinkAtAFolderOfTheInstallationTakesTheProgramNowhereOutsideIt) {
  const CartellaMessa& messa = GetParam();
  const Installazione cartella(caso_);
  if (const QString perche = cartella.cediAlGruppo(true); !perche.isEmpty()) GTEST_SKIP() << perche.toStdString();
  const Conto primo = PrimoConto(077);
  const Avvio prima = Avvia({&cartella}, ComeAvviare{false, 1, primo, {}})[0];
  ASSERT_TRUE(prima.messaggi.isEmpty()) << prima.messaggi.join(u'\n').toStdString();

  const CartellaDelPrimo propria(cartella, messa.nomi);
  const QString collegata = cartella.file(messa.cartella);
  QDir(collegata).removeRecursively();
  ASSERT_EQ(::symlink(QFile::encodeName(propria.percorso()).constData(), QFile::encodeName(collegata).constData()), 0);
  QStringList del = {};
  if (messa.bandiera) del << "aggiorna.tab" << "Province.txt";
  if (messa.passo == std::string("copia-trasmissione")) del << "A1230001.txt";
  for (const QString& nome : del) {
    cartella.scrivi(nome, caso_.vecchi.value(nome, "trasmissione\r\n"));
    ASSERT_TRUE(Affida(cartella.file(nome), primo, 0660));
  }

  const QStringList detti = Esegui(cartella, messa.passo);
  EXPECT_EQ(propria.Cambiato(), "");
  EXPECT_TRUE(QFileInfo(collegata).isSymLink());
  const QString rifiuto = QStringLiteral("Autorizzazione negata: ") + collegata;
  const bool nominato = std::any_of(detti.begin(), detti.end(), [&](const QString& d) { return d.contains(rifiuto); });
  EXPECT_EQ(nominato, messa.detto) << detti.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Conti, CartelleCollegate, ::testing::ValuesIn(kCartelle),
                         [](const ::testing::TestParamInfo<CartellaMessa>& info) {
                           return QString::fromLatin1(info.param.passo).replace(u'-', u'_').toStdString() + "_" +
                                  info.param.cartella;
                         });

// A set as the start found it: its files, the folders and what stands at a private folder's name aside.
Cartella Insieme(const Cartella& vista) {
  Cartella insieme = SenzaCartelle(vista);
  for (auto it = insieme.begin(); it != insieme.end();)
    it = it.key().startsWith(QLatin1String(".file-set-")) ? insieme.erase(it) : std::next(it);
  return insieme;
}

class PrivataScambiata : public RisposteDeiCasi<Caso> {};

// Before each step of a download, the set's private folder renamed aside and a link put at its
// name to a folder of the first account's holding files under the private folder's own names: the
// download works on through the folders it holds, the first account's folder keeps every file as it
// was, and the next start finds the set whole, the new one or the older.
TEST_P(PrivataScambiata, APrivateFolderSwappedForALinkLeavesTheSetWholeAndNothingOutsideTouched) {
  const Caso& caso = GetParam();
  Installazione intera(caso);
  Avvia({&intera});
  const Scarico conta = Scarica({&intera}, Download(caso), {0})[0];
  const long passi = Righe(conta.uscita, "passi: ").value(0).toLong();
  ASSERT_GT(passi, 10) << conta.uscita.toStdString();

  const Cartelle cartelle(caso, passi);
  for (const Installazione* c : cartelle.percorsi)
    if (const QString perche = c->cediAlGruppo(true); !perche.isEmpty()) GTEST_SKIP() << perche.toStdString();
  const Conto primo = PrimoConto(077);
  for (const Avvio& a : Avvia(cartelle.percorsi, ComeAvviare{false, 1, primo, {}}))
    ASSERT_TRUE(a.messaggi.isEmpty()) << a.messaggi.join(u'\n').toStdString();
  std::vector<Cartella> vecchi;
  std::vector<std::unique_ptr<CartellaDelPrimo>> proprie;
  for (const Installazione* c : cartelle.percorsi) {
    vecchi.push_back(SenzaCartelle(c->contenuto()));
    proprie.push_back(std::make_unique<CartellaDelPrimo>(*c, QStringList{"new-0", "new-1", "old-0", "old-1", "record", "record.tmp"}));
  }
  const Guasti scambio{QStringLiteral("scambia"), {{"GUASTI_ALTROVE", "../propria-del-primo"}}};
  const std::vector<Scarico> scarichi = Scarica(cartelle.percorsi, Download(caso), cartelle.passo, scambio, primo);
  const std::vector<Avvio> avvii = Avvia(cartelle.percorsi, ComeAvviare{false, 1, primo, {}});
  int nuovi = 0, scambiate = 0;
  for (size_t i = 0; i < avvii.size(); ++i) {
    SCOPED_TRACE("swapped before step " + std::to_string(cartelle.passo[i]));
    const QStringList via = avvii[i].vista.keys().filter(QRegularExpression(QStringLiteral("^\\.file-set-.{6}\\.via/$")));
    scambiate += !via.isEmpty();
    EXPECT_EQ(scarichi[i].codice, 0) << scarichi[i].errori.toStdString();
    EXPECT_EQ(proprie[i]->Cambiato(), "");
    const Cartella insieme = Insieme(avvii[i].vista);
    const bool nuovo = insieme == caso.nuovi;
    nuovi += nuovo;
    EXPECT_TRUE(nuovo || insieme == vecchi[i]) << Mostra(avvii[i].vista);
  }
  EXPECT_GT(nuovi, 0);
  EXPECT_GT(scambiate, 0) << "no step met a private folder to swap";
}

INSTANTIATE_TEST_SUITE_P(Scarichi, PrivataScambiata, ::testing::ValuesIn(Casi()),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.tipo); });

}  // namespace
