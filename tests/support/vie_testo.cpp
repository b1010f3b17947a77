#include "support/vie_testo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "controls/typing.h"
#include "controls/boxbase/inner_box.h"
#include "platform/ui/scripted_interaction.h"
#include "support/clic.h"

namespace test {

namespace {

// Brings the tab that holds the box to the front, wherever it stands.
void MostraScheda(QWidget* box) {
  for (QWidget* w = box; w; w = w->parentWidget()) {
    for (QWidget* su = w->parentWidget(); su; su = su->parentWidget()) {
      auto* schede = qobject_cast<QTabWidget*>(su);
      if (schede && schede->indexOf(w) >= 0) schede->setCurrentIndex(schede->indexOf(w));
    }
  }
}

// The line box a case names: the box itself, or the single-line box of a text-box control.
QLineEdit* Riga(QWidget& finestra, const char* nome) {
  auto* trovato = Controllo<QWidget>(finestra, nome);
  if (!trovato) return nullptr;
  if (auto* riga = qobject_cast<QLineEdit*>(trovato)) return riga;
  return trovato->findChild<QLineEdit*>();
}

// Expects the boxes and beeps a route gave since `chiamate`: `messaggi` "Carattere non numerico"
// boxes and `beep` beeps in all.
void Avvisi(ui::ScriptedInteraction& ui, std::size_t chiamate, qsizetype beepPrima, int messaggi, int beep) {
  EXPECT_EQ(ui.callsOf(QStringLiteral("beep")).size() - beepPrima, beep);
  int mostrati = 0;
  for (auto i = chiamate; i < ui.calls().size(); ++i) {
    const auto& m = ui.calls()[i];
    if (m.kind != QLatin1String("message")) continue;
    ++mostrati;
    EXPECT_EQ(m.text, "Carattere non numerico");
    EXPECT_EQ(m.title, "Campo Numerico");
    EXPECT_EQ(m.flags, ui::vbInformation);
  }
  EXPECT_EQ(mostrati, messaggi);
  if (ui.pending() != 0) {
    ADD_FAILURE() << "boxes that never came: " << ui.pending();
    ui.clear();
  }
}

// Keys the platform raised no key press for type nothing and show nothing: the Windows key with a
// letter, Ctrl with the keypad's point, and Delete with the text X11 gives it, at the end of the text.
void TastiCheNonScrivono(QLineEdit* box, ui::ScriptedInteraction& ui) {
  SCOPED_TRACE("keys that type nothing");
  box->setFocus();
  box->setText(QStringLiteral("12"));
  box->end(false);
  const QString prima = Stato(box);
  const auto chiamate = ui.calls().size();
  const qsizetype beepPrima = ui.callsOf(QStringLiteral("beep")).size();
  const struct {
    Qt::Key tasto;
    Qt::KeyboardModifiers modificatori;
    const char* testo;
  } tasti[] = {{Qt::Key_A, Qt::MetaModifier, "a"},
               {Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier, "."},
               {Qt::Key_Delete, Qt::NoModifier, "\x7f"}};
  for (const auto& t : tasti) {
    for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent tasto(tipo, t.tasto, t.modificatori, QString::fromLatin1(t.testo));
      QApplication::sendEvent(box, &tasto);
    }
  }
  EXPECT_EQ(Stato(box), prima);
  Avvisi(ui, chiamate, beepPrima, 0, 0);
}

}  // namespace

const char* NomeVia(Via via) {
  switch (via) {
    case Via::Tasti: return "typed";
    case Via::CtrlV: return "Ctrl+V";
    case Via::ShiftIns: return "Shift+Insert";
    case Via::Menu: return "context menu";
    case Via::Centrale: return "middle button";
    case Via::Rilascio: return "drop";
    case Via::Composizione: return "input method";
    case Via::Sostituzione: return "input method replacing";
  }
  return "";
}

std::span<const Via> TutteLeVie() {
  static constexpr Via vie[] = {Via::Tasti,    Via::CtrlV,    Via::ShiftIns,    Via::Menu,
                                Via::Centrale, Via::Rilascio, Via::Composizione};
  return vie;
}

std::span<const Via> VieInUnPezzo() { return TutteLeVie().subspan(1); }

bool Incolla(Via via) { return via != Via::Tasti && via != Via::Composizione && via != Via::Sostituzione; }

bool ViaDisponibile(Via via) { return via != Via::Centrale || QGuiApplication::clipboard()->supportsSelection(); }

void Immetti(QWidget* box, Via via, const QString& testo) {
  QClipboard* appunti = QGuiApplication::clipboard();
  switch (via) {
    case Via::Tasti: typeKeys(box, testo); break;
    case Via::CtrlV: pasteKeys(box, testo); break;
    case Via::ShiftIns:
      appunti->setText(testo);
      QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Via::Menu:
      appunti->setText(testo);
      EXPECT_TRUE(chooseFromContextMenu(box, QStringLiteral("edit-paste"))) << "no Paste in the context menu";
      break;
    case Via::Centrale: middleClickPaste(box, testo); break;
    case Via::Rilascio: dropText(box, testo); break;
    case Via::Composizione: composeText(box, testo); break;
    case Via::Sostituzione: commitText(box, testo, 1); break;
  }
}

