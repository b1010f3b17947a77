/*
 * Drives the real widgets behind QtInteraction and checks what a user would see, copy or get back
 * from boxes, file dialogs, the text viewer, the help window and the wait cursor. A call that
 * blocks in a modal event loop is driven from inside: the test first queues a callback on a timer,
 * then makes the call, and the callback inspects the open window and closes it, without which the
 * call would not return. Callbacks check in place or leave what they saw in locals captured by
 * reference, which are checked after the call. Some tests change state of the whole process, such
 * as PATH, the message handler, the default locale and the override cursor, and put it back before
 * they end.
 */
#include "platform/ui/qt_interaction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QTest>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <functional>
#include <utility>
#include <vector>

#include "platform/runtime_error.h"
#include "platform/ui/help_window.h"
#include "platform/ui/lingua.h"
#include "platform/ui/long_words.h"
#include "platform/ui/text_viewer.h"
#include "support/clic.h"
#include "support/sollevamenti.h"
#include "support/testo_intero.h"

using namespace ui;

namespace {
// Sorted, so that the expected lists below need not follow the order in which the box returns its
// buttons.
QStringList buttonTexts(const QMessageBox& box) {
  QStringList out;
  for (QAbstractButton* b : box.buttons()) out << b->text();
  out.sort();
  return out;
}

// A file of the given bytes in `dir`; its path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  // A file that cannot be opened is passed over in silence and its path returned all the same. The
  // bytes are on disk when the caller gets the path, because `f` closes as the function returns.
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

// The address of a support request as the program opens it: one word of about 600 characters.
QString indirizzoLungo() {
  // Blanks are written as + and line ends as %0D%0A, so the text offers no white space at which a
  // label could wrap it.
  return QStringLiteral(
      "https://assistenza.orvek.example/cgi-bin/tavra/upload/form_allegato_bin_upload.cgi?"
      "fr=mario.rossi%40formazione-esempio.it&su=VESTRAMIL+%28ver.+1.0.1%29&g=A&c=00123&"
      "d=CENTRO+DI+FORMAZIONE+PROFESSIONALE+ESEMPIO+SOCIETA%27+COOPERATIVA&cp=&"
      "so=+++++WINDOWS+PId%3D2+++%0D%0A+++++Versione%3A+6.1.3505&h=assistenza%40orvek.example&"
      "ie=+++++Internet+Explorer+non+trovato&mem=+++++Total+RAM+%3D+7861MB%0D%0A+++++Available+RAM+%3D+"
      "5120MB%0D%0A+++++Total+Virtual+Memory+%3D+2047MB%0D%0A+++++Available+Virtual+Memory+%3D+2047MB&"
      "tel=&rif=&prb=&ap=VESTRAMIL&file=%2Fhome%2Fmario%2FVESTRAMIL%2FVESTRAMIL_05-03-2013_A00123-+++1.zip");
}

// Runs `act` on the modal window once the event loop of exec() is running.
void whenModal(std::function<void(QWidget*)> act) {
  // The active modal window is looked up when the timer fires, not when it is queued, so this must
  // be called before the blocking call. `act` gets null if no modal window is up, and has to close
  // the window itself. An ASSERT inside it leaves the callback alone, not the test.
  QTimer::singleShot(0, [act] { act(QApplication::activeModalWidget()); });
}
}  // namespace

