// The start's look at what a stopped download left, where it meets what it cannot judge and what
// runs beside it: another account's start, a file not its own in the private folder, a damaged
// record, two starts at once, two downloads at once, a start during a download. Each leaves the
// older set or the new one whole, or says the path in a message with nothing deleted and nothing
// loaded. The downloads and starts run as in interruzioni_test (see cartelle_prova).
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

#include "cartelle_prova.h"

namespace {

using namespace prova;

// The renames of a program at work slowed, so that two meet half way.
const Guasti kLento{QStringLiteral("uccidi"), {{"GUASTI_LENTO", "30"}}};

class Sguardo : public ::testing::TestWithParam<Caso> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::exists(GUASTI_PRELOAD));
    Scrivi("risposta", GetParam().risposta);
    Scrivi("altra", Altro(GetParam()).risposta);
  }
  QStringList Download() const { return {GetParam().tipo, risposte_.filePath("risposta")}; }
  // The download's own work on a reply as received, without the network: several run at once in
  // one folder.
  QStringList Estrazione(const char* risposta) const { return {"estrai", GetParam().tipo, risposte_.filePath(risposta)}; }
  // The steps of the whole download, as the library counts them.
  long Passi(const Guasti& guasti = {}) const {
    Installazione intera(GetParam());
    const Scarico conta = Scarica({&intera}, Download(), {0}, guasti)[0];
    EXPECT_EQ(conta.codice, 0) << conta.errori.toStdString();
    return Righe(conta.uscita, "passi: ").value(0).toLong();
  }
  // Whether a start found one of the two sets whole, loaded it and said nothing.
  void Intero(const Avvio& avvio, const Caso& caso) const {
    EXPECT_TRUE(avvio.messaggi.isEmpty()) << avvio.messaggi.join(u'\n').toStdString();
    if (avvio.vista == caso.vecchi) {
      EXPECT_EQ(avvio.righe, caso.righeVecchie);
    } else if (avvio.vista == caso.nuovi) {
      EXPECT_EQ(avvio.righe, caso.righeNuove);
    } else {
      ADD_FAILURE() << "the start found:" << Mostra(avvio.vista);
    }
  }

 private:
  void Scrivi(const QString& nome, const QByteArray& byte) {
    QFile f(risposte_.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(byte);
  }
  QTemporaryDir risposte_;
};

// A download killed at each step in a folder its accounts share, by one account; the next start by
// another account of the group finds a set whole and loads it.
TEST_P(Sguardo, AnotherAccountsStartUndoesWhatAKillLeft) {
  const Caso& caso = GetParam();
  const long passi = Passi();
  const Cartelle cartelle(caso, passi);
  for (const Installazione* c : cartelle.percorsi)
    if (const QString perche = c->cediAdAltroUtente(); !perche.isEmpty()) GTEST_SKIP() << perche.toStdString();
  Scarica(cartelle.percorsi, Download(), cartelle.passo);
  ComeAvviare come;
  come.conto = kAltroConto;
  const std::vector<Avvio> avvii = Avvia(cartelle.percorsi, come);
  for (size_t i = 0; i < avvii.size(); ++i) {
    SCOPED_TRACE("killed before step " + std::to_string(cartelle.passo[i]));
    Intero(avvii[i], caso);
  }
}

