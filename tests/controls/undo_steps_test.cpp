// One Ctrl+Z takes back one edit: each paste, each middle-button paste, each drop and each run of
// typing is an undo step of its own, in a guarded line box and in both boxes of the two controls,
// and undoing walks back only through texts the box held.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "controls/dunbox/dunbox.h"
#include "controls/velbox/velbox.h"
#include "host_window.h"
#include "platform/ui/named_widget.h"
#include "support/scripted_scope.h"
#include "support/vie_testo.h"
#include "typing.h"

namespace {

// A box of one kind in a shown window, holding "100" with the caret after it.
struct Scatola {
  const char* nome;
  // Makes the box in the window and gives the widget the user types into.
  std::function<QWidget*(test::HostWindow&)> crea;
  bool rilascio;  // it takes a drop
};

QWidget* Riga(test::HostWindow& host) {
  auto* riga = ui::named<QLineEdit>(&host.window(), QStringLiteral("riga"));
  riga->move(10, 60);
  riga->show();
  riga->setText(QStringLiteral("100"));
  return riga;
}

template <class Controllo>
QWidget* Interno(test::HostWindow& host, bool righe) {
  auto& c = host.add<Controllo>();
  c.resizeTwips(3000, righe ? 1200 : 390);
  if constexpr (std::is_same_v<Controllo, Velbox>) {
    c.setTipoInserimento(1);
    c.setMultiLinea(righe);
  } else {
    c.setMultiline(righe);
  }
  c.setText(QStringLiteral("100"));
  return c.shownBox().widget();
}

enum class Azione { Digita, Incolla, Menu, Centrale, Rilascio };

struct Passo {
  Azione azione;
  const char* testo;
};

void Esegui(QWidget* box, const Passo& p) {
  const QString testo = QString::fromLatin1(p.testo);
  switch (p.azione) {
    case Azione::Digita: test::typeKeys(box, testo); break;
    case Azione::Incolla: test::Immetti(box, test::Via::CtrlV, testo); break;
    case Azione::Menu: test::Immetti(box, test::Via::Menu, testo); break;
    case Azione::Centrale: test::middleClickPaste(box, testo); break;
    case Azione::Rilascio: test::dropText(box, testo); break;
  }
}

QString Testo(const QWidget* box) {
  if (const auto* riga = qobject_cast<const QLineEdit*>(box)) return riga->text();
  return static_cast<const QPlainTextEdit*>(box)->toPlainText();
}

}  // namespace

// Named for the middle button, so that it runs once more with a real X selection.
TEST(UndoSteps, EachPasteDropAndRunOfTypingIsItsOwnStepTheMiddleButtonToo) {
  const Scatola scatole[] = {
      {"guarded line box", Riga, true},
      {"Velbox", [](test::HostWindow& h) { return Interno<Velbox>(h, false); }, false},
      {"Velbox, several lines", [](test::HostWindow& h) { return Interno<Velbox>(h, true); }, false},
      {"Dunbox", [](test::HostWindow& h) { return Interno<Dunbox>(h, false); }, false},
      {"Dunbox, several lines", [](test::HostWindow& h) { return Interno<Dunbox>(h, true); }, false},
  };
  const struct {
    std::vector<Passo> passi;
    // The box after each Ctrl+Z, the last one with nothing left to undo.
    std::vector<const char*> annullati;
  } casi[] = {
      {{{Azione::Incolla, "12"}, {Azione::Incolla, "34"}}, {"10012", "100", "100"}},
      {{{Azione::Incolla, "12"}, {Azione::Menu, "34"}}, {"10012", "100", "100"}},
      {{{Azione::Digita, "5"}, {Azione::Incolla, "12"}}, {"1005", "100", "100"}},
      {{{Azione::Incolla, "12"}, {Azione::Digita, "56"}}, {"10012", "100", "100"}},
      {{{Azione::Digita, "5"}, {Azione::Centrale, "12"}, {Azione::Digita, "6"}}, {"100512", "1005", "100", "100"}},
      {{{Azione::Digita, "5"}, {Azione::Rilascio, "12"}, {Azione::Digita, "6"}}, {"100512", "1005", "100", "100"}},
  };
  for (const Scatola& s : scatole) {
    for (const auto& c : casi) {
      const auto usa = [&](Azione a) { return std::any_of(c.passi.begin(), c.passi.end(), [a](const Passo& p) { return p.azione == a; }); };
      if (usa(Azione::Rilascio) && !s.rilascio) continue;  // the controls take no drop
      // A plain line box has the middle button only where the platform has a selection.
      if (usa(Azione::Centrale) && s.rilascio && !test::ViaDisponibile(test::Via::Centrale)) continue;
      test::ScriptedScope ui;
      test::HostWindow host;
      QWidget* box = s.crea(host);
      box->setFocus();
      if (auto* riga = qobject_cast<QLineEdit*>(box)) riga->end(false);
      else static_cast<QPlainTextEdit*>(box)->moveCursor(QTextCursor::End);
      QString passi;
      for (const Passo& p : c.passi) passi += QStringLiteral(" %1:%2").arg(int(p.azione)).arg(p.testo);
      SCOPED_TRACE(QStringLiteral("%1,%2").arg(s.nome, passi).toStdString());
      for (const Passo& p : c.passi) Esegui(box, p);
      QStringList annullati;
      for (std::size_t i = 0; i < c.annullati.size(); ++i) {
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        annullati << Testo(box);
      }
      QStringList attesi;
      for (const char* a : c.annullati) attesi << QString::fromLatin1(a);
      EXPECT_EQ(annullati.join(" | ").toStdString(), attesi.join(" | ").toStdString());
      EXPECT_TRUE(ui->calls().empty());
    }
  }
}