// The flags add up a button set, an icon and the number of the default button. That number counts
// in the platform's order, not in the sorted order of the expected list: vbAbortRetryIgnore runs
// Abort, Retry, Ignore, so vbDefaultButton2 gives "Riprova", which is third in the list.
TEST(QtInteraction, MessageBoxHasThePlatformsButtonsIconAndDefault) {
  struct Case { int flags; QStringList buttons; QMessageBox::Icon icon; QString defaultText; };
  const Case cases[] = {
      {vbOKOnly, {"OK"}, QMessageBox::NoIcon, "OK"},
      {vbOKCancel + vbInformation, {"Annulla", "OK"}, QMessageBox::Information, "OK"},
      {vbYesNo + vbQuestion + vbDefaultButton2, {"No", "Sì"}, QMessageBox::Question, "No"},
      {vbYesNoCancel + vbExclamation + vbDefaultButton3, {"Annulla", "No", "Sì"}, QMessageBox::Warning, "Annulla"},
      {vbRetryCancel + vbCritical, {"Annulla", "Riprova"}, QMessageBox::Critical, "Riprova"},
      {vbAbortRetryIgnore + vbDefaultButton2, {"Ignora", "Interrompi", "Riprova"}, QMessageBox::NoIcon, "Riprova"},
  };
  for (const Case& c : cases) {
    auto box = QtInteraction::buildMessageBox("testo", c.flags, "Titolo");
    EXPECT_EQ(buttonTexts(*box), c.buttons) << c.flags;
    EXPECT_EQ(box->icon(), c.icon) << c.flags;
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), c.defaultText) << c.flags;
    EXPECT_EQ(box->windowTitle(), "Titolo");
  }
  // An empty title is replaced by the program's name; the input box does the same.
  EXPECT_EQ(QtInteraction::buildMessageBox("x", vbOKOnly, "")->windowTitle(), "Ardentia");
}

// A box as shown holds its whole text however long its lines, and its whole title however short its
// text. A line wider than half the screen wraps at its words; a word wider than that widens the box,
// and one wider than the box breaks at its edge. Run at larger font scales too (QT_FONT_DPI).
TEST(QtInteraction, MessageBoxShowsItsWholeTextAndTitle) {
  const QString lunga = QStringLiteral(
      "Nella Scheda Sede Legale se il CAP è specificato deve esserlo anche il COMUNE di ubicazione della "
      "sede. Correggere la situazione, e ritentare la stampa.");
  struct Caso { QString testo, titolo; };
  const Caso casi[] = {
      {lunga, ""},
      {"Salvare?", "Errore in fase di compilazione del file di stampa"},
      {"Prima riga\nseconda riga, più lunga della prima e del titolo\n\nquarta", "Titolo"},
      {"Riga con CR LF\r\nseconda riga\r\n\r\n- 1001 - SEDE\r\n", "Titolo"},
      {"Impossibile aprire il file "
       "/home/utente/Documenti/VESTRAMIL/Archivio_domande_trasmesse/VESTRAMIL_Backup_2012.mdb",
       "Errore"},
      {"", "Titolo vuoto sotto"},
      {lunga + "\n" + lunga + "\n" + lunga, "Verifica Dati"},
      {"Errore 5\nImpossibile aprire l'indirizzo " + indirizzoLungo(), "Errore di collegamento"},
      {indirizzoLungo(), ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo.toStdString());
    // The cast makes both elements of the braced list int, as the loop needs one type. The first
    // value gives one button and no icon, the second three buttons and an icon, so each text is
    // laid out in two different surroundings.
    for (int flags : {int(vbOKOnly), vbYesNoCancel + vbQuestion}) {
      std::unique_ptr<QMessageBox> box = QtInteraction::buildMessageBox(c.testo, flags, c.titolo);
      box->show();
      test::TestoIntero(*box);
      // The label may hold extra characters that mark where a long word can break. With those
      // taken out, the text must equal the original exactly, CR LF pairs and blank lines included.
      EXPECT_EQ(withoutBreaks(box->text()), c.testo) << "characters lost";
      // The room for the title is capped at the screen's width, or this check would contradict the
      // next one: a title needing 900 pixels on a screen of 800 asks for a box of 800.
      EXPECT_GE(box->width(), qMin(QtInteraction::titleRoom(box->windowTitle()),
                                   box->screen()->availableGeometry().width()));
      EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
    }
  }
}

