#include "support/vie_testo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "controls/typing.h"
#include "platform/ui/scripted_interaction.h"
#include "support/clic.h"

namespace test {

namespace {

// A point of the box after its text: where the mouse routes put it.
QPoint DopoIlTesto(const QLineEdit* box) { return {box->width() - 2, box->height() / 2}; }

void Digita(QLineEdit* box, const QString& testo) {
  for (QChar c : testo) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(box, c.toLatin1());
      continue;
    }
    // A key of another keyboard layout: its text alone, as the platform delivers it.
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &rilasciato);
  }
}

void IncollaDalMenu(QLineEdit* box) {
  const QPoint punto = DopoIlTesto(box);
  QContextMenuEvent evento(QContextMenuEvent::Mouse, punto, box->mapToGlobal(punto));
  QApplication::sendEvent(box, &evento);
  QMenu* menu = nullptr;
  for (QMenu* m : box->findChildren<QMenu*>(QStringLiteral("qt_edit_menu")))
    if (m->isVisible()) menu = m;
  ASSERT_NE(menu, nullptr) << "no context menu";
  // The tests load no translation: the entry reads as Qt writes it.
  QAction* incolla = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QLatin1String("&Paste"))) incolla = a;
  ASSERT_NE(incolla, nullptr) << "no Paste in the context menu";
  ASSERT_TRUE(incolla->isEnabled());
  incolla->trigger();
  menu->close();
}

// Brings the tab that holds the box to the front, wherever it stands.
void MostraScheda(QWidget* box) {
  for (QWidget* w = box; w; w = w->parentWidget()) {
    for (QWidget* su = w->parentWidget(); su; su = su->parentWidget()) {
      auto* schede = qobject_cast<QTabWidget*>(su);
      if (schede && schede->indexOf(w) >= 0) schede->setCurrentIndex(schede->indexOf(w));
    }
  }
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
  }
  return "";
}

std::span<const Via> TutteLeVie() {
  static constexpr Via vie[] = {Via::Tasti,    Via::CtrlV,    Via::ShiftIns,    Via::Menu,
                                Via::Centrale, Via::Rilascio, Via::Composizione};
  return vie;
}

bool ViaDisponibile(Via via) { return via != Via::Centrale || QGuiApplication::clipboard()->supportsSelection(); }

void Immetti(QLineEdit* box, Via via, const QString& testo) {
  QClipboard* appunti = QGuiApplication::clipboard();
  switch (via) {
    case Via::Tasti:
      Digita(box, testo);
      break;
    case Via::CtrlV:
      appunti->setText(testo);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      break;
    case Via::ShiftIns:
      appunti->setText(testo);
      QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Via::Menu:
      appunti->setText(testo);
      IncollaDalMenu(box);
      break;
    case Via::Centrale:
      appunti->setText(testo, QClipboard::Selection);
      QTest::mouseClick(box, Qt::MiddleButton, {}, DopoIlTesto(box));
      break;
    case Via::Rilascio:
      dropText(box, testo);
      break;
    case Via::Composizione:
      commitText(box, testo);
      break;
  }
}

void ProvaVie(QWidget& finestra, ui::ScriptedInteraction& ui, std::initializer_list<CasoVia> casi) {
  for (const CasoVia& c : casi) {
    for (Via via : TutteLeVie()) {
      if (!ViaDisponibile(via)) continue;
      SCOPED_TRACE(QStringLiteral("%1 <- \"%2\" %3").arg(c.casella, c.testo, NomeVia(via)).toStdString());
      auto* box = Controllo<QLineEdit>(finestra, c.casella);
      ASSERT_NE(box, nullptr);
      MostraScheda(box);
      ASSERT_TRUE(box->isEnabled());
      box->setFocus();
      box->clear();
      // Typed, each refused key has its box; inserted, the text stops at the first refusal.
      const bool digitato = via == Via::Tasti;
      const int messaggi = digitato ? c.messaggi : std::min(c.messaggi, 1);
      const int beep = messaggi + (digitato ? c.beep : (c.messaggi ? 0 : std::min(c.beep, 1)));
      const auto chiamate = ui.calls().size();
      const qsizetype beepPrima = ui.callsOf(QStringLiteral("beep")).size();
      for (int i = 0; i < messaggi; ++i) ui.expectMessage(ui::vbOK, QStringLiteral("Carattere non numerico"));
      Immetti(box, via, c.testo);
      EXPECT_EQ(box->text(), digitato ? c.digitato : c.inserito);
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
  }
}

}  // namespace test
