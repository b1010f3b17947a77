// Duplicating a course from the course window: the copy with its partners and sub-items, the
// refusals that write nothing, and a failure that leaves no part of the copy behind.
#include <QLabel>

#include "corsi_fixture.h"
#include "courses/duplicazione_corso.h"

namespace test {
namespace {

class DuplicazioneCorsoTest : public CorsiFixture {
 protected:
  // Courses 0001 and 0002 at component 2 of application 1. Course 0001 has partners and a
  // delegation of five selected sub-items (and one not selected); its merged course 1 lists one of
  // the same partners and a partner of its own.
  std::unique_ptr<Corsi> finestraSuCorso(std::initializer_list<const char*> altri = {}) {
    for (const char* n : {"0001", "0002"}) {
      fx->corso(1, 2, n);
      SpeseCoerenti(*fx, 1, 2, n);
    }
    for (const char* n : altri) fx->corso(1, 2, n);
    fx->esegui("UPDATE CorsiProp SET Partner = 'S', Delega = 'S', DelegaDescrizione = 'DOCENZA',"
               " DelegaMotivazioni = 'COMPETENZE' WHERE Corso = '0001'");
    fx->esegui("INSERT INTO CorsiProp (NumDoma, GrupOpe, Operatore, SedeInteressata, Corso, Accorp, DesQualif)"
               " VALUES (1, 'A', 123, 2, '0001', '1', 'ACCORPATO')");
    const auto partner = [&](const char* accorp, const char* cf, const char* nome) {
      fx->riga("CorsiPartner", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                {"Corso", "0001"}, {"Accorp", accorp}, {"CodFiscale", cf}, {"Denominazione", nome},
                                {"AttivitaSvolta", "TUTORAGGIO"}, {"ProgrProgetto", 7}});
    };
    partner("0", "RSSMRA80A01H501U", "ROSSI");
    partner("0", "01234567890", "ALFA SRL");
    partner("1", "01234567890", "ALFA SRL (ACCORPATO)");
    for (int i = 1; i <= 6; ++i)
      fx->riga("CorsiSottoVociSpesa", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                       {"Corso", "0001"}, {"Accorp", "0"}, {"VoceSpesa", "B2"},
                                       {"SottoVoceSpesa", QString::number(i)}, {"Selezionato", i <= 5 ? 1 : 0}});
    apri();
    sede(2);
    auto f = finestraProgramma();
    EXPECT_EQ(corso(*f), "0001/0");
    return f;
  }
  static QString corso(QWidget& f) { return test::Controllo<QLabel>(f, "lblCorso")->text() + "/" + test::Controllo<QLabel>(f, "lblAccorp")->text(); }
  // The rows of a number in a table, without the number, as one text.
  QString righe(const char* tabella, const char* colonne, const char* corso) {
    return valore(QString("SELECT group_concat(r, ' ; ') FROM (SELECT %1 AS r FROM %2 WHERE NumDoma = 1 AND Corso = ?"
                          " ORDER BY r)").arg(colonne, tabella),
                  {corso}).toString();
  }
  QString copia(const char* corso) {
    return righe("CorsiPartner", "Accorp || ' ' || CodFiscale || ' ' || Denominazione || ' ' || AttivitaSvolta"
                                 " || ' ' || COALESCE(ProgrProgetto, '-')", corso) +
           " | " + righe("CorsiSottoVociSpesa", "Accorp || ' ' || VoceSpesa || SottoVoceSpesa || ' ' || Selezionato", corso);
  }
  // The course row and cost row of a main course, the key's number left out.
  QString corsoSenzaNumero(const char* numero) {
    return righeCorsi("Corso = ? AND Accorp = '0'", {numero}).replace(QString("Corso=") + numero, "Corso=");
  }
};