// The address of a box, selected and copied, is pasted as it is: the places where it breaks on the
// screen stay there.
TEST(QtInteraction, TextCopiedFromABoxIsTheTextShown) {
  const QString testo = "Errore 5\nImpossibile aprire l'indirizzo " + indirizzoLungo();
  std::unique_ptr<QMessageBox> box = QtInteraction::buildMessageBox(testo, vbCritical, "Errore di collegamento");
  box->show();
  box->activateWindow();
  // Activation is granted by the window system some time after it is requested, so the key
  // sequence waits until the box is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
  // This is the object name Qt itself gives to the text label of a QMessageBox.
  auto* etichetta = box->findChild<QLabel*>("qt_msgbox_label");
  ASSERT_NE(etichetta, nullptr);
  ASSERT_GT(etichetta->text().size(), testo.size()) << "the address shown has no breaks: nothing to copy back";
  // The length is counted in the label's text, breaks included. With the length of `testo` the
  // selection would stop short of the end.
  etichetta->setSelection(0, etichetta->text().size());
  QTest::keySequence(etichetta, QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), testo);
}

TEST(QtInteraction, MessageBoxReturnsTheAnswerOfTheButtonClicked) {
  QtInteraction qt;
  struct Case { int flags; QString click; int answer; };
  const Case cases[] = {{vbYesNo, "No", vbNo}, {vbYesNo, "Sì", vbYes}, {vbRetryCancel, "Riprova", vbRetry},
                        {vbOKCancel, "Annulla", vbCancel}, {vbAbortRetryIgnore, "Ignora", vbIgnore}};
  for (const Case& c : cases) {
    // Queued anew for each case, because messageBox() returns only after a button is clicked.
    // Capturing `c` by reference is sound, since the callback runs within the same turn of the
    // loop.
    whenModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons())
        if (b->text() == c.click) b->click();
    });
    EXPECT_EQ(qt.messageBox("Domanda?", c.flags, ""), c.answer) << c.click.toStdString();
  }
}

// A platform filter alternates descriptions and patterns, separated by |. A description that
// already shows its pattern in parentheses is kept as it is; otherwise the patterns are appended
// in parentheses, with ; turned into a space, so "Archivi zip|*.zip;*.ZIP" becomes "Archivi zip
// (*.zip *.ZIP)". Text without any | passes through unchanged.
TEST(QtInteraction, PlatformFiltersBecomeQtFilters) {
  EXPECT_EQ(QtInteraction::qtFilter("Database (*.mdb)|*.mdb|Tutti i file (*.*)|*.*"),
            "Database (*.mdb);;Tutti i file (*.*)");
  EXPECT_EQ(QtInteraction::qtFilter("Archivi zip|*.zip;*.ZIP"), "Archivi zip (*.zip *.ZIP)");
  EXPECT_EQ(QtInteraction::qtFilter("Immagini (*.png *.jpg)"), "Immagini (*.png *.jpg)");
}

TEST(QtInteraction, OpenUrlGoesThroughTheReplaceableOpener) {
  QtInteraction qt;
  QList<QUrl> opened;
  qt.urlOpener = [&](const QUrl& u) { opened << u; return true; };
  EXPECT_TRUE(qt.openUrl("https://www.example.org/pagina"));
  EXPECT_TRUE(qt.openUrl("/tmp/documento.txt"));
  EXPECT_FALSE(qt.openUrl("   "));
  // Three calls but two addresses: the blank one is refused before the opener is reached. The
  // plain path arrives as a local file URL.
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].toString(), "https://www.example.org/pagina");
  EXPECT_TRUE(opened[1].isLocalFile());
  // The opener's own result is what openUrl() returns.
  qt.urlOpener = [](const QUrl&) { return false; };
  EXPECT_FALSE(qt.openUrl("https://www.example.org"));
}

