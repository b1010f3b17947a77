// An installation shared by two accounts of its folder's group (as root, through setpriv; skipped,
// saying why, otherwise). The second account may put at any name of the folder a symbolic link, or
// a second link, to a file of the first account's outside it: the test makes the link itself, as
// root, standing for what the second account can do where the kernel lets any account link a file
// it cannot read (fs.protected_hardlinks=0, the kernel's own default). Then the first account's
// start, download, safety copy before an update, exit copy, zip backup, support archive and
// transmission copy each refuse the name, saying so naming it (the exit copy silently, as error 70
// ends it): the file outside keeps its bytes, rights, owner and group, and nothing of it lands in
// the folder for the group to read. The runs go as in interruzioni_test (see cartelle_prova).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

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

class Collegamenti : public ::testing::TestWithParam<PassoDelConto> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(risposte_.isValid()) << test::RadicePerAltri().toStdString();
    QFile f(risposte_.filePath("risposta"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(caso_.risposta);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  }

  // The step as the first account: the boxes it showed, one a line.
  QStringList Esegui(const Installazione& cartella) const {
    const Conto primo = PrimoConto(077);
    if (GetParam().nome == std::string("scarico")) {
      const Scarico s = Scarica({&cartella}, {caso_.tipo, risposte_.filePath("risposta")}, {0}, {}, primo)[0];
      EXPECT_EQ(s.codice, 0) << s.errori.toStdString();
      return Righe(s.uscita, "box: ");
    }
    const QStringList argomenti = GetParam().nome == std::string("avvio")
                                      ? QStringList{"avvio", cartella.percorso()}
                                      : QStringList{"azione", GetParam().nome, cartella.percorso()};
    const std::unique_ptr<QProcess> p = Lancia(cartella, argomenti, 0, {}, primo);
    EXPECT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    return Righe(QString::fromUtf8(p->readAllStandardOutput()), "box: ");
  }

  const Caso caso_ = Casi()[0];  // the tables: Province.txt is one of them

 private:
  test::CartellaPerAltri risposte_;
};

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

      const QStringList detti = Esegui(cartella);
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

}  // namespace