TEST_F(DuplicazioneCorsoTest, TheCopyHasTheValuesPartnersAndSubItems) {
  auto f = finestraSuCorso();
  const QString sorgente = copia("0001");
  // A value changed on screen is stored in the copied course and taken by the copy.
  digita(*f, "txtQuali", "LAUREA DUPLICATA");
  ui->expectMessage(ui::vbOK, "Verifiche OK.\nCorso duplicato");
  test::Clicca(*f, "cmdDuplica");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(messaggi().back().title, "Duplica Corso");
  EXPECT_EQ(messaggi().back().flags, ui::vbInformation);

  EXPECT_EQ(corso(*f), "0003/0");
  EXPECT_FALSE(f->Stato().NuovoCorso);
  EXPECT_TRUE(f->Stato().CorsoSalvato);
  EXPECT_EQ(valore("SELECT DesQualif FROM CorsiProp WHERE Corso = '0001' AND Accorp = '0'"), "LAUREA DUPLICATA");
  // The priority is not among the values the window shows: a new course has none.
  EXPECT_EQ(corsoSenzaNumero("0003"), corsoSenzaNumero("0001").replace("Priorita=1 ", "Priorita= "));
  // Two partners (the one listed twice comes once, from the main course), the six sub-items with
  // their selections; the project number is not copied. The copied course keeps its own rows.
  EXPECT_EQ(copia("0003"), "0 01234567890 ALFA SRL TUTORAGGIO - ; 0 RSSMRA80A01H501U ROSSI TUTORAGGIO - | "
                           "0 B21 1 ; 0 B22 1 ; 0 B23 1 ; 0 B24 1 ; 0 B25 1 ; 0 B26 0");
  EXPECT_EQ(copia("0001"), sorgente);
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiProp WHERE Corso = '0003'"), 1);
  // The list stands on the copy, the last course; the grids show its rows.
  EXPECT_EQ(DE.rs(u"QryCorsi").text(u"Corso"), "0003");
  EXPECT_FALSE(test::Controllo<QWidget>(*f, "cmdNext")->isEnabled());
  EXPECT_EQ(DE.rs(u"CorsiPartner").recordCount(), 2);

  // A second duplication starts afresh.
  ui->expectMessage(ui::vbOK, "Corso duplicato");
  test::Clicca(*f, "cmdDuplica");
  EXPECT_EQ(corso(*f), "0004/0");
  EXPECT_EQ(copia("0004"), copia("0003"));
  EXPECT_EQ(ui->pending(), 0);
}

TEST_F(DuplicazioneCorsoTest, RefusalsWriteNoCopy) {
  struct Caso {
    const char* nome;
    std::initializer_list<const char*> altri;
    std::function<void(CorsiFixture&, QWidget&)> prepara;
    QStringList messaggi;
    bool sorgenteScritta;
  } casi[] = {
      {"the shown course fails its checks", {},
       [](CorsiFixture&, QWidget& f) { digita(f, "txtQuali", ""); },
       {"Inserire una qualifica"}, false},
      {"every number is used", {"9999"}, [](CorsiFixture&, QWidget&) {}, {"", "Corso non duplicato!"}, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    auto f = finestraSuCorso(c.altri);
    c.prepara(*this, *f);
    const QString prima = righeCorsi() + copia("0001");
    const int chk = valore("SELECT COUNT(*) FROM ValoriChk").toInt();
    for (const QString& m : c.messaggi) ui->expectMessage(ui::vbOK, m);
    test::Clicca(*f, "cmdDuplica");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(corso(*f), "0001/0");
    EXPECT_FALSE(f->Stato().NuovoCorso);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiProp").toInt(), 3 + int(c.altri.size()));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiPartner").toInt(), 3);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiSottoVociSpesa").toInt(), 6);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM ValoriChk").toInt(), chk);
    if (!c.sorgenteScritta) {
      EXPECT_EQ(righeCorsi() + copia("0001"), prima);
    }
    EXPECT_FALSE(CorsiDB.inTransaction());
  }
}

TEST_F(DuplicazioneCorsoTest, AFailureLeavesNoPartOfTheCopy) {
  auto f = finestraSuCorso();
  CorsiDB.execute("CREATE TEMP TRIGGER guasto BEFORE INSERT ON CorsiSottoVociSpesa"
                  " BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
  ui->expectMessage(ui::vbOK, "durante la duplicazione del corso");
  test::Clicca(*f, "cmdDuplica");
  ASSERT_EQ(ui->pending(), 0);
  EXPECT_EQ(messaggi().back().title, "cmdDuplica_Click - Duplicazione Corso");
  EXPECT_TRUE(messaggi().back().text.contains("disco pieno"));
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiProp WHERE Corso = '0003'"), 0);
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiPropSpese WHERE Corso = '0003'"), 0);
  EXPECT_EQ(valore("SELECT COUNT(*) FROM CorsiPartner WHERE Corso = '0003'"), 0);
  EXPECT_FALSE(CorsiDB.inTransaction());
}

}  // namespace
}  // namespace test