// Where no program opens addresses, the caller's box is the only report: nothing on the terminal
// repeats the address (a support request's holds the user's e-mail).
TEST(QtInteraction, AnAddressNothingOpensIsNotEchoedOnTheTerminal) {
  // Static because a message handler is a plain function pointer, so the lambda below cannot
  // capture anything. It outlives the test, hence the clear() for a repeated run in the same
  // process.
  static QStringList detti;
  detti.clear();
  const QtMessageHandler prima =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& testo) { detti << testo; });
  const QByteArray percorso = qgetenv("PATH");
  QTemporaryDir vuota;
  qputenv("PATH", vuota.path().toUtf8());  // no browser, no launcher
  const QString indirizzo = "https://assistenza.orvek.example/upload.cgi?fr=mario.rossi%40formazione-esempio.it";
  {
    // `urlOpener` is left at its default here, so the real way of opening an address is taken,
    // with a PATH that leads to an empty folder.
    QtInteraction qt;
    EXPECT_FALSE(qt.openUrl(indirizzo));
    qWarning("un altro avviso");
  }
  // PATH and the handler are put back before the results are checked, so a failure is reported
  // through the usual channels.
  qputenv("PATH", percorso);
  qInstallMessageHandler(prima);
  for (const QString& detto : detti) EXPECT_FALSE(detto.contains("orvek.example")) << detto.toStdString();
  EXPECT_TRUE(detti.contains("un altro avviso")) << "the program's other warnings still reach the terminal";
}

TEST(QtInteraction, WaitCursorResetTakesEveryWaitCursorAway) {
  QtInteraction qt;
  qt.setWaitCursor(true);
  qt.setWaitCursor(true);
  qt.setWaitCursor(true);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  qt.setWaitCursor(false);
  // Qt keeps override cursors as a stack: three calls with true and one with false leave 3 - 1 =
  // 2. A plain false would take away one more; resetCursor() must empty the stack whatever its
  // depth.
  EXPECT_EQ(qt.waitCursorDepth(), 2);
  qt.resetCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  qt.setWaitCursor(false);  // one too many: harmless
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(QtInteraction, TextFileIsShownReadOnlyUntilClosed) {
  QTemporaryDir dir;
  // Bytes 0x80 and 0xE8 are the euro sign and "è" in Windows-1252, and are not valid UTF-8 in this
  // place. The expected text below therefore fixes the decoding, and also the change of CR LF to a
  // single line feed.
  const QString path = writeFile(dir, "Scarico.log", "prima riga \x80 perch\xe8\r\nseconda riga\r\n");
  QtInteraction qt;
  QString shown;
  bool readOnly = false;
  whenModal([&](QWidget* w) {
    auto* viewer = qobject_cast<TextViewer*>(w);
    ASSERT_NE(viewer, nullptr);
    shown = viewer->text();
    readOnly = viewer->findChild<QPlainTextEdit*>("txtTesto")->isReadOnly();
    test::Clicca(*viewer, "cmdChiudi");
  });
  qt.showTextFile(path, QString());
  EXPECT_EQ(shown, QString::fromUtf8("prima riga € perchè\nseconda riga\n"));
  EXPECT_TRUE(readOnly);

  try {
    // No callback is queued, so the error has to be thrown before any window opens; a viewer shown
    // here would wait for a user.
    qt.showTextFile(dir.filePath("manca.log"), QString());
    FAIL() << "no error for a missing file";
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number(), 53);
  }
}

// A context number leads to the anchor named "ctx" followed by that number, so 20000 goes to
// "ctx20000". showTopic() reports whether the anchor exists: 1000 is in the page, 4321 is not.
// showHelp() does not block, so no callback is needed.
TEST(QtInteraction, HelpWindowScrollsToTheTopicOfTheContextNumber) {
  QTemporaryDir dir;
  const QString path = writeFile(dir, "aiuto.html",
                                 "<html><body><h1><a name=\"ctx1000\"></a>Uno</h1><p>testo</p>"
                                 "<h1><a name=\"ctx20000\"></a>Finestra principale</h1><p>testo</p></body></html>");
  QtInteraction qt;
  qt.showHelp(path, 20000);
  HelpWindow* help = qt.helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->contextId(), 20000);
  EXPECT_TRUE(help->anchors().contains("ctx1000"));
  EXPECT_TRUE(help->showTopic(path, 1000));
  EXPECT_FALSE(help->showTopic(path, 4321));
}

