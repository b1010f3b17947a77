// The delegation tab on the real window with the program's rules (the catalogue copied, ticked,
// filtered, dropped) and the text editor on its own and from the tab's boxes.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QDrag>

#include "controls/dunbox/dunbox.h"
#include "controls/typing.h"
#include "support/vie_testo.h"
#include "corsi_fixture.h"
#include "courses/finestra/frm_testo.h"
#include "courses/finestra/parametri_testo.h"
#include "platform/ui/picture_button.h"

namespace test {
namespace {

const QString kDomanda =
    "Sono presenti delle sotto voci di spesa legate al corso corrente, procedendo verranno cancellate, continuare?";

class DelegaTest : public CorsiFixture {
 protected:
  // Course 0001 of component 2 stored with the answer given, the window on it at the delegation tab.
  std::unique_ptr<Corsi> corso(const char* risposta, const QString& descrizione = "DESCRIZIONE") {
    fx->corso(1, 2, "0001");
    SpeseCoerenti(*fx, 1, 2, "0001");
    fx->esegui("UPDATE CorsiProp SET Delega = ?, DelegaDescrizione = ?, DelegaMotivazioni = 'MOTIVI'",
               {risposta, descrizione});
    apri();
    sede(2);
    auto f = finestraProgramma();
    test::Controllo<QTabWidget>(*f, "SSTab1")->setCurrentIndex(11);
    return f;
  }
  // A fresh installation with courses 0001 and 0002 of component 2 that pass every check.
  void dueCorsi() {
    Ricomincia();
    for (const char* n : {"0001", "0002"}) {
      fx->corso(1, 2, n);
      SpeseCoerenti(*fx, 1, 2, n);
    }
  }
  // The course's sub-items as "voce/sotto:ticked" in catalogue order.
  QString voci() {
    return valore("SELECT group_concat(v, ' ') FROM (SELECT VoceSpesa || '/' || SottoVoceSpesa || ':' || Selezionato "
                  "|| ':' || Corso || Accorp AS v FROM CorsiSottoVociSpesa ORDER BY VoceSpesa, SottoVoceSpesa)")
        .toString();
  }
  static void doppioClic(QWidget& f, int riga, int colonna) {
    auto* g = test::Controllo<QTableView>(f, "GrdSottoVociSpesa");
    const QPoint punto = g->visualRect(g->model()->index(riga, colonna)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
  }
  static int righe(QWidget& f) { return test::Controllo<QTableView>(f, "GrdSottoVociSpesa")->model()->rowCount(); }
  static QString testi(QWidget& f) {
    QString s;
    for (const char* nome : {"txtDelegaDescrizione", "txtDelegaMotivazioni"}) {
      auto* t = test::Controllo<QPlainTextEdit>(f, nome);
      s += QString(nome) + "=" + t->toPlainText() + (t->isEnabled() ? ":1 " : ":0 ");
    }
    return s.trimmed();
  }
};

TEST_F(DelegaTest, SiCopiesTheCatalogueOnceAndOnlyDelegableRowsAreTicked) {
  auto f = corso("N");
  EXPECT_EQ(voci(), "");
  test::Clicca(*f, "OptDelega(0)");
  // One unticked row per catalogue row, delegable or not, with the shown course's number and code.
  EXPECT_EQ(voci(), "B2/1:0:00010 B2/2:0:00010");
  EXPECT_EQ(righe(*f), 2);
  EXPECT_EQ(testi(*f), "txtDelegaDescrizione=DESCRIZIONE:1 txtDelegaMotivazioni=MOTIVI:1");

  // Only a double click on the Selezionato cell of a delegable row toggles it.
  doppioClic(*f, 0, 2);
  doppioClic(*f, 1, 3);
  EXPECT_EQ(voci(), "B2/1:0:00010 B2/2:0:00010");
  doppioClic(*f, 0, 3);
  EXPECT_EQ(voci(), "B2/1:1:00010 B2/2:0:00010");
  EXPECT_TRUE(DE.rs(u"QryCorsiSottoVociSpesa").value(u"Selezionato").toBool());

  // "Visualizza solo selezionabili" hides the rows that cannot be ticked.
  test::Clicca(*f, "chkSel");
  EXPECT_EQ(righe(*f), 1);
  test::Clicca(*f, "chkSel");
  EXPECT_EQ(righe(*f), 2);

  // "No" answered No: "Si" again, rows, ticks and texts kept, nothing copied twice.
  ui->expectMessage(ui::vbNo, kDomanda);
  test::Clicca(*f, "OptDelega(1)");
  EXPECT_TRUE(test::Controllo<QAbstractButton>(*f, "OptDelega(0)")->isChecked());
  EXPECT_EQ(voci(), "B2/1:1:00010 B2/2:0:00010");
  EXPECT_EQ(testi(*f), "txtDelegaDescrizione=DESCRIZIONE:1 txtDelegaMotivazioni=MOTIVI:1");

  // Answered Yes: the rows go, the texts are emptied and switched off.
  ui->expectMessage(ui::vbYes, kDomanda);
  test::Clicca(*f, "OptDelega(1)");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(voci(), "");
  EXPECT_EQ(righe(*f), 0);
  EXPECT_EQ(testi(*f), "txtDelegaDescrizione=:0 txtDelegaMotivazioni=:0");
}

// A course stored "No" that still has partners or sub-items is asked about them as it loads, also
// when the course shown before was "No" too: Yes deletes them; No shows "Si" and keeps them (and "Si"
// on a course with rows copies nothing). A printed application asks nothing.
TEST_F(DelegaTest, ACourseStoredNoIsAskedAboutItsRowsAsItLoads) {
  const QString partner =
      "Sono presenti dei partner per il corso corrente, procedendo verranno cancellati, continuare?";
  const struct {
    const char* nome;
    const char* tabella;
    const char* corso;  // "0002" is reached from "0001" with cmdNext
    int risposta;       // 0: no question
    bool stampata;
    const char* dopo;   // the rows of the table, "Si" or "No" shown
  } casi[] = {
      {"partners, Yes", "CorsiPartner", "0001", ui::vbYes, false, "0 No"},
      {"partners, No", "CorsiPartner", "0001", ui::vbNo, false, "1 Si"},
      {"sub-items after a course with No, Yes", "CorsiSottoVociSpesa", "0002", ui::vbYes, false, "0 No"},
      {"sub-items, No", "CorsiSottoVociSpesa", "0001", ui::vbNo, false, "1 Si"},
      {"a printed application", "CorsiPartner", "0001", 0, true, "1 No"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    dueCorsi();
    if (QString(c.tabella) == "CorsiPartner")
      fx->riga("CorsiPartner", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                {"Corso", c.corso}, {"Accorp", "0"}, {"CodFiscale", "RSSMRA80A01H501U"}});
    else
      fx->riga("CorsiSottoVociSpesa", {{"NumDoma", 1}, {"GrupOpe", "A"}, {"Operatore", 123}, {"SedeInteressata", 2},
                                       {"Corso", c.corso}, {"Accorp", "0"}, {"VoceSpesa", "B2"},
                                       {"SottoVoceSpesa", "1"}, {"Selezionato", 1}});
    apri();
    sede(2);
    gDomandaStampata = c.stampata;
    if (c.stampata) ui->expectMessage(ui::vbOK, "Domanda già inviata alla Provincia");
    const bool primo = QString(c.corso) == "0001";
    const QString domanda = QString(c.tabella) == "CorsiPartner" ? partner : kDomanda;
    if (c.risposta && primo) ui->expectMessage(c.risposta, domanda);
    auto f = finestraProgramma();
    if (c.risposta && !primo) ui->expectMessage(c.risposta, domanda);
    if (!primo) test::Clicca(*f, "cmdNext");
    EXPECT_EQ(ui->pending(), 0);
    const char* opzione = QString(c.tabella) == "CorsiPartner" ? "OptPartner(0)" : "OptDelega(0)";
    EXPECT_EQ(valore(QString("SELECT COUNT(*) FROM %1").arg(c.tabella)).toString() + " " +
                  (test::Controllo<QAbstractButton>(*f, opzione)->isChecked() ? "Si" : "No"),
              c.dopo);
  }
}

// A key that changes neither box marks nothing: the next change the program makes (the next course
// loaded) opens no editor. Only the Backspace key itself marks the boxes as typed into although it
// deleted nothing; Ctrl+H and Ctrl+M, which read as Backspace and Enter, do not. The editor, once
// opened by that change, ends the typing.
TEST_F(DelegaTest, AKeyThatChangesNoTextMarksNothingButBackspace) {
  const struct {
    const char* nome;
    const char* box;
    const char* testo;  // the box's text in course 0001
    QTextCursor::MoveOperation caret;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    bool editor;
  } casi[] = {
      {"an arrow", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::Start, Qt::Key_Right, Qt::NoModifier, false},
      {"Shift alone", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::Start, Qt::Key_Shift, Qt::ShiftModifier,
       false},
      {"End", "txtDelegaMotivazioni", "MOTIVI", QTextCursor::Start, Qt::Key_End, Qt::NoModifier, false},
      {"Ctrl+C", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::Start, Qt::Key_C, Qt::ControlModifier, false},
      {"Ctrl+H at the end", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::End, Qt::Key_H, Qt::ControlModifier,
       false},
      {"Ctrl+H at the end of the reasons", "txtDelegaMotivazioni", "MOTIVI", QTextCursor::End, Qt::Key_H,
       Qt::ControlModifier, false},
      {"Ctrl+M at the end", "txtDelegaMotivazioni", "MOTIVI", QTextCursor::End, Qt::Key_M, Qt::ControlModifier, false},
      {"Ctrl+M in the description", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::End, Qt::Key_M,
       Qt::ControlModifier, false},
      {"Ctrl+J", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::End, Qt::Key_J, Qt::ControlModifier, false},
      {"Ctrl+I", "txtDelegaMotivazioni", "MOTIVI", QTextCursor::End, Qt::Key_I, Qt::ControlModifier, false},
      {"Ctrl+[", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::End, Qt::Key_BracketLeft, Qt::ControlModifier,
       false},
      {"Ctrl+Enter", "txtDelegaMotivazioni", "MOTIVI", QTextCursor::End, Qt::Key_Return, Qt::ControlModifier, false},
      {"Ctrl+X with nothing selected", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::End, Qt::Key_X,
       Qt::ControlModifier, false},
      {"Ctrl+Backspace at the start", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::Start, Qt::Key_Backspace,
       Qt::ControlModifier, false},
      {"Ctrl+Backspace in the empty reasons", "txtDelegaMotivazioni", "", QTextCursor::Start, Qt::Key_Backspace,
       Qt::ControlModifier, false},
      {"Delete at the end", "txtDelegaMotivazioni", "MOTIVI", QTextCursor::End, Qt::Key_Delete, Qt::NoModifier, false},
      // Keys the platform typed nothing for.
      {"the Windows key with a letter", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::End, Qt::Key_A,
       Qt::MetaModifier, false},
      {"Ctrl with the keypad's point", "txtDelegaMotivazioni", "MOTIVI", QTextCursor::End, Qt::Key_Period,
       Qt::ControlModifier | Qt::KeypadModifier, false},
      {"Backspace at the start", "txtDelegaDescrizione", "DESCRIZIONE", QTextCursor::Start, Qt::Key_Backspace,
       Qt::NoModifier, true},
      {"Backspace in the empty reasons", "txtDelegaMotivazioni", "", QTextCursor::Start, Qt::Key_Backspace,
       Qt::NoModifier, true},
      {"Shift+Backspace in the empty description", "txtDelegaDescrizione", "", QTextCursor::Start, Qt::Key_Backspace,
       Qt::ShiftModifier, true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    dueCorsi();
    fx->esegui("UPDATE CorsiProp SET Delega = 'S', DelegaDescrizione = 'DESCRIZIONE ' || Corso, DelegaMotivazioni = "
               "'MOTIVI ' || Corso");
    fx->esegui(QString("UPDATE CorsiProp SET %1 = ? WHERE Corso = '0001'").arg(QString(c.box).mid(3)), {c.testo});
    apri();
    sede(2);
    auto f = finestraProgramma();
    test::Controllo<QTabWidget>(*f, "SSTab1")->setCurrentIndex(11);
    auto* box = test::Controllo<QPlainTextEdit>(*f, c.box);
    box->setFocus();
    box->moveCursor(c.caret);
    const qsizetype finestre = ui->callsOf("modal").size();
    QTest::keyClick(box, c.tasto, c.modificatori);
    EXPECT_EQ(box->toPlainText(), c.testo);
    EXPECT_EQ(ui->callsOf("modal").size(), finestre);
    EXPECT_TRUE(f->isVisible());
    if (c.editor) ui->expectModal("FrmTesto", [](QDialog& d) { test::Clicca(d, "cmAnnTesto"); });
    test::Clicca(*f, "cmdNext");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(testi(*f), "txtDelegaDescrizione=DESCRIZIONE 0002:1 txtDelegaMotivazioni=MOTIVI 0002:1");
    EXPECT_EQ(ui->callsOf("modal").size() - finestre, c.editor ? 1 : 0);
    test::Clicca(*f, "cmdPrevious");
    EXPECT_EQ(box->toPlainText(), c.testo);
    EXPECT_EQ(ui->callsOf("modal").size() - finestre, c.editor ? 1 : 0);
  }
}

// A key that changes the text of either box, whatever it is, opens the editor on the changed text at
// once, as a typed letter does; the change stays after Annulla.
TEST_F(DelegaTest, AKeyThatChangesTheTextOpensTheEditorAtOnce) {
  const struct {
    const char* nome;
    const char* box;
    QTextCursor::MoveOperation caret;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    const char* editor;  // the text the editor opens on
    const char* testo = nullptr;  // what the key carries, where it is no key's own
  } casi[] = {
      {"Backspace at the end", "txtDelegaDescrizione", QTextCursor::End, Qt::Key_Backspace, Qt::NoModifier,
       "DESCRIZION"},
      {"Ctrl+Backspace at the end", "txtDelegaMotivazioni", QTextCursor::End, Qt::Key_Backspace, Qt::ControlModifier,
       ""},
      {"Delete at the start", "txtDelegaMotivazioni", QTextCursor::Start, Qt::Key_Delete, Qt::NoModifier, "OTIVI"},
      {"Enter at the end", "txtDelegaDescrizione", QTextCursor::End, Qt::Key_Return, Qt::NoModifier,
       "DESCRIZIONE\r\n"},
      // A key of several characters is so many keys: a soft hyphen, which no key types, is none.
      {"x, a soft hyphen and y at the end", "txtDelegaDescrizione", QTextCursor::End, Qt::Key_unknown,
       Qt::NoModifier, "DESCRIZIONExy", "x\u00ady"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    auto f = corso("S");
    auto* box = test::Controllo<QPlainTextEdit>(*f, c.box);
    box->setFocus();
    box->moveCursor(c.caret);
    ui->expectModal("FrmTesto", [&](QDialog& d) {
      EXPECT_EQ(test::Controllo<Dunbox>(d, "txtTesto")->Text(), c.editor);
      test::Clicca(d, "cmAnnTesto");
    });
    if (c.testo) {
      for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent tasto(tipo, c.tasto, c.modificatori, QString::fromUtf8(c.testo));
        QApplication::sendEvent(box, &tasto);
      }
    } else {
      QTest::keyClick(box, c.tasto, c.modificatori);
    }
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(box->toPlainText().replace("\n", "\r\n"), c.editor);
  }
}

// Tab and Shift+Tab move the focus out of either delegation box and Esc only runs Esci: none of them
// types into the box or opens the editor, then or when the course is saved and shown again, and the
// texts stored are those shown.
TEST_F(DelegaTest, TabAndEscNeitherTypeNorOpenTheEditor) {
  const struct {
    const char* nome;
    const char* box;
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
  } casi[] = {
      {"Tab in the description", "txtDelegaDescrizione", Qt::Key_Tab, Qt::NoModifier},
      {"Shift+Tab in the reasons", "txtDelegaMotivazioni", Qt::Key_Backtab, Qt::ShiftModifier},
      {"Esc in the description, Annulla to the question", "txtDelegaDescrizione", Qt::Key_Escape, Qt::NoModifier},
      {"Esc in the reasons, Annulla to the question", "txtDelegaMotivazioni", Qt::Key_Escape, Qt::NoModifier},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Ricomincia();
    auto f = corso("S");
    CorsiFixture::digita(*f, "txtNumCFU", "61");
    auto* box = test::Controllo<QPlainTextEdit>(*f, c.box);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    const qsizetype finestre = ui->callsOf("modal").size();
    const bool esc = c.tasto == Qt::Key_Escape;
    if (esc) ui->expectMessage(ui::vbCancel, "Sono stati modificati uno o più dati del corso\nSalvare le modifiche ?");
    QTest::keyClick(box, c.tasto, c.modificatori);
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::focusWidget() == box, esc);
    EXPECT_EQ(testi(*f), QString("txtDelegaDescrizione=DESCRIZIONE:1 txtDelegaMotivazioni=MOTIVI:1"));
    // Salva reloads the course, which writes the two texts again: no editor opens.
    test::Clicca(*f, "cmdSalva");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(ui->callsOf("modal").size(), finestre);
    EXPECT_EQ(valore("SELECT NumCFU || '/' || DelegaDescrizione || '/' || DelegaMotivazioni FROM CorsiProp").toString(),
              QString("61/DESCRIZIONE/MOTIVI"));
  }
}

// A paste changes the text as typing does, so it opens the editor with the pasted text in it.
TEST_F(DelegaTest, APasteOpensTheEditor) {
  auto f = corso("S");
  auto* box = test::Controllo<QPlainTextEdit>(*f, "txtDelegaMotivazioni");
  box->setFocus();
  box->moveCursor(QTextCursor::End);
  QGuiApplication::clipboard()->setText("incollato");
  ui->expectModal("FrmTesto", [](QDialog& d) {
    EXPECT_EQ(test::Controllo<Dunbox>(d, "txtTesto")->Text(), "MOTIVIincollato");
    test::Clicca(d, "cmAnnTesto");
  });
  QTest::keySequence(box, QKeySequence::Paste);
  EXPECT_EQ(ui->pending(), 0);
  QGuiApplication::clipboard()->clear();
}

// No way but a typed key changes a delegation box itself. A paste (the keys, the menu or the middle
// button) or an input method's commit opens the editor with that text put in at the box's caret
// under the editor's rules: a paste in its case, composed letters in capitals, never past the limit
// of 50 lines of 70 characters. Annulla leaves the box as it was; Conferma gives it the editor's
// text, and Salva stores that. A text with a control character or a character no key types is
// refused whole with a beep: no editor, the box as it was, its selection too; a clipboard without
// text opens nothing either, without a sound. The box takes no drop, and its menu offers no Cut or
// Delete.
TEST_F(DelegaTest, EveryOtherRouteFromThePasteKeysToTheMiddleButtonGoesThroughTheEditor) {
  const QString pieno = QString(3495, 'D');
  for (Via via : VieInUnPezzo()) {
    SCOPED_TRACE(NomeVia(via));
    if (!ViaDisponibile(via)) continue;
    Ricomincia();
    auto f = corso("S", pieno);
    auto* box = test::Controllo<QPlainTextEdit>(*f, "txtDelegaDescrizione");
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    const qsizetype finestre = ui->callsOf("modal").size();
    if (via == Via::Rilascio) {
      Immetti(box, via, "più testo");
      box->selectAll();
      EXPECT_FALSE(chooseFromContextMenu(box, "edit-delete"));
      EXPECT_FALSE(chooseFromContextMenu(box, "edit-cut"));
      EXPECT_EQ(ui->callsOf("modal").size(), finestre);
      EXPECT_EQ(box->toPlainText(), pieno);
      test::Clicca(*f, "cmdSalva");
      EXPECT_EQ(valore("SELECT DelegaDescrizione FROM CorsiProp").toString(), pieno);
      continue;
    }
    // Refused whole, the text opens nothing and leaves the box as it was; so does nothing to paste,
    // silently.
    for (const char* rifiutato : {"più\ttesto", "\x01", "più\u00adtesto"}) {
      SelezionaIlPrimo(box);
      const QString prima = Stato(box);
      const qsizetype beep = ui->callsOf("beep").size();
      Immetti(box, via, QString::fromUtf8(rifiutato));
      EXPECT_EQ(Stato(box), prima);
      EXPECT_EQ(ui->callsOf("beep").size() - beep, 1);
      EXPECT_EQ(ui->callsOf("modal").size(), finestre);
    }
    for (SenzaTesto cosa : {SenzaTesto::Vuoti, SenzaTesto::Immagine, SenzaTesto::Html}) {
      if (via == Via::Composizione) break;
      SCOPED_TRACE(NomeDi(cosa));
      SelezionaIlPrimo(box);
      const QString prima = Stato(box);
      const qsizetype beep = ui->callsOf("beep").size();
      Immetti(box, via, cosa);
      EXPECT_EQ(Stato(box), prima);
      EXPECT_EQ(ui->callsOf("beep").size(), beep);
      EXPECT_EQ(ui->callsOf("modal").size(), finestre);
    }
    box->moveCursor(QTextCursor::End);
    const QString atteso = pieno + (Incolla(via) ? "più t" : "PIÙ T");
    const auto editor = [&](const char* pulsante) {
      return [&, pulsante](QDialog& d) {
        EXPECT_EQ(test::Controllo<Dunbox>(d, "txtTesto")->Text(), atteso);
        test::Clicca(d, pulsante);
      };
    };
    ui->expectModal("FrmTesto", editor("cmAnnTesto"));
    Immetti(box, via, "più testo");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(box->toPlainText(), pieno);
    box->moveCursor(QTextCursor::End);
    ui->expectModal("FrmTesto", editor("cmdConfTesto"));
    Immetti(box, via, "più testo");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_EQ(box->toPlainText(), atteso);
    test::Clicca(*f, "cmdSalva");
    EXPECT_EQ(valore("SELECT DelegaDescrizione FROM CorsiProp").toString(), atteso);
    EXPECT_EQ(ui->callsOf("modal").size() - finestre, 2);
  }
}

// A drag out of a delegation box copies its text, which changes through the editor alone: the drag
// offers the copy only, a selection dragged onto another program's box leaves the delegation text as
// it was, no editor opens, and Salva stores the text unchanged. The offscreen platform drags nothing,
// so the drop itself is seen on a virtual X display (named for the drag, it runs there once more).
TEST_F(DelegaTest, ADragOutOfADelegationBoxCopiesIt) {
  auto f = corso("S", "TESTO UNO");
  auto* box = test::Controllo<QPlainTextEdit>(*f, "txtDelegaDescrizione");
  box->setFocus();
  QTextCursor selezione(box->document());
  selezione.setPosition(5, QTextCursor::KeepAnchor);
  box->setTextCursor(selezione);
  // Another program's box, above the window.
  QLineEdit altro;
  altro.setGeometry(20, 20, 200, 40);
  altro.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&altro));
  const qsizetype finestre = ui->callsOf("modal").size();
  QWidget* area = box->viewport();
  const QPoint presa = box->cursorRect(QTextCursor(box->document())).center() + QPoint(8, 0);
  QTest::mousePress(area, Qt::LeftButton, {}, presa);
  // The drag runs a loop of its own: the mouse goes over the other box and is released there.
  std::optional<Qt::DropActions> offerte;
  const auto azioni = [&] {
    if (auto* trascinato = box->findChild<QDrag*>(); trascinato && !offerte) offerte = trascinato->supportedActions();
  };
  QTimer::singleShot(0, [&] {
    azioni();
    const QPoint sopra = altro.mapToGlobal(altro.rect().center());
    for (int passo = 0; passo < 3; ++passo) {
      QMouseEvent muove(QEvent::MouseMove, altro.rect().center(), sopra, Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(&altro, &muove);
    }
    QMouseEvent lascia(QEvent::MouseButtonRelease, altro.rect().center(), sopra, Qt::LeftButton, {}, {});
    QApplication::sendEvent(&altro, &lascia);
  });
  const QPoint via = presa + QPoint(0, 3 * QApplication::startDragDistance());
  QMouseEvent trascina(QEvent::MouseMove, via, area->mapToGlobal(via), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(area, &trascina);
  azioni();
  QCoreApplication::processEvents();
  EXPECT_EQ(offerte, Qt::DropActions(Qt::CopyAction));
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    EXPECT_EQ(altro.text(), "TESTO");
  }
  EXPECT_EQ(box->toPlainText(), "TESTO UNO");
  EXPECT_EQ(ui->callsOf("modal").size(), finestre);
  altro.close();
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(valore("SELECT DelegaDescrizione FROM CorsiProp").toString(), "TESTO UNO");
}

// An input method's deletion in a delegation box (an empty commit in place of text before the caret)
// opens the editor as Delete does; a preedit over a selection leaves the text as it was, and its
// commit opens the editor with the composed text in capitals at the caret. Annulla gives the box its
// text and caret back.
TEST_F(DelegaTest, AnInputMethodChangesADelegationBoxOnlyThroughTheEditor) {
  auto f = corso("S", "TESTO UNO");
  auto* box = test::Controllo<QPlainTextEdit>(*f, "txtDelegaDescrizione");
  box->setFocus();
  box->moveCursor(QTextCursor::End);
  ui->expectModal("FrmTesto", [&](QDialog& d) {
    EXPECT_EQ(test::Controllo<Dunbox>(d, "txtTesto")->Text(), "TESTO U");
    test::Clicca(d, "cmAnnTesto");
  });
  commitText(box, "", 2);
  EXPECT_EQ(ui->pending(), 0);
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(valore("SELECT DelegaDescrizione FROM CorsiProp").toString(), box->toPlainText());

  SelezionaIlPrimo(box);
  QInputMethodEvent preedit("x", {});
  QApplication::sendEvent(box, &preedit);
  EXPECT_EQ(box->toPlainText(), "TESTO U");
  ui->expectModal("FrmTesto", [&](QDialog& d) {
    EXPECT_EQ(test::Controllo<Dunbox>(d, "txtTesto")->Text(), "TXESTO U");
    test::Clicca(d, "cmAnnTesto");
  });
  commitText(box, "x");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(Stato(box), "T|ESTO U");
}

// A key typed into a full delegation box opens the editor on the text as it was: the key, which
// the editor could not take either, is not added.
TEST_F(DelegaTest, AKeyTypedIntoAFullDelegationBoxOpensTheEditorWithoutIt) {
  const QString pieno = QString(3500, 'D');
  auto f = corso("S", pieno);
  auto* box = test::Controllo<QPlainTextEdit>(*f, "txtDelegaDescrizione");
  box->setFocus();
  box->moveCursor(QTextCursor::End);
  ui->expectModal("FrmTesto", [&](QDialog& d) {
    QTest::keyClicks(test::Controllo<Dunbox>(d, "txtTesto")->findChild<QWidget*>("TxtM"), "y");
    EXPECT_EQ(test::Controllo<Dunbox>(d, "txtTesto")->Text(), pieno);
    test::Clicca(d, "cmdConfTesto");
  });
  QTest::keyClicks(box, "x");
  EXPECT_EQ(ui->pending(), 0);
  test::Clicca(*f, "cmdSalva");
  EXPECT_EQ(valore("SELECT DelegaDescrizione FROM CorsiProp").toString(), pieno);
}

TEST_F(DelegaTest, SiOnANewCourseThatFailsItsChecksCopiesNothing) {
  auto f = finestraNuovoCorso();
  test::Controllo<QTabWidget>(*f, "SSTab1")->setCurrentIndex(11);
  regole.esito = false;
  test::Clicca(*f, "OptDelega(0)");
  EXPECT_EQ(regole.inserisci, 1);
  EXPECT_EQ(voci(), "");
  EXPECT_TRUE(test::Controllo<QAbstractButton>(*f, "OptDelega(0)")->isChecked());
  EXPECT_EQ(testi(*f), "txtDelegaDescrizione=:1 txtDelegaMotivazioni=:1");
}

// The editor on its own, in both modes.
class FrmTestoTest : public CorsiFixture {
 protected:
  static ParametriTesto dato(const QString& testo, int posizione, int righe, const QString& modo) {
    return {testo, posizione, "TITOLO", righe, modo};
  }
  static QWidget* interno(QWidget& d) { return test::Controllo<Dunbox>(d, "txtTesto")->findChild<QWidget*>("TxtM"); }
  static QString testo(QWidget& d) { return test::Controllo<Dunbox>(d, "txtTesto")->Text(); }
};

TEST_F(FrmTestoTest, TypingIsCappedInCapitalsAndConfermaReturnsTheText) {
  FrmTesto d(dato("ab", 2, 1, kModoScrittura));
  test::Attiva(d);
  EXPECT_EQ(test::Controllo<QLabel>(d, "lblMaxRighe")->text(), "Numero massimo di righe: 1");
  EXPECT_EQ(test::Controllo<QLabel>(d, "lblTesto")->text(), "TITOLO");
  EXPECT_FALSE(test::Controllo<QLabel>(d, "lblNonModif")->isVisibleTo(&d));
  EXPECT_EQ(test::Controllo<ui::PictureButton>(d, "cmAnnTesto")->text(), "Annulla");
  EXPECT_EQ(abilitati(d, {"cmdConfTesto"}), "cmdConfTesto:1");
  // The caret where the caller put it; typed letters in capitals, a line break as CR LF.
  QTest::keyClicks(interno(d), "cd");
  QTest::keyClick(interno(d), Qt::Key_Return);
  EXPECT_EQ(testo(d), "abCD\r\n");
  // 70 characters at most are typed.
  QTest::keyClicks(interno(d), QString(70, 'x'));
  EXPECT_EQ(testo(d).size(), 70);
  test::Clicca(d, "cmdConfTesto");
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Confermato(), "abCD\r\n" + QString(64, 'X'));
}

// The editor's box, one line of 70 characters: typing (keys or an input method) gives capitals, a
// paste keeps its case, no route takes the text past 70 characters (what lies past them is not
// judged), and a text with a control character or a character no key types is refused whole;
// nothing to paste changes nothing; a drop is not taken.
TEST_F(FrmTestoTest, EveryRouteFromTheKeysToTheMiddleButtonStopsAtTheLimit) {
  const QString inizio = QString(65, 'a');
  const struct {
    const char* testo;
    const char* incollato;
    const char* composto;
  } casi[] = {
      {"èxyzwq", "èxyzw", "ÈXYZW"},
      {"x\r\nyz", "x\r\nyz", "X\r\nYZ"},
      {"è\tx", "", ""},
      {"a\u00adb", "", ""},
      {"xyzwq\t", "xyzwq", "XYZWQ"},
  };
  for (Via via : VieInUnPezzo()) {
    if (via == Via::Composizione || !ViaDisponibile(via)) continue;
    for (SenzaTesto cosa : {SenzaTesto::Vuoti, SenzaTesto::Immagine, SenzaTesto::Html}) {
      SCOPED_TRACE(NomeVia(via) + std::string(" ") + NomeDi(cosa));
      FrmTesto d(dato(inizio, 65, 1, kModoScrittura));
      test::Attiva(d);
      QTest::keyClick(interno(d), Qt::Key_A, Qt::ControlModifier);
      Immetti(interno(d), via, cosa);
      test::Clicca(d, "cmdConfTesto");
      EXPECT_EQ(d.Confermato(), inizio);
    }
  }
  for (const auto& c : casi) {
    for (Via via : VieInUnPezzo()) {
      SCOPED_TRACE(NomeVia(via) + std::string(" ") + c.testo);
      FrmTesto d(dato(inizio, 65, 1, kModoScrittura));
      test::Attiva(d);
      Immetti(interno(d), via, QString::fromUtf8(c.testo));
      test::Clicca(d, "cmdConfTesto");
      // The box takes no drop.
      EXPECT_EQ(d.Confermato(), inizio + (via == Via::Rilascio ? "" : QString::fromUtf8(Incolla(via) ? c.incollato : c.composto)));
    }
  }
  FrmTesto d(dato(inizio, 65, 1, kModoScrittura));
  test::Attiva(d);
  typeKeys(interno(d), "èxyzwq");
  test::Clicca(d, "cmdConfTesto");
  EXPECT_EQ(d.Confermato(), inizio + "ÈXYZW");
}

TEST_F(FrmTestoTest, AnnullaKeepsTheCallersTextAndATextTooLongWithSharpIsRefused) {
  {
    // Room for "SHARP": confirmed with the "#" replaced.
    FrmTesto d(dato("#", 0, 1, kModoScrittura));
    test::Attiva(d);
    QTest::keyClicks(interno(d), QString(65, 'x'));
    test::Clicca(d, "cmdConfTesto");
    EXPECT_EQ(d.Confermato(), QString(65, 'X') + "SHARP");
  }
  {
    FrmTesto d(dato("#", 0, 1, kModoScrittura));
    test::Attiva(d);
    QTest::keyClicks(interno(d), QString(66, 'x'));
    ui->expectMessage(ui::vbOK, "Il testo supera la lunghezza massima consentita dopo la sostituzione di '#' con "
                                "'SHARP'.");
    test::Clicca(d, "cmdConfTesto");
    EXPECT_EQ(ui->pending(), 0);
    EXPECT_TRUE(d.isVisible());
    test::Clicca(d, "cmAnnTesto");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.Confermato(), std::nullopt);
  }
}

