// The operator sheet's ATS switch and button: unticking removes the members only after Yes, the lead
// member is asked for through the site picker before the composition opens, and again once it was
// removed there.
#include <QCheckBox>

#include "ats_prova.h"
#include "operator/finestre/operator.h"
#include "platform/ui/picture_button.h"

namespace {

class OperatorATSTest : public test::ATSProva {
 protected:
  void SetUp() override {
    ATSProva::SetUp();
    fx->esegui("UPDATE Installazione SET ATIATS = 'S'");
  }
  void scheda(const std::function<void(Operator&)>& passi) {
    ui->expectModal("Operator", [&](QDialog& d) {
      test::Attiva(d);
      passi(static_cast<Operator&>(d));
    });
    MostraOperator(nullptr);
  }
  static QString stato(QWidget& f) {
    return QString("chkATS:%1 CmdATS:%2 %3")
        .arg(test::Controllo<QCheckBox>(f, "chkATS")->isChecked())
        .arg(test::Controllo(f, "CmdATS")->isEnabled())
        .arg(test::Controllo<ui::PictureButton>(f, "CmdATS")->shownPicture());
  }
  // The composition opens; `passi` runs on it, then Esci.
  void composizione(const std::function<void(QDialog&)>& passi = {}) {
    ui->expectModal("frmComposizioneATS", [passi](QDialog& d) {
      test::Attiva(d);
      if (passi) passi(d);
      test::Clicca(d, "cmdEsci");
    });
  }
  QString atiats() {
    return CorsiDB.scalar("SELECT ATIATS FROM Installazione WHERE NumDoma = 1").toString();
  }
};

TEST_F(OperatorATSTest, UntickingAsksOnlyWithMembersAndRemovesThemOnlyAfterYes) {
  apri();
  scheda([&](Operator& f) {
    EXPECT_EQ(stato(f), "chkATS:1 CmdATS:1 ImgATS");
    // No members: nothing asked.
    test::Clicca(f, "chkATS");
    EXPECT_EQ(stato(f), "chkATS:0 CmdATS:0 ImgATSD");
    test::Clicca(f, "chkATS");
    EXPECT_EQ(stato(f), "chkATS:1 CmdATS:1 ImgATS");
    EXPECT_TRUE(ui->messages().isEmpty());

    membro(1, "A", 123, 1, true);
    membro(1, "B", 7, 0);
    membro(2, "A", 123, 2, true);
    const QString domanda = "Per questa domanda era stata compilata la sezione A.5.\r\nConfermando l'operazione le "
                            "Componenti ATS precedentemente specificate \r\nverranno rimosse. Procedere con la "
                            "cancellazione?";
    // No: the box is ticked again and every row stays.
    ui->expectMessage(ui::vbNo, domanda);
    test::Clicca(f, "chkATS");
    EXPECT_EQ(messaggi().back().title, "Associaz. Temporanea di scopo.");
    EXPECT_EQ(messaggi().back().flags, ui::vbYesNo);
    EXPECT_EQ(stato(f), "chkATS:1 CmdATS:1 ImgATS");
    EXPECT_EQ(membri(), QStringList({"A/123/1/S", "B/7/0/N"}));
    // Yes: the application's rows go at once, the other application's stay.
    ui->expectMessage(ui::vbYes, domanda);
    test::Clicca(f, "chkATS");
    EXPECT_EQ(stato(f), "chkATS:0 CmdATS:0 ImgATSD");
    EXPECT_TRUE(membri().isEmpty());
    EXPECT_EQ(membri(2), QStringList({"A/123/2/S"}));
    // Leaving without saving keeps "S" with no members stored.
    ui->expectMessage(ui::vbNo, "Salvare le modifiche ?");
    test::Clicca(f, "cmdEsci");
  });
  EXPECT_EQ(atiats(), "S");
}

TEST_F(OperatorATSTest, RemovalThatFailsKeepsTheSwitchOn) {
  membro(1, "B", 7, 0);
  fx->esegui("CREATE TRIGGER blocca BEFORE DELETE ON CorsiOperAtt BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END");
  apri();
  scheda([&](Operator& f) {
    ui->expectMessage(ui::vbYes, "Procedere con la cancellazione?");
    ui->expectMessage(ui::vbCancel, "riga bloccata");
    test::Clicca(f, "chkATS");
    EXPECT_EQ(stato(f), "chkATS:1 CmdATS:1 ImgATS");
    EXPECT_EQ(membri(), QStringList({"B/7/0/N"}));
  });
}

TEST_F(OperatorATSTest, LeadMemberIsAskedForBeforeTheCompositionOpens) {
  apri();
  scheda([&](Operator& f) {
    const QString annullato = "E' necessario indicare la sede accreditata.\r\n\r\nInserimento annullato.";
    // Cancelled: nothing written, the composition stays shut.
    annullaSede();
    ui->expectMessage(ui::vbOK, annullato);
    test::Clicca(f, "CmdATS");
    EXPECT_EQ(gGrupOpeATS + "/" + gOperatoreATS + " " + gChiamante, "A/123 frmComposizioneATS");
    EXPECT_EQ(messaggi().back().flags, ui::vbCritical);
    EXPECT_TRUE(membri().isEmpty());
    // Confirmed on the empty entry: the lead member without a site; then removed in the composition.
    sceltaSede("");
    composizione([this](QDialog& d) {
      EXPECT_EQ(righe(d, "grdATSAtt"), QStringList({"1|A|123|ENTE DI PROVA|Vero|0"}));
      EXPECT_EQ(membri(), QStringList({"A/123/0/S"}));
      ui->expectMessage(ui::vbYes, "Confermi la rimozione della componente?");
      test::Clicca(d, "cmdCancellaEnte");
    });
    test::Clicca(f, "CmdATS");
    EXPECT_TRUE(membri().isEmpty());
    // Asked for again; cancelled after the earlier pick, it still writes nothing.
    annullaSede();
    ui->expectMessage(ui::vbOK, annullato);
    test::Clicca(f, "CmdATS");
    EXPECT_TRUE(membri().isEmpty());
    // With one of its sites; once there, the button opens the composition directly.
    sceltaSede("2 - SEDE VALLE");
    composizione();
    test::Clicca(f, "CmdATS");
    composizione([](QDialog& d) { EXPECT_EQ(righe(d, "grdATSAtt"), QStringList({"1|A|123|ENTE DI PROVA|Vero|2"})); });
    test::Clicca(f, "CmdATS");
    EXPECT_EQ(membri(), QStringList({"A/123/2/S"}));
  });
  EXPECT_EQ(ui->callsOf("modal").count("SelComp"), 4);
}

}  // namespace