TEST(QtInteraction, HelpOpenBeforeAModalWindowStaysBesideItAndTakesInput) {
  QTemporaryDir dir;
  const QString path =
      writeFile(dir, "aiuto.html", "<html><body><h1><a name=\"ctx20000\"></a>Finestra principale</h1></body></html>");
  QtInteraction qt;
  qt.showHelp(path, 20000);
  HelpWindow* help = qt.helpWindow();
  ASSERT_NE(help, nullptr);

  QWidget principale;
  principale.show();
  QDialog scelta(&principale);
  QWidget* sopra = nullptr;
  // Both start at the opposite of what is expected, so the checks fail if the callback never runs.
  Qt::WindowModality modalitaAiuto = Qt::ApplicationModal, modalitaScelta = Qt::NonModal;
  bool visibile = false;
  // Tied to the dialog as its context, so the callback cannot fire once the dialog is gone. The
  // delay gives the window time to appear, and the state must be read while it is still open.
  QTimer::singleShot(50, &scelta, [&] {
    sopra = QApplication::activeModalWidget();  // the chooser comes on top, not under the help
    modalitaScelta = scelta.windowModality();   // blocking only the window it stands on
    modalitaAiuto = help->windowModality();
    visibile = help->isVisible();
    scelta.reject();
  });
  qt.showModal(scelta);
  EXPECT_EQ(sopra, &scelta);
  EXPECT_EQ(modalitaScelta, Qt::WindowModal);
  EXPECT_EQ(modalitaAiuto, Qt::NonModal);
  EXPECT_TRUE(visibile);
  EXPECT_TRUE(help->isVisible());

  // Without help open a modal window blocks the whole program, as before.
  help->hide();
  // `modalitaScelta` still holds WindowModal from the first dialog, so the last check also fails
  // if this callback never runs.
  QDialog altra(&principale);
  QTimer::singleShot(50, &altra, [&] {
    modalitaScelta = altra.windowModality();
    altra.reject();
  });
  qt.showModal(altra);
  EXPECT_NE(modalitaScelta, Qt::WindowModal);
}