TEST_F(FrmTestoTest, ReadModeOnlyShowsTheText) {
  FrmTesto d(dato("testo lungo", 2, 50, kModoLettura));
  test::Attiva(d);
  EXPECT_TRUE(test::Controllo<QLabel>(d, "lblNonModif")->isVisibleTo(&d));
  EXPECT_EQ(test::Controllo<QLabel>(d, "lblNonModif")->text(), "Testo descrittivo NON MODIFICABILE");
  EXPECT_EQ(test::Controllo<ui::PictureButton>(d, "cmAnnTesto")->text(), "Esci");
  EXPECT_EQ(abilitati(d, {"cmdConfTesto"}), "cmdConfTesto:0");
  QTest::keyClicks(interno(d), "abc");
  EXPECT_EQ(testo(d), "testo lungo");
  test::Clicca(d, "cmAnnTesto");
  EXPECT_EQ(d.Confermato(), std::nullopt);
}

TEST_F(DelegaTest, TypingInADelegationBoxOpensTheEditorWithTheKeyAndTheTextComesBack) {
  auto f = corso("S");
  auto* box = test::Controllo<QPlainTextEdit>(*f, "txtDelegaDescrizione");
  ASSERT_TRUE(box->isEnabled());
  box->setFocus();
  box->moveCursor(QTextCursor::End);
  ui->expectModal("FrmTesto", [&](QDialog& d) {
    EXPECT_EQ(test::Controllo<QLabel>(d, "lblTesto")->text(), "Descrizione dettagliata dell'attività delegata \r\n");
    EXPECT_EQ(abilitati(d, {"cmdConfTesto"}), "cmdConfTesto:1");
    EXPECT_EQ(test::Controllo<QLabel>(d, "lblMaxRighe")->text(), "Numero massimo di righe: 50");
    // The typed key, in the case typed, is in the text with the caret after it.
    EXPECT_EQ(test::Controllo<Dunbox>(d, "txtTesto")->Text(), "DESCRIZIONEx");
    EXPECT_EQ(test::Controllo<Dunbox>(d, "txtTesto")->shownBox().selStart(), 12);
    auto* dentro = test::Controllo<Dunbox>(d, "txtTesto")->findChild<QWidget*>("TxtM");
    QTest::keyClick(dentro, Qt::Key_Return);
    QTest::keyClicks(dentro, "y");
    test::Clicca(d, "cmdConfTesto");
  });
  QTest::keyClicks(box, "x");
  EXPECT_EQ(ui->pending(), 0);
  EXPECT_EQ(box->toPlainText(), "DESCRIZIONEx\nY");
  EXPECT_EQ(box->textCursor().position(), 0);
  EXPECT_EQ(f->Valori().txtDelegaDescrizione, "DESCRIZIONEx\r\nY");
  // Annulla gives the box back its text and caret; clicking opens the editor too.
  box->moveCursor(QTextCursor::End);
  ui->expectModal("FrmTesto", [&](QDialog& d) {
    EXPECT_EQ(test::Controllo<Dunbox>(d, "txtTesto")->shownBox().selStart(), 15);
    QTest::keyClicks(test::Controllo<Dunbox>(d, "txtTesto")->findChild<QWidget*>("TxtM"), "zz");
    test::Clicca(d, "cmAnnTesto");
  });
  f->ApriDelegaDescrizione(kModoScrittura);
  EXPECT_EQ(box->toPlainText(), "DESCRIZIONEx\nY");
  EXPECT_EQ(box->textCursor().position(), 14);
}

}  // namespace
}  // namespace test