QString Stato(const QWidget* box) {
  QString testo;
  int ancora = 0, cursore = 0;
  if (const auto* riga = qobject_cast<const QLineEdit*>(box)) {
    testo = riga->text();
    cursore = riga->cursorPosition();
    ancora = !riga->hasSelectedText()                ? cursore
             : cursore == riga->selectionStart() ? riga->selectionEnd()
                                                 : riga->selectionStart();
  } else if (const auto* righe = qobject_cast<const QPlainTextEdit*>(box)) {
    testo = righe->toPlainText();
    cursore = righe->textCursor().position();
    ancora = righe->textCursor().anchor();
  }
  const int inizio = std::min(ancora, cursore), fine = std::max(ancora, cursore);
  QString stato;
  for (int p = 0; p <= testo.size(); ++p) {
    if (inizio != fine && p == inizio) stato += QLatin1Char('[');
    if (p == cursore) stato += QLatin1Char('|');
    if (inizio != fine && p == fine) stato += QLatin1Char(']');
    if (p < testo.size()) stato += testo[p];
  }
  return stato;
}

void SelezionaIlPrimo(QWidget* box) {
  if (auto* riga = qobject_cast<QLineEdit*>(box)) {
    riga->setSelection(0, 1);
  } else if (auto* righe = qobject_cast<QPlainTextEdit*>(box)) {
    QTextCursor c(righe->document());
    c.setPosition(1, QTextCursor::KeepAnchor);
    righe->setTextCursor(c);
  }
}

void ProvaVie(QWidget& finestra, ui::ScriptedInteraction& ui, std::initializer_list<CasoVia> casi) {
  for (const CasoVia& c : casi) {
    QLineEdit* box = Riga(finestra, c.casella);
    ASSERT_NE(box, nullptr) << c.casella;
    MostraScheda(box);
    ASSERT_TRUE(box->isEnabled()) << c.casella;
    const bool rifiutato = !c.testo.isEmpty() && c.inserito.isEmpty();
    // A text-box control takes no drop.
    const bool controllo = dynamic_cast<controls::InnerBox*>(box) != nullptr;
    for (Via via : TutteLeVie()) {
      const bool digitato = via == Via::Tasti;
      if (!ViaDisponibile(via) || (digitato && !c.digitato)) continue;
      SCOPED_TRACE(QStringLiteral("%1 <- \"%2\" %3").arg(c.casella, c.testo, NomeVia(via)).toStdString());
      box->setFocus();
      box->clear();
      const bool niente = controllo && via == Via::Rilascio;
      // Typed, each refused key has its box; a text refused whole shows one refusal.
      const int messaggi = digitato ? c.messaggi : rifiutato && !niente && c.messaggi > 0 ? 1 : 0;
      const int beep = digitato ? c.messaggi + c.beep : rifiutato && !niente ? 1 : 0;
      const auto chiamate = ui.calls().size();
      const qsizetype beepPrima = ui.callsOf(QStringLiteral("beep")).size();
      for (int i = 0; i < messaggi; ++i) ui.expectMessage(ui::vbOK, QStringLiteral("Carattere non numerico"));
      Immetti(box, via, c.testo);
      EXPECT_EQ(box->text(), digitato ? *c.digitato : niente ? QString() : c.inserito);
      Avvisi(ui, chiamate, beepPrima, messaggi, beep);
      if (!digitato) continue;
      // A key that types the whole text at once is so many keys, each judged alone.
      SCOPED_TRACE("as one key");
      box->clear();
      const auto chiamateTasto = ui.calls().size();
      const qsizetype beepTasto = ui.callsOf(QStringLiteral("beep")).size();
      for (int i = 0; i < messaggi; ++i) ui.expectMessage(ui::vbOK, QStringLiteral("Carattere non numerico"));
      for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent tasto(tipo, Qt::Key_unknown, Qt::NoModifier, c.testo);
        QApplication::sendEvent(box, &tasto);
      }
      EXPECT_EQ(box->text(), *c.digitato);
      Avvisi(ui, chiamateTasto, beepTasto, messaggi, beep);
    }
    TastiCheNonScrivono(box, ui);
    if (!rifiutato) continue;
    // Refused whole, the text leaves a box that holds a text and a selection as it was.
    box->setFocus();
    box->clear();
    typeKeys(box, QStringLiteral("12"));
    const QString tenuto = box->text();
    std::vector<Via> vie(VieInUnPezzo().begin(), VieInUnPezzo().end());
    vie.push_back(Via::Sostituzione);
    for (Via via : vie) {
      if (!ViaDisponibile(via) || (controllo && via == Via::Rilascio)) continue;
      SCOPED_TRACE(QStringLiteral("%1 holding \"%2\" <- \"%3\" %4").arg(c.casella, tenuto, c.testo, NomeVia(via)).toStdString());
      box->setText(tenuto);
      SelezionaIlPrimo(box);
      const QString prima = Stato(box);
      const auto chiamate = ui.calls().size();
      const qsizetype beepPrima = ui.callsOf(QStringLiteral("beep")).size();
      if (c.messaggi > 0) ui.expectMessage(ui::vbOK, QStringLiteral("Carattere non numerico"));
      Immetti(box, via, c.testo);
      EXPECT_EQ(Stato(box), prima);
      Avvisi(ui, chiamate, beepPrima, c.messaggi > 0 ? 1 : 0, 1);
    }
  }
}

}  // namespace test