TEST(QtInteraction, HelpComesInFrontOnlyWhenAsked) {
  QTemporaryDir dir;
  const QString path = writeFile(dir, "aiuto.html",
                                 "<html><body><h1><a name=\"ctx20000\"></a>Principale</h1>"
                                 "<h1><a name=\"ctx1500\"></a>Domande</h1></body></html>");
  QtInteraction qt;
  QWidget principale;
  principale.show();
  qt.showHelp(path, 20000);
  HelpWindow* help = qt.helpWindow();
  ASSERT_NE(help, nullptr);
  test::Sollevamenti raises;
  // Installed after the first showHelp(), so that opening the window is not counted. `raises` is
  // destroyed before `qt`, and Qt then drops the filter by itself.
  help->installEventFilter(&raises);

  // A snapshot of the windows at one moment. `raises` starts at -1, which no count can be, so a
  // snapshot that was never taken does not pass for one with no raises.
  struct Stato {
    QWidget* attiva = nullptr;
    QWidget* modale = nullptr;
    Qt::WindowModality aiuto = Qt::ApplicationModal;
    int raises = -1;
  };
  auto stato = [&] {
    // Activation and changes of modality arrive as events, so the loop runs briefly before
    // anything is read.
    QTest::qWait(20);
    return Stato{QApplication::activeWindow(), QApplication::activeModalWidget(), help->windowModality(), raises.volte};
  };
  // A window the user must answer, over it one that closes, then the help asked for.
  QDialog scelta(&principale);
  Stato dopoNumero, chiesto;
  // Two modal loops are nested here: `numero` opens over `scelta` and closes itself after 20 ms,
  // and only then does its showModal() return. The first snapshot shows whether closing it brought
  // the help forward, the second what an explicit showHelp() does while `scelta` is still open.
  QTimer::singleShot(20, &scelta, [&] {
    QDialog numero(&scelta);
    QTimer::singleShot(20, &numero, [&] { numero.accept(); });
    qt.showModal(numero);
    dopoNumero = stato();
    qt.showHelp(path, 1500);
    chiesto = stato();
    scelta.reject();
  });
  qt.showModal(scelta);
  EXPECT_NE(dopoNumero.attiva, help);
  EXPECT_EQ(dopoNumero.modale, &scelta);
  EXPECT_EQ(dopoNumero.aiuto, Qt::NonModal);
  EXPECT_EQ(dopoNumero.raises, 0) << "the help came in front by itself";
  EXPECT_EQ(chiesto.attiva, help);
  EXPECT_EQ(chiesto.raises, 1);
  EXPECT_EQ(chiesto.aiuto, Qt::NonModal) << "beside a window that blocks only its parent";
  EXPECT_EQ(help->contextId(), 1500);

  // Asked for over a window that blocks the whole program (a window, a box), the help is modal over
  // it to take input, and once that window has gone it blocks nothing, where it stands.
  const std::vector<std::pair<const char*, std::function<void(std::function<void()>)>>> bloccanti = {
      {"window",
       [&](std::function<void()> dentro) {
         QDialog bloccante;
         QTimer::singleShot(20, &bloccante, [&] { dentro(), bloccante.reject(); });
         qt.showModal(bloccante);
       }},
      {"box",
       [&](std::function<void()> dentro) {
         QTimer::singleShot(20, [&] {
           // Taken before `dentro()`, which opens the help as a modal window: asked afterwards,
           // activeModalWidget() would give the help, and the cast below would be wrong.
           QWidget* box = QApplication::activeModalWidget();
           dentro();
           static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
         });
         qt.messageBox("Testo.", vbOKOnly, "Titolo");
       }},
  };
  for (const auto& [nome, apri] : bloccanti) {
    SCOPED_TRACE(nome);
    // With the help visible, showModal() blocks just the parent window, as the test before this
    // one shows. Hiding it first makes the window block the whole program.
    help->hide();
    Stato sopra;
    apri([&] {
      qt.showHelp(path, 20000);
      sopra = stato();
    });
    // Taken after the blocking window has closed. The help must have gone back to non-modal
    // without being raised again, so its count equals the one in `sopra`.
    const Stato dopo = stato();
    EXPECT_EQ(sopra.attiva, help);
    EXPECT_EQ(sopra.modale, help);
    EXPECT_EQ(sopra.aiuto, Qt::ApplicationModal);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(dopo.aiuto, Qt::NonModal);
    EXPECT_EQ(dopo.modale, nullptr);
    EXPECT_EQ(dopo.raises, sopra.raises);
  }
}

TEST(QtInteraction, InputBoxGivesTheTextOrEmptyOnCancel) {
  QtInteraction qt;
  whenModal([](QWidget* w) {
    auto* box = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Ardentia");
    box->setTextValue("1234");
    box->accept();
  });
  EXPECT_EQ(qt.inputBox("Numero domanda", "", "0"), "1234");
  whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  // Cancelling gives an empty string, not the proposed "0".
  EXPECT_EQ(qt.inputBox("Numero domanda", "Titolo", "0"), "");
}

