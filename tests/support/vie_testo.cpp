#include "support/vie_testo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "controls/typing.h"
#include "controls/boxbase/inner_box.h"
#include "platform/ui/regola_casella.h"
#include "platform/ui/scripted_interaction.h"
#include "support/clic.h"

namespace test {

namespace {

// The line box a case names: the box itself, or the single-line box of a text-box control.
QLineEdit* Riga(QWidget& finestra, const char* nome) {
  auto* trovato = Controllo<QWidget>(finestra, nome);
  if (!trovato) return nullptr;
  if (auto* riga = qobject_cast<QLineEdit*>(trovato)) return riga;
  return trovato->findChild<QLineEdit*>();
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


// A text as a trace shows it: line breaks, tabs and characters that show nothing escaped.
QString Leggibile(const QString& testo) {
  QString mostrato;
  for (QChar c : testo) {
    if (c == QLatin1Char('\n')) mostrato += QStringLiteral("\\n");
    else if (c == QLatin1Char('\r')) mostrato += QStringLiteral("\\r");
    else if (c == QLatin1Char('\t')) mostrato += QStringLiteral("\\t");
    else if (!c.isPrint() || (c.isSpace() && c != QLatin1Char(' ')))
      mostrato += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    else mostrato += c;
  }
  return mostrato;
}

// Whether the box shows "Carattere non numerico" for any case of its table: then it answers every
// text it refuses whole with it.
bool ConMessaggio(std::initializer_list<CasoVia> casi, const char* casella) {
  return std::any_of(casi.begin(), casi.end(),
                     [&](const CasoVia& c) { return qstrcmp(c.casella, casella) == 0 && c.messaggi > 0; });
}

// The box gets the focus, and whatever its entry left to do is done, before the test sets it.
void Fuoco(QLineEdit* box) {
  box->setFocus();
  QCoreApplication::processEvents();
}

// The box's limit, the control's own for a control's inner box.
int Limite(QLineEdit* box) {
  if (auto* interno = dynamic_cast<controls::InnerBox*>(box)) return interno->limit() > 0 ? interno->limit() : box->maxLength();
  return ui::LimiteCasella(box);
}

// One thing put into a box that must leave it as it was, and the boxes and beeps it gives.
struct Tentativo {
  QString nome;
  std::function<void()> metti;
  int messaggi = 0;
  int beep = 0;
  Rifiuto rifiuto = Rifiuto::Carattere;
};

// Makes each try on the box holding `tenuto` with its first character selected: text, caret and
// selection stay, with the try's boxes and beeps; and what the window stores of the box, saved
// before the tries and after them, stays.
void Resta(QLineEdit* box, ui::ScriptedInteraction& ui, const char* casella, const QString& tenuto,
           const std::vector<Tentativo>& tentativi, const Salvataggio* salvataggio) {
  std::optional<QString> memorizzato;
  if (salvataggio) {
    Fuoco(box);
    box->setText(tenuto);
    salvataggio->salva();
    memorizzato = salvataggio->salvato(casella);
  }
  for (const Tentativo& t : tentativi) {
    SCOPED_TRACE(QStringLiteral("holding \"%1\" %2").arg(Leggibile(tenuto), t.nome).toStdString());
    Fuoco(box);
    box->setText(tenuto);
    SelezionaIlPrimo(box);
    const QString prima = Stato(box);
    const auto chiamate = ui.calls().size();
    const qsizetype beepPrima = ui.callsOf(QStringLiteral("beep")).size();
    for (int i = 0; i < t.messaggi; ++i) ui.expectMessage(ui::vbOK, TestoDi(t.rifiuto));
    t.metti();
    EXPECT_EQ(Stato(box), prima);
    Avvisi(ui, chiamate, beepPrima, t.messaggi, t.beep, t.rifiuto);
  }
  if (!memorizzato) return;
  salvataggio->salva();
  EXPECT_EQ(salvataggio->salvato(casella), *memorizzato) << "stored after every try";
}

std::unique_ptr<QMimeData> Dati(SenzaTesto cosa) {
  auto dati = std::make_unique<QMimeData>();
  if (cosa == SenzaTesto::Immagine) {
    QImage figura(4, 4, QImage::Format_RGB32);
    figura.fill(Qt::red);
    dati->setImageData(figura);
  } else if (cosa == SenzaTesto::Html) {
    dati->setHtml(QStringLiteral("<b>1.000,00</b>"));
  }
  return dati;
}

}  // namespace

void MostraScheda(QWidget* box) {
  for (QWidget* w = box; w; w = w->parentWidget()) {
    for (QWidget* su = w->parentWidget(); su; su = su->parentWidget()) {
      auto* schede = qobject_cast<QTabWidget*>(su);
      if (schede && schede->indexOf(w) >= 0) schede->setCurrentIndex(schede->indexOf(w));
    }
  }
}

QString TestoDi(Rifiuto r) {
  return r == Rifiuto::Lungo ? QStringLiteral("Numero troppo lungo") : QStringLiteral("Carattere non numerico");
}

void Avvisi(ui::ScriptedInteraction& ui, std::size_t chiamate, qsizetype beepPrima, int messaggi, int beep,
            Rifiuto rifiuto) {
  EXPECT_EQ(ui.callsOf(QStringLiteral("beep")).size() - beepPrima, beep);
  int mostrati = 0;
  for (auto i = chiamate; i < ui.calls().size(); ++i) {
    const auto& m = ui.calls()[i];
    if (m.kind != QLatin1String("message")) continue;
    ++mostrati;
    EXPECT_EQ(m.text, TestoDi(rifiuto));
    EXPECT_EQ(m.title, "Campo Numerico");
    EXPECT_EQ(m.flags, ui::vbInformation);
  }
  EXPECT_EQ(mostrati, messaggi);
  if (ui.pending() != 0) {
    ADD_FAILURE() << "boxes that never came: " << ui.pending();
    ui.clear();
  }
}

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

const char* NomeDi(SenzaTesto cosa) {
  switch (cosa) {
    case SenzaTesto::Vuoti: return "an empty clipboard";
    case SenzaTesto::Immagine: return "a picture";
    case SenzaTesto::Html: return "formatted text only";
  }
  return "";
}

void Immetti(QWidget* box, Via via, SenzaTesto cosa) {
  QClipboard* appunti = QGuiApplication::clipboard();
  const auto metti = [&](QClipboard::Mode modo) {
    if (cosa == SenzaTesto::Vuoti) appunti->clear(modo);
    else appunti->setMimeData(Dati(cosa).release(), modo);
  };
  switch (via) {
    case Via::Tasti:
    case Via::Composizione:
    case Via::Sostituzione: break;
    case Via::CtrlV:
      metti(QClipboard::Clipboard);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      break;
    case Via::ShiftIns:
      metti(QClipboard::Clipboard);
      QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Via::Menu:
      metti(QClipboard::Clipboard);
      chooseFromContextMenu(box, QStringLiteral("edit-paste"));  // greyed, as it should be
      break;
    case Via::Centrale:
      if (appunti->supportsSelection()) {
        metti(QClipboard::Selection);
        QWidget* bersaglio = mouseTarget(box);
        QTest::mouseClick(bersaglio, Qt::MiddleButton, {}, afterTheText(bersaglio));
      } else {
        middleClickPaste(box, QString());
      }
      break;
    case Via::Rilascio: dropData(box, *Dati(cosa)); break;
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

void ProvaVie(QWidget& finestra, ui::ScriptedInteraction& ui, std::initializer_list<CasoVia> casi,
              const Salvataggio* salvataggio) {
  QHash<QString, QString> caricato;  // each box's text as the window showed it
  QSet<QString> senzaTesto;          // the boxes that have had the clipboards without text
  for (const CasoVia& c : casi) {
    QLineEdit* box = Riga(finestra, c.casella);
    ASSERT_NE(box, nullptr) << c.casella;
    MostraScheda(box);
    ASSERT_TRUE(box->isEnabled()) << c.casella;
    if (!caricato.contains(c.casella)) caricato.insert(c.casella, box->text());
    const bool rifiutato = !c.testo.isEmpty() && c.inserito.isEmpty();
    const bool messaggio = ConMessaggio(casi, c.casella);
    // A text-box control takes no drop.
    const bool controllo = dynamic_cast<controls::InnerBox*>(box) != nullptr;
    for (Via via : TutteLeVie()) {
      const bool digitato = via == Via::Tasti;
      if (!ViaDisponibile(via) || (digitato && !c.digitato)) continue;
      SCOPED_TRACE(QStringLiteral("%1 <- \"%2\" %3").arg(c.casella, Leggibile(c.testo), NomeVia(via)).toStdString());
      Fuoco(box);
      box->clear();
      const bool niente = controllo && via == Via::Rilascio;
      // Typed, each refused key has its box; a text refused whole shows one refusal.
      const int messaggi = digitato ? c.messaggi : rifiutato && !niente && messaggio ? 1 : 0;
      const int beep = digitato ? c.messaggi + c.beep : rifiutato && !niente ? 1 : 0;
      const auto chiamate = ui.calls().size();
      const qsizetype beepPrima = ui.callsOf(QStringLiteral("beep")).size();
      // Typed, the refusals are the rule's; refused whole, the box's own.
      const Rifiuto rifiuto = digitato ? Rifiuto::Carattere : c.rifiuto;
      for (int i = 0; i < messaggi; ++i) ui.expectMessage(ui::vbOK, TestoDi(rifiuto));
      Immetti(box, via, c.testo);
      const QString atteso = digitato ? *c.digitato : niente ? QString() : c.inserito;
      EXPECT_EQ(box->text(), atteso);
      Avvisi(ui, chiamate, beepPrima, messaggi, beep, rifiuto);
      if (salvataggio && c.salvato && !rifiutato && atteso == c.inserito) {
        salvataggio->salva();
        EXPECT_EQ(salvataggio->salvato(c.casella), *c.salvato) << "stored";
      }
      if (!digitato) continue;
      // A key that types the whole text at once is so many keys, each judged alone.
      SCOPED_TRACE("as one key");
      Fuoco(box);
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
    // What must stay stays in a box that holds a text and a selection: the loaded one where the
    // window saves, else "12" as typed.
    QString tenuto = salvataggio ? caricato.value(c.casella) : QString();
    if (tenuto.isEmpty()) {
      Fuoco(box);
      box->clear();
      typeKeys(box, QStringLiteral("12"));
      tenuto = box->text();
    }
    std::vector<Via> vie;
    for (Via via : VieInUnPezzo())
      if (ViaDisponibile(via) && !(controllo && via == Via::Rilascio)) vie.push_back(via);
    if (rifiutato) {
      SCOPED_TRACE(QStringLiteral("%1 <- \"%2\"").arg(c.casella, Leggibile(c.testo)).toStdString());
      // A text box cuts a text at its limit before it judges it: a drop or the middle button, which
      // leave the box's text whole, bring nothing into a full one, as a key.
      const bool pieno = !messaggio && tenuto.size() >= Limite(box);
      std::vector<Tentativo> tentativi;
      for (Via via : vie) {
        const bool avviso = !pieno || (via != Via::Rilascio && via != Via::Centrale);
        tentativi.push_back({NomeVia(via), [&, via] { Immetti(box, via, c.testo); }, avviso && messaggio ? 1 : 0,
                             avviso ? 1 : 0, c.tenendo.value_or(c.rifiuto)});
      }
      tentativi.push_back({NomeVia(Via::Sostituzione), [&] { Immetti(box, Via::Sostituzione, c.testo); },
                           messaggio ? 1 : 0, 1, c.tenendo.value_or(c.rifiuto)});
      Resta(box, ui, c.casella, tenuto, tentativi, salvataggio);
    }
    // Nothing to paste changes nothing, silently, by every route.
    if (!senzaTesto.contains(c.casella)) {
      senzaTesto.insert(c.casella);
      std::vector<Tentativo> tentativi;
      for (SenzaTesto cosa : {SenzaTesto::Vuoti, SenzaTesto::Immagine, SenzaTesto::Html})
        for (Via via : vie)
          if (via != Via::Composizione)
            tentativi.push_back({QStringLiteral("%1, %2").arg(NomeDi(cosa), NomeVia(via)),
                                 [&, via, cosa] { Immetti(box, via, cosa); }});
      SCOPED_TRACE(c.casella);
      Resta(box, ui, c.casella, tenuto, tentativi, salvataggio);
    }
    if (salvataggio) {
      Fuoco(box);
      box->setText(caricato.value(c.casella));
    }
  }
}

}  // namespace test
