// An installation shared by two accounts of its folder's group, each with a group of its own
// besides (as root, through setpriv; skipped, saying why, otherwise): the first start by one, then
// downloads and starts by each in turn, with the umasks an account may have and the folder with and
// without setgid. Each start loads what the other's download brought and says nothing; every file
// and folder the program made there is the folder's group's to read and write, the key file the
// owner's and the group's alone. And a download one account's kill left half way is finished or
// undone by the other's start. The runs go as in interruzioni_test (see cartelle_prova).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include "cartelle_prova.h"
#include "support/other_user.h"

namespace {

using namespace prova;

struct Modo {
  int umask;
  bool setgid;
};

void PrintTo(const Modo& m, std::ostream* os) { *os << "umask " << std::oct << m.umask << std::dec << (m.setgid ? ", setgid" : ""); }

std::string Nome(const Modo& m) { return "umask0" + std::to_string(m.umask / 8) + std::to_string(m.umask % 8) + (m.setgid ? "_setgid" : ""); }

// The entries of a folder, below it too, that are not the group's to read and write (a folder: and
// to enter), each with what it is; the key file also when anyone else may reach it.
QStringList NonDelGruppo(const QString& cartella, const QString& prima = QString()) {
  QStringList fuori;
  for (const QFileInfo& v : QDir(cartella).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    struct stat st;
    if (::lstat(QFile::encodeName(v.filePath()).constData(), &st) != 0) continue;
    const bool dir = S_ISDIR(st.st_mode);
    const mode_t gruppo = dir ? 0070 : 0060;
    const bool chiave = prima.isEmpty() && v.fileName() == u"VESTRAMIL.key";
    if (st.st_gid != kGruppo || (st.st_mode & gruppo) != gruppo || (chiave && (st.st_mode & 07777) != 0660))
      fuori << QStringLiteral("%1%2 %3 gruppo %4").arg(prima, v.fileName()).arg(st.st_mode & 07777, 0, 8).arg(st.st_gid);
    if (dir) fuori << NonDelGruppo(v.filePath(), prima + v.fileName() + u'/');
  }
  return fuori;
}

// The replies of the download of the case and of its other reply, where every account reads them.
template <typename Parametro>
class ConRisposte : public ::testing::TestWithParam<Parametro> {
 protected:
  virtual const Caso& caso() const = 0;
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(GUASTI_PRELOAD));
    ASSERT_TRUE(risposte_.isValid()) << test::RadicePerAltri().toStdString();
    Scrivi("risposta", caso().risposta);
    Scrivi("altra", Altro(caso()).risposta);
  }
  QStringList Download(const char* risposta) const { return {caso().tipo, risposte_.filePath(risposta)}; }
  static ComeAvviare Come(const Conto& conto) {
    ComeAvviare come;
    come.conto = conto;
    return come;
  }

 private:
  void Scrivi(const QString& nome, const QByteArray& byte) {
    QFile f(risposte_.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  }
  test::CartellaPerAltri risposte_;
};

class Gruppo : public ConRisposte<std::tuple<Caso, Modo>> {
 protected:
  const Caso& caso() const override { return std::get<0>(GetParam()); }
};

class GruppoUccisi : public ConRisposte<Caso> {
 protected:
  const Caso& caso() const override { return GetParam(); }
};

// The first start by one account; then each account's download, each time loaded by a start of
// the other or of the same one: each start finds and loads what the same runs by one account find
// and load in a folder of its own.
TEST_P(Gruppo, EachAccountStartsAndLoadsWhatTheOtherDownloaded) {
  const Modo modo = std::get<1>(GetParam());
  const Installazione cartella(caso()), sola(caso());
  if (const QString perche = cartella.cediAlGruppo(modo.setgid); !perche.isEmpty()) GTEST_SKIP() << perche.toStdString();
  const Conto primo = PrimoConto(modo.umask), secondo = SecondoConto(modo.umask);
  const Avvio avvio = Avvia({&cartella}, Come(primo))[0];
  EXPECT_TRUE(avvio.messaggi.isEmpty()) << avvio.messaggi.join(u'\n').toStdString();
  EXPECT_EQ(avvio.righe, caso().righeVecchie);
  Avvia({&sola});

  struct Turno {
    const char* descrizione;
    Conto scarica, avvia;
    const char* risposta;
  };
  const Caso altro = Altro(caso());
  for (const Turno& t : {Turno{"the second downloads, the second starts", secondo, secondo, "risposta"},
                         Turno{"the first downloads, the second starts", primo, secondo, "altra"},
                         Turno{"the second downloads, the first starts", secondo, primo, "risposta"},
                         Turno{"the first downloads, the first starts", primo, primo, "altra"}}) {
    SCOPED_TRACE(t.descrizione);
    const Caso& atteso = t.risposta == std::string("risposta") ? caso() : altro;
    const Scarico scarico = Scarica({&cartella}, Download(t.risposta), {0}, {}, t.scarica)[0];
    ASSERT_EQ(scarico.codice, 0) << scarico.errori.toStdString();
    EXPECT_TRUE(Righe(scarico.uscita, "box: ").isEmpty()) << scarico.uscita.toStdString();
    Scarica({&sola}, Download(t.risposta), {0});
    const Avvio dopo = Avvia({&cartella}, Come(t.avvia))[0], daSola = Avvia({&sola})[0];
    EXPECT_TRUE(dopo.messaggi.isEmpty()) << dopo.messaggi.join(u'\n').toStdString();
    EXPECT_TRUE(SenzaCartelle(dopo.vista) == atteso.nuovi) << Mostra(dopo.vista);
    EXPECT_TRUE(dopo.vista == daSola.vista) << Mostra(dopo.vista) << "\nin a folder of one account:" << Mostra(daSola.vista);
    EXPECT_EQ(dopo.righe.join(u'\n').toStdString(), daSola.righe.join(u'\n').toStdString());
    EXPECT_EQ(NonDelGruppo(cartella.percorso()).join(u'\n').toStdString(), "");
  }
}