// What the look cannot judge in a private folder a kill left, where the disk makes no second links
// (the older files are moved there): a file not its own, a record damaged in each way. The start
// says the path, deletes nothing and loads nothing.
TEST_P(Sguardo, WhatTheLookCannotJudgeIsSaidAndNothingIsDeleted) {
  const Caso& caso = GetParam();
  const Guasti senzaLink{QStringLiteral("uccidi"), {{"GUASTI_SENZA_LINK", "1"}}};
  const long passi = Passi(senzaLink);
  // The steps that leave a pending record: names half changed, or all, or none yet.
  std::vector<long> pendenti;
  {
    const Cartelle tutte(caso, passi);
    Scarica(tutte.percorsi, Download(), tutte.passo, senzaLink);
    for (size_t i = 0; i < tutte.passo.size(); ++i) {
      QFile record(tutte.percorsi[i]->privata() + "/record");
      if (record.open(QIODevice::ReadOnly) && record.readAll().contains("\npending\n")) pendenti.push_back(tutte.passo[i]);
    }
  }
  ASSERT_FALSE(pendenti.empty());
  // The damage done to the private folder; the path the start names.
  using Danno = std::function<QString(const QString& privata)>;
  const auto record = [](const std::function<QByteArray(QByteArray)>& come) -> Danno {
    return [come](const QString& privata) {
      QFile f(privata + "/record");
      EXPECT_TRUE(f.open(QIODevice::ReadWrite));
      const QByteArray testo = come(f.readAll());
      f.resize(0);
      f.seek(0);
      f.write(testo);
      return privata + "/record";
    };
  };
  // The first member's name replaced.
  const auto nome = [&record](const QByteArray& come) {
    return record([come](QByteArray testo) {
      static const QRegularExpression primo(QStringLiteral("(\\nmember [^\\n]* )([^ \\n]+)\\n"));
      const QRegularExpressionMatch m = primo.match(QString::fromLatin1(testo));
      const QByteArray vecchio = m.captured(2).toLatin1();
      return testo.replace(m.capturedStart(2), vecchio.size(), QByteArray(come).replace("NOME", vecchio));
    });
  };
  struct Guasto {
    const char* descrizione;
    Danno danno;
    bool altroUtente = false;  // the start runs as another account
  };
  const std::vector<Guasto> guasti = {
      {"file altrui",
       [](const QString& privata) {
         QFile f(privata + "/.nfs000000000001");
         EXPECT_TRUE(f.open(QIODevice::WriteOnly));
         return f.fileName();
       }},
      {"record troncato", record([](QByteArray t) { return t.left(t.size() / 2); })},
      {"record senza fine", record([](QByteArray t) { return t.chopped(4); })},
      {"record vuoto", record([](QByteArray) { return QByteArray(); })},
      {"record di un'altra versione", record([](QByteArray t) { return t.replace(0, t.indexOf('\n'), "file-set 9"); })},
      {"nome con la barra", nome("..%2FNOME")},
      {"nome ..", nome("%2E%2E")},
      {"nome .", nome(".")},
      {"nome con NUL", nome("NOME%00")},
      {"record illeggibile",
       [](const QString& privata) {
         EXPECT_EQ(::chmod(QFile::encodeName(privata + "/record").constData(), 0), 0);
         return privata + "/record";
       },
       true},
  };
  for (const bool altroUtente : {false, true}) {
    SCOPED_TRACE(altroUtente ? "started by another account" : "started by the same account");
    std::vector<std::unique_ptr<Installazione>> cartelle;
    std::vector<const Installazione*> percorsi;
    std::vector<long> passo;
    std::vector<std::pair<QString, const Guasto*>> casi;
    for (const Guasto& g : guasti)
      for (long p : pendenti) {
        if (g.altroUtente != altroUtente) continue;
        cartelle.push_back(std::make_unique<Installazione>(caso));
        if (altroUtente) {
          const QString perche = cartelle.back()->cediAdAltroUtente();
          if (!perche.isEmpty()) GTEST_SKIP() << perche.toStdString();
        }
        percorsi.push_back(cartelle.back().get());
        passo.push_back(p);
        casi.emplace_back(QString::fromLatin1(g.descrizione) + " dopo il passo " + QString::number(p), &g);
      }
    Scarica(percorsi, Download(), passo, senzaLink);
    std::vector<QString> nominati;
    std::vector<Cartella> prima;
    for (size_t i = 0; i < percorsi.size(); ++i) {
      nominati.push_back(casi[i].second->danno(percorsi[i]->privata()));
      prima.push_back(percorsi[i]->contenuto());
    }
    ComeAvviare come;
    if (altroUtente) come.conto = kAltroConto;
    const std::vector<Avvio> avvii = Avvia(percorsi, come);
    for (size_t i = 0; i < avvii.size(); ++i) {
      SCOPED_TRACE(casi[i].first.toStdString());
      EXPECT_EQ(avvii[i].messaggi.join(u'\n').toStdString(),
                ("box: Errore - 75 - Errore di accesso al percorso/file: " + nominati[i]).toStdString());
      // The start removes only what a stopped download left that takes room: the package file.
      Cartella vista = percorsi[i]->contenuto(), dapprima = prima[i];
      for (Cartella* c : {&vista, &dapprima}) c->removeIf([](const auto& v) { return v.key().startsWith("$tmp"); });
      EXPECT_TRUE(vista == dapprima) << Mostra(vista) << "\nbefore the start:" << Mostra(dapprima);
      EXPECT_TRUE(avvii[i].righe.isEmpty()) << avvii[i].righe.join(u'\n').toStdString();
    }
  }
}