// An input box as shown holds its whole prompt and its whole title, up to the screen, at every font
// scale (run at larger ones too, QT_FONT_DPI).
TEST(QtInteraction, InputBoxShowsItsWholePromptAndTitle) {
  QtInteraction qt;
  const QString lunga = QStringLiteral(
      "Immetti descrizione tipologia laboratorio (255 caratteri) come appare nella scheda della sede interessata "
      "e nella stampa della domanda, senza abbreviazioni");
  struct Caso { QString prompt, titolo; };
  // Besides long and multi-line prompts, one holds tags, quotes and an ampersand, which must come
  // through as typed.
  const Caso casi[] = {
      {"Immetti descrizione tipologia laboratorio (255 caratteri)", "Tipologia Laboratorio"},
      {"Numero", "Errore in fase di compilazione del file di stampa"},
      {lunga, ""},
      {"Prima riga\r\nseconda riga, più lunga della prima", "Titolo"},
      {"Indirizzo della pagina " + indirizzoLungo(), "Indirizzo"},
      {"Descrizione (es. \"Corso <b>base</b> & avanzato\")", "Descrizione"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.prompt.toStdString());
    whenModal([&](QWidget* w) {
      auto* box = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(box, nullptr);
      // Looked up by type alone, so this relies on the prompt being the first label found in the
      // dialog.
      auto* etichetta = box->findChild<QLabel*>();
      ASSERT_NE(etichetta, nullptr);
      test::TestoIntero(*etichetta, *box);
      EXPECT_EQ(withoutBreaks(etichetta->text()), c.prompt) << "characters lost";
      const int schermo = box->screen()->availableGeometry().width();
      EXPECT_GE(box->width(), qMin(QtInteraction::titleRoom(box->windowTitle()), schermo));
      EXPECT_LE(box->width(), schermo);
      box->reject();
    });
    qt.inputBox(c.prompt, c.titolo, "");
  }
}

TEST(QtInteraction, FileDialogTakesThePlatformFilterAndGivesThePath) {
  QTemporaryDir dir;
  // The file has to exist for the open dialog to accept it. The temporary QFile closes at the end
  // of the statement and leaves an empty file.
  QFile(dir.filePath("copia.zip")).open(QIODevice::WriteOnly);
  QtInteraction qt;
  QStringList filters;
  whenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    dialog->selectFile(dir.filePath("copia.zip"));
    // accept() is protected in QFileDialog, so it is called by name through the meta-object
    // system.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const QString chosen = qt.openFileName({"Ripristino", "Archivi zip (*.zip)|*.zip|Tutti i file|*.*", dir.path(), ""});
  EXPECT_EQ(chosen, dir.filePath("copia.zip"));
  EXPECT_EQ(filters, (QStringList{"Archivi zip (*.zip)", "Tutti i file (*.*)"}));
  whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  // Cancelling gives an empty path even though a name was proposed.
  EXPECT_EQ(qt.saveFileName({"Salva", "", dir.path(), "nuovo.zip"}), "");
}

namespace {
// The program's language, as its start sets it, for one test.
class LinguaDelProgramma {
 public:
  LinguaDelProgramma() { UsaLinguaItaliana(*qApp); }
  ~LinguaDelProgramma() {
    QLocale::setDefault(prima_);
    // Deletes every translator directly under qApp, whoever put it there; a QTranslator uninstalls
    // itself when destroyed. findChildren() returns a list of its own, so deleting during the loop
    // is sound.
    for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) delete t;
  }

 private:
  // Members are initialised before the constructor's body, so this holds the default locale as it
  // was before UsaLinguaItaliana() ran.
  const QLocale prima_;
};
}  // namespace