// A download the first account's kill left at each of its steps, umask 077 and no setgid, the second
// account's start: a set whole (the new one, or the older one as the first start left it), loaded,
// nothing said.
TEST_P(GruppoUccisi, AKillOfOneAccountIsUndoneByTheOthersStart) {
  const Modo modo{077, false};
  // The same runs by one account, whole: the steps, and the rows the new set leaves.
  Installazione intera(caso());
  Avvia({&intera});
  const Scarico conta = Scarica({&intera}, Download("risposta"), {0})[0];
  const long passi = Righe(conta.uscita, "passi: ").value(0).toLong();
  ASSERT_GT(passi, 10) << conta.uscita.toStdString();
  const QStringList righeNuove = Avvia({&intera})[0].righe;

  const Cartelle cartelle(caso(), passi);
  for (const Installazione* c : cartelle.percorsi)
    if (const QString perche = c->cediAlGruppo(modo.setgid); !perche.isEmpty()) GTEST_SKIP() << perche.toStdString();
  const Conto primo = PrimoConto(modo.umask), secondo = SecondoConto(modo.umask);
  for (const Avvio& a : Avvia(cartelle.percorsi, Come(primo)))
    EXPECT_TRUE(a.messaggi.isEmpty()) << a.messaggi.join(u'\n').toStdString();
  std::vector<Cartella> vecchi;
  for (const Installazione* c : cartelle.percorsi) vecchi.push_back(SenzaCartelle(c->contenuto()));
  Scarica(cartelle.percorsi, Download("risposta"), cartelle.passo, {}, primo);
  const std::vector<Avvio> avvii = Avvia(cartelle.percorsi, Come(secondo));
  int nuovi = 0;
  for (size_t i = 0; i < avvii.size(); ++i) {
    SCOPED_TRACE("killed before step " + std::to_string(cartelle.passo[i]));
    const Avvio& avvio = avvii[i];
    EXPECT_TRUE(avvio.messaggi.isEmpty()) << avvio.messaggi.join(u'\n').toStdString();
    const Cartella vista = SenzaCartelle(avvio.vista);
    const bool nuovo = vista == caso().nuovi;
    nuovi += nuovo;
    EXPECT_TRUE(nuovo || vista == vecchi[i]) << Mostra(avvio.vista);
    EXPECT_EQ(avvio.righe.join(u'\n').toStdString(), (nuovo ? righeNuove : caso().righeVecchie).join(u'\n').toStdString());
    EXPECT_EQ(NonDelGruppo(cartelle.percorsi[i]->percorso()).join(u'\n').toStdString(), "");
  }
  EXPECT_GT(nuovi, 0);
}

const Modo kModi[] = {{022, false}, {022, true}, {077, false}, {077, true}};

INSTANTIATE_TEST_SUITE_P(Scarichi, Gruppo, ::testing::Combine(::testing::ValuesIn(Casi()), ::testing::ValuesIn(kModi)),
                         [](const ::testing::TestParamInfo<std::tuple<Caso, Modo>>& info) {
                           return std::string(std::get<0>(info.param).tipo) + "_" + Nome(std::get<1>(info.param));
                         });
INSTANTIATE_TEST_SUITE_P(Scarichi, GruppoUccisi, ::testing::ValuesIn(Casi()),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.tipo); });

}  // namespace