// Two starts at once over what a kill left, their renames slowed: each finds a set whole, never
// the folder while the other undoes it.
TEST_P(Sguardo, TwoStartsAtOnceEachFindASetWhole) {
  const Caso& caso = GetParam();
  const Cartelle cartelle(caso, Passi());
  Scarica(cartelle.percorsi, Download(), cartelle.passo);
  // An installation that has run before: its key is made.
  for (const Installazione* c : cartelle.percorsi) c->scrivi("VESTRAMIL.key", "PasswordDB=QX47MBTRE\r\nChiaveXor=128\r\n");
  ComeAvviare come;
  come.soloSguardo = true;
  come.insieme = 2;
  come.guasti = kLento;
  const std::vector<Avvio> avvii = Avvia(cartelle.percorsi, come);
  for (size_t i = 0; i < avvii.size(); ++i) {
    SCOPED_TRACE("killed before step " + std::to_string(cartelle.passo[i / 2]) + ", start " + std::to_string(i % 2));
    EXPECT_TRUE(avvii[i].messaggi.isEmpty()) << avvii[i].messaggi.join(u'\n').toStdString();
    EXPECT_TRUE(avvii[i].vista == caso.vecchi || avvii[i].vista == caso.nuovi) << Mostra(avvii[i].vista);
  }
}

// Two downloads at once into one folder, with other replies, their renames slowed (their work on
// the reply received, which is where they meet): both go through,
// one after the other, and the folder holds one set whole. And a start during a download loads
// one set whole.
TEST_P(Sguardo, TwoDownloadsAtOnceLeaveOneSetWholeAndAStartMeanwhileLoadsOne) {
  const Caso& caso = GetParam();
  const Caso altro = Altro(caso);
  constexpr int kVolte = 8;
  std::vector<std::unique_ptr<Installazione>> cartelle;
  std::vector<std::unique_ptr<QProcess>> processi;
  for (int i = 0; i < kVolte; ++i) {
    cartelle.push_back(std::make_unique<Installazione>(caso));
    processi.push_back(Lancia(*cartelle.back(), Estrazione("risposta"), 0, kLento));
    processi.push_back(Lancia(*cartelle.back(), Estrazione("altra"), 0, kLento));
  }
  for (int i = 0; i < kVolte; ++i) {
    SCOPED_TRACE("two downloads, " + std::to_string(i));
    for (int j = 0; j < 2; ++j) {
      QProcess& p = *processi[size_t(2 * i + j)];
      ASSERT_TRUE(p.waitForFinished(120000));
      const QString uscita = QString::fromUtf8(p.readAllStandardOutput());
      EXPECT_TRUE(Righe(uscita, "box: ").isEmpty()) << uscita.toStdString();
    }
    const Cartella c = cartelle[size_t(i)]->contenuto();
    EXPECT_TRUE(c == caso.nuovi || c == altro.nuovi) << Mostra(c);
  }

  cartelle.clear();
  processi.clear();
  for (int i = 0; i < kVolte; ++i) {
    cartelle.push_back(std::make_unique<Installazione>(caso));
    processi.push_back(Lancia(*cartelle.back(), Estrazione("risposta"), 0, kLento));
    processi.push_back(Lancia(*cartelle.back(), {"avvio", cartelle.back()->percorso()}, 0, kLento));
  }
  for (int i = 0; i < kVolte; ++i) {
    SCOPED_TRACE("a start during a download, " + std::to_string(i));
    ASSERT_TRUE(processi[size_t(2 * i)]->waitForFinished(120000));
    const Avvio avvio = Letto(*processi[size_t(2 * i + 1)]);
    EXPECT_TRUE(avvio.messaggi.isEmpty()) << avvio.messaggi.join(u'\n').toStdString();
    EXPECT_TRUE(avvio.righe == caso.righeVecchie || avvio.righe == caso.righeNuove) << avvio.righe.join(u'\n').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Scarichi, Sguardo, ::testing::ValuesIn(Casi()),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.tipo); });

}  // namespace