// The file dialog of the program's settings, backup and restore, as the user reads it: Italian
// words, Italian dates, every column as wide as its heading and its texts.
TEST(QtInteraction, FileDialogSpeaksItalianAndShowsWholeColumns) {
  LinguaDelProgramma lingua;
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("Archivio");
  // The size is chosen for the number shown: 168000 / 1024 = 164.0625, which the dialog must print
  // with a decimal comma as "164,06 KiB".
  const QString db = writeFile(dir, "Copia di riserva VESTRAMIL del 18-12-2023.mdb", QByteArray(168000, 'x'));
  {
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Set once writeFile() has closed the file, since writing would move the modification time
    // again. The file must be open for setFileTime() to work.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2023, 12, 18), QTime(10, 15)), QFileDevice::FileModificationTime));
  }
  QtInteraction qt;
  QStringList intestazioni;
  QList<QStringList> righe;
  whenModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    auto* vista = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(vista, nullptr);
    QAbstractItemModel* modello = vista->model();
    // The model fills in the folder in the background: rows can appear before their details. The
    // folder counts as loaded when both entries are there and each has its date, in column 3.
    const auto caricata = [&] {
      const QModelIndex radice = vista->rootIndex();
      if (modello->rowCount(radice) < 2) return false;
      for (int r = 0; r < 2; ++r)
        if (modello->index(r, 3, radice).data().toString().isEmpty()) return false;
      return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(caricata, 5000)) << "the folder never loaded";
    QTest::qWait(50);
    QHeaderView* intestazione = vista->header();
    const QFontMetrics fm(vista->font());
    // The space a cell keeps on both sides of its text: with a focus margin of 2 pixels, 2 * (2 +
    // 1) = 6. The first column also needs room for the icon and the icon's own margins.
    const int margini = 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
    const int icona = vista->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, vista) + margini;
    for (int c = 0; c < intestazione->count(); ++c) {
      if (intestazione->isSectionHidden(c)) continue;
      intestazioni << modello->headerData(c, Qt::Horizontal).toString();
      EXPECT_GE(intestazione->sectionSize(c), intestazione->sectionSizeHint(c))
          << "heading cut: " << intestazioni.last().toStdString();
    }
    for (int r = 0; r < modello->rowCount(vista->rootIndex()); ++r) {
      QStringList riga;
      for (int c = 0; c < intestazione->count(); ++c) {
        const QString testo = modello->index(r, c, vista->rootIndex()).data().toString();
        riga << testo;
        EXPECT_LE(fm.horizontalAdvance(testo) + margini + (c == 0 ? icona : 0), intestazione->sectionSize(c))
            << "cut: " << testo.toStdString();
      }
      righe << riga;
    }
    // The window grows for its columns, up to the screen.
    if (dialog->width() < dialog->screen()->availableGeometry().width()) {
      EXPECT_LE(intestazione->length(), vista->viewport()->width()) << "columns past the window's edge";
    }
    EXPECT_LE(dialog->width(), dialog->screen()->availableGeometry().width());
    dialog->reject();
  });
  qt.openFileName({"Scegliere il database", "Microsoft Access Database (*.mdb)|*.mdb", dir.path(), ""});
  EXPECT_EQ(intestazioni.join(" | ").toStdString(), "Nome | Dimensione | Tipo | Data di modifica");
  ASSERT_EQ(righe.size(), 2);
  EXPECT_EQ(righe[0][0], "Archivio");
  EXPECT_EQ(righe[0][2].toStdString(), "Cartella");
  // The folder was created during the test, so only the shape of its date can be checked. The
  // file's date was set by hand and is compared exactly below.
  EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(righe[0][3]).hasMatch())
      << righe[0][3].toStdString();
  EXPECT_EQ(righe[1][0], "Copia di riserva VESTRAMIL del 18-12-2023.mdb");
  EXPECT_EQ(righe[1][1].toStdString(), "164,06 KiB");
  EXPECT_EQ(righe[1][3].toStdString(), "18/12/2023 10:15");
}

TEST(QtInteraction, ABoxOverAStyledWindowKeepsItsOwnColours) {
  // A splash-like window whose style sheet makes every label white on a dark background.
  QWidget scuro;
  scuro.setStyleSheet("QLabel { color: white; } QDialog { background-color: #E0E0E0; }");
  scuro.show();
  // messageBox() is given no parent, and the callback requires the box to have `scuro` as its
  // parent. The window is therefore made active before the call.
  scuro.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&scuro));
  QtInteraction qt;
  QColor testo, sfondo;
  // A style sheet passes down to child widgets, so a box with this parent would turn its label
  // white. The colours are read while the box is open and compared afterwards with the
  // application's own palette.
  whenModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->parentWidget(), &scuro);
    auto* etichetta = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(etichetta, nullptr);
    testo = etichetta->palette().color(etichetta->foregroundRole());
    sfondo = box->palette().color(box->backgroundRole());
    box->button(QMessageBox::Ok)->click();
  });
  qt.messageBox("Errore durante il caricamento", vbCritical, "Errore");
  EXPECT_EQ(testo, QApplication::palette().color(QPalette::WindowText));
  EXPECT_EQ(sfondo, QApplication::palette().color(QPalette::Window));
}
