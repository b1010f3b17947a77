// Each download stopped before each of its steps in the program folder, then the program's next
// start: the folder holds the whole older set or the whole new one, never part of each, the start's
// table load loads that set alone, and nothing is left behind. And each flush of the download made
// to fail: a download that says it failed leaves the older set. Both through guasti_preload and the
// program scarico_interrotto (see them): each download runs in a child process against the fake
// region server there, killed by the library at the step chosen.
#include <gtest/gtest.h>

#include <QFile>

#include "cartelle_prova.h"
#include "platform/text/file_set_known.h"

namespace {

using namespace prova;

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
  const Scarico conta = Scarica({&intera}, Download(), {0})[0];
  ASSERT_EQ(conta.codice, 0) << conta.errori.toStdString();
  EXPECT_TRUE(Righe(conta.uscita, "box: ").isEmpty()) << conta.uscita.toStdString();
  EXPECT_TRUE(intera.contenuto() == caso.nuovi) << Mostra(intera.contenuto());
  const long passi = Righe(conta.uscita, "passi: ").value(0).toLong();
  ASSERT_GT(passi, 10) << "the library counted no step of the program folder";
  RecordProperty("passi", int(passi));

  const Cartelle cartelle(caso, passi);
  const std::vector<Scarico> uccisi = Scarica(cartelle.percorsi, Download(), cartelle.passo);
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

// Whether the library made a write or a flush of a file's content fail. What the sets know of the
// files they placed only spares a reading: its loss costs no file, and no download fails for it.
bool GuastoDiUnFile(const QString& errori) {
  for (const QString& riga : errori.split(u'\n'))
    if ((riga.contains("scrittura fallita") || riga.contains("flush fallito: file")) &&
        !riga.endsWith(u'/' + QLatin1String(txt::fileset::kKnownTmp)))
      return true;
  return false;
}

// Each write, then each flush, the download makes in the folder fails in turn (a full disk, a disk
// that cannot keep what it was given), and then also the first or the second rename after that
// flush (a disk going wrong goes on going wrong, the undo's renames among them). A download that
// says it failed leaves the older set as it was, or a record the next start undoes; one that goes
// on has put the new set whole, though the disk did not confirm its last flush (which it then says).
// A failed write, or a failed flush of a file's content, always fails it. The next start finds
// nothing left behind and loads the set it finds.
TEST_P(Interruzioni, AFailedWriteOrFlushLeavesTheOlderSetAndSaysSo) {
  const Caso& caso = GetParam();
  const std::vector<std::pair<QString, QString>> modi = {{"scrittura", ""}, {"flush", ""}, {"flush", "1"}, {"flush", "2"}};
  for (const auto& [modo, rinomina] : modi) {
    SCOPED_TRACE((modo + u' ' + rinomina).toStdString());
    Guasti guasti{modo, {}};
    if (!rinomina.isEmpty()) guasti.altro.insert("GUASTI_RINOMINA", rinomina);
    Installazione intera(caso);
    const Scarico conta = Scarica({&intera}, Download(), {0}, guasti)[0];
    ASSERT_EQ(conta.codice, 0) << conta.errori.toStdString();
    const long guastiContati = Righe(conta.uscita, "passi: ").value(0).toLong();
    ASSERT_GT(guastiContati, 3);

    const Cartelle cartelle(caso, guastiContati);
    const std::vector<Scarico> esiti = Scarica(cartelle.percorsi, Download(), cartelle.passo, guasti);
    std::vector<Cartella> dopo;
    std::vector<bool> registrato;
    for (const Installazione* c : cartelle.percorsi) {
      dopo.push_back(c->contenuto());
      registrato.push_back(!c->privata().isEmpty() && QFile::exists(c->privata() + "/record"));
    }
    const std::vector<Avvio> avvii = Avvia(cartelle.percorsi);
    int falliti = 0, avvertiti = 0;
    for (size_t i = 0; i < cartelle.passo.size(); ++i) {
      SCOPED_TRACE(std::to_string(cartelle.passo[i]) + ": " + esiti[i].errori.trimmed().toStdString());
      ASSERT_EQ(esiti[i].codice, 0) << esiti[i].errori.toStdString();
      QStringList messaggi = Righe(esiti[i].uscita, "box: ");
      // The set in place, the disk not confirming the last flush: no failed download.
      const qsizetype avvisi = messaggi.removeIf([](const QString& m) { return m.contains("non ha confermato"); });
      const bool fallito = !messaggi.isEmpty();
      const Cartella file = SenzaCartelle(dopo[i]);
      if (fallito) {
        ++falliti;
        // What a record names the next start puts back (below).
        EXPECT_TRUE(registrato[i] || file == caso.vecchi) << Mostra(file);
      } else {
        EXPECT_TRUE(file == caso.nuovi) << Mostra(file);
        EXPECT_TRUE(avvisi == 0 || registrato[i]) << "a warning with nothing left for the next look";
        avvertiti += avvisi > 0;
        EXPECT_FALSE(GuastoDiUnFile(esiti[i].errori)) << "a failed write or flush went unnoticed";
      }
      EXPECT_TRUE(avvii[i].messaggi.isEmpty()) << avvii[i].messaggi.join(u'\n').toStdString();
      EXPECT_TRUE(avvii[i].vista == (fallito ? caso.vecchi : caso.nuovi)) << Mostra(avvii[i].vista);
      EXPECT_EQ(avvii[i].righe, fallito ? caso.righeVecchie : caso.righeNuove);
    }
    EXPECT_GT(falliti, 0);
    // The flush of the done record fails too: the set stands, and the download says so.
    if (modo == u"flush") {
      EXPECT_GT(avvertiti, 0);
    }
  }
}

// The folder copied between the kill and the next start, as a backup put back (cp -a: each file
// under another inode), where the disk makes second links and where it does not, and by a copy that
// keeps no second link: its start finishes or undoes the set as the start of the folder left as it
// was does, and says nothing. Each folder a kill left is copied aside before its own start, and each
// copy put back in its place after that start, so one kill serves every copy of it.
TEST_P(Interruzioni, AFolderCopiedAfterAKillIsJudgedAsTheFolderLeftAsItWas) {
  const Caso& caso = GetParam();
  struct Modo {
    bool senzaLink;             // the disk makes no second links
    std::vector<bool> conLink;  // for each copy: it keeps the second links among its files
  };
  const Modo modi[] = {{true, {true}}, {false, {true, false}}};
  for (const Modo& modo : modi) {
    SCOPED_TRACE(modo.senzaLink ? "no second links" : "second links");
    Guasti guasti;
    if (modo.senzaLink) guasti.altro.insert("GUASTI_SENZA_LINK", "1");
    Installazione intera(caso);
    const Scarico conta = Scarica({&intera}, Download(), {0}, guasti)[0];
    const long passi = Righe(conta.uscita, "passi: ").value(0).toLong();
    ASSERT_GT(passi, 10) << conta.uscita.toStdString();
    const Cartelle lasciate(caso, passi);
    Scarica(lasciate.percorsi, Download(), lasciate.passo, guasti);
    const auto nome = [](size_t k) { return QStringLiteral("copia-%1").arg(k); };
    for (const Installazione* c : lasciate.percorsi)
      for (size_t k = 0; k < modo.conLink.size(); ++k)
        ASSERT_EQ(c->copiaDaParte(nome(k), modo.conLink[k]).toStdString(), "");
    const std::vector<Avvio> avvii = Avvia(lasciate.percorsi);
    for (size_t k = 0; k < modo.conLink.size(); ++k) {
      SCOPED_TRACE(modo.conLink[k] ? "a copy with second links" : "a copy without second links");
      for (const Installazione* c : lasciate.percorsi) ASSERT_EQ(c->rimettiDaParte(nome(k)).toStdString(), "");
      const std::vector<Avvio> copiate = Avvia(lasciate.percorsi);
      for (size_t i = 0; i < lasciate.passo.size(); ++i) {
        SCOPED_TRACE("killed before step " + std::to_string(lasciate.passo[i]));
        const Avvio &lasciata = avvii[i], &copiata = copiate[i];
        EXPECT_TRUE(copiata.messaggi.isEmpty()) << copiata.messaggi.join(u'\n').toStdString();
        EXPECT_TRUE(lasciata.vista == caso.vecchi || lasciata.vista == caso.nuovi) << Mostra(lasciata.vista);
        EXPECT_TRUE(copiata.vista == lasciata.vista) << "the copy:" << Mostra(copiata.vista)
                                                     << "\nthe folder left as it was:" << Mostra(lasciata.vista);
        EXPECT_EQ(copiata.righe, lasciata.righe);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scarichi, Interruzioni, ::testing::ValuesIn(Casi()),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.tipo); });

}  // namespace
